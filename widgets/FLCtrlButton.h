#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPoint>

class QPainter;

// A flat picture button of the page list, the tool-button pane and the
// library panes. It shows its enabled or disabled picture and, while the
// pointer is over it (its owner's hover tracking sets the flag), a raised
// edge, sunken while pressed. A latched button shows the active state of its
// owner (a current mode): sunken, and never takes the hover.
class FLCtrlButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FLCtrlButton(QWidget* parent = nullptr);

    // The pictures shown while enabled and disabled, drawn at the offset from
    // the button's top-left corner.
    void SetPictures(const QPixmap& enabled, const QPixmap& disabled);
    void SetPictureOffset(const QPoint& offset) { pictureOffset_ = offset; }

    void SetNoEdge(int flag) { noEdge_ = flag; }
    int NoEdge() const { return noEdge_; }
    void SetLatched(int flag) { latched_ = flag; }
    int Latched() const { return latched_; }
    void SetHover(int flag) { hover_ = flag; }
    int Hover() const { return hover_; }
    int Pressed() const { return pressed_; }

    // The edges over the rectangle's inner pixels (right and bottom are one
    // past them), in the palette's light and shadow colours; nothing when the
    // no-edge flag is set.
    void DrawRaisedEdge(QPainter& painter, int left, int top, int right, int bottom) const;
    void DrawSunkenEdge(QPainter& painter, int left, int top, int right, int bottom) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap enabledPicture_;
    QPixmap disabledPicture_;
    QPoint pictureOffset_{2, 2};
    int noEdge_ = 0;
    int latched_ = 0;
    int hover_ = 0;
    int pressed_ = 0;
};
