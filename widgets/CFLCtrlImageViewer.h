#pragma once

#include <QColor>
#include <QWidget>

namespace gfx {
class Bitmap;
}

// The preview of the retouch and colour dialogs: one picture scaled to fit
// 3 pixels inside a black-bordered background, enlarged when smaller, and
// centred; without a picture, a white box two thirds as high as the control.
// The setters do not repaint; the dialog asks for it.
class CFLCtrlImageViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kDefaultBackground = 0xFF8D8D8D;
    // Pixels between the border and the picture on every side.
    static constexpr int kPictureInset = 3;

    explicit CFLCtrlImageViewer(QWidget* parent = nullptr);

    // The picture stays the caller's, which keeps it alive while it is set.
    int SetImage(const gfx::Bitmap* image);
    int GetImage(const gfx::Bitmap** image) const;
    int SetBackgroundColor(const QColor& colour);
    int GetBackgroundColor(QColor* colour) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const gfx::Bitmap* image_ = nullptr;
    QColor background_{QColor::fromRgb(kDefaultBackground)};
};
