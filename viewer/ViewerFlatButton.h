#pragma once

#include "platform/gfx/CFLBitmap.h"

#include <QAbstractButton>

namespace flviewer {

// A flat picture button of the viewer's button strip: its picture, or the
// disabled picture, and an edge only while the strip says the mouse hovers
// it, raised, or sunken while pressed. It takes no hover of its own: the
// strip tracks the mouse for the whole row.
class ViewerFlatButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool hover READ Hover)

public:
    // The picture's top in the strip's coordinates.
    static constexpr int kImageTop = 4;
    static constexpr int kImageLeft = 3;

    ViewerFlatButton(int command, QWidget* parent);

    int Command() const { return command_; }
    void LoadImages(const QImage& image, const QImage& disabled);
    bool Hover() const { return hover_; }
    void SetHover(bool hover);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int command_;
    CFLBitmap image_;
    CFLBitmap disabled_;
    bool hover_ = false;
};

}  // namespace flviewer
