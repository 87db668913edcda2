#pragma once

#include <QImage>
#include <QPushButton>

// The work palette's Insert (1086) and Replace (1087) buttons: a push-button
// frame, a picture face for the button's state and the caption at (60, 10).
// A button of any other id shows only the frame and its caption. The button
// takes the size of its face, grown where the caption would not fit beside
// the face's mark in the font shown.
class CFLBitmapButton : public QPushButton {
    Q_OBJECT

public:
    CFLBitmapButton(int controlId, const QString& caption, QWidget* parent = nullptr);

    // The face picture for a control id and state; 0 for none. Disabled
    // comes first; down means pressed while the button has the focus.
    static int FaceId(int controlId, bool disabled, bool downWithFocus);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum Face { kNormal, kDown, kDisabled, kFaceCount };

    int controlId_;
    // Loaded once: a paint only picks one.
    QImage faces_[kFaceCount];
};
