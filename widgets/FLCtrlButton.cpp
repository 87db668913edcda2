/*
 * Paints a flat picture button from its flags and two pictures. The mouse handlers set pressed_,
 * while the owner sets the hover, latched and no-edge flags; paintEvent reads them all to choose
 * the edge. The setters only store, so whoever calls one must also call update().
 */
#include "widgets/FLCtrlButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <initializer_list>

namespace {

// A pen walk that, like a line-drawing device, leaves out each segment's end
// point; the next segment starts there.
void DrawOpenPath(QPainter& painter, const QColor& colour, std::initializer_list<QPoint> points)
{
    // Width 0 gives a cosmetic pen, one pixel wide at any painter scale.
    painter.setPen(QPen(colour, 0));
    const QPoint* from = nullptr;
    for (const QPoint& to : points) {
        if (from && *from != to) {
            // One pixel in the walking direction, by sign on each axis: from (0,19) to (0,0) the
            // step is (0,-1), so the line stops at (0,1).
            const QPoint step((to.x() > from->x()) - (to.x() < from->x()), (to.y() > from->y()) - (to.y() < from->y()));
            painter.drawLine(*from, to - step);
        }
        from = &to;
    }
}

}  // namespace

FLCtrlButton::FLCtrlButton(QWidget* parent) : QAbstractButton(parent) {}

void FLCtrlButton::SetPictures(const QPixmap& enabled, const QPixmap& disabled)
{
    enabledPicture_ = enabled;
    disabledPicture_ = disabled;
}

QSize FLCtrlButton::sizeHint() const
{
    const QSize picture = enabledPicture_.isNull() ? QSize(16, 16) : enabledPicture_.size();
    // The offset counts twice to leave the same margin on the far sides: 16 by 16 at offset (2,2)
    // gives 20 by 20.
    return picture + QSize(2 * pictureOffset_.x(), 2 * pictureOffset_.y());
}

void FLCtrlButton::DrawRaisedEdge(QPainter& painter, int left, int top, int right, int bottom) const
{
    if (noEdge_)
        return;
    DrawOpenPath(painter, palette().color(QPalette::Active, QPalette::Light),
                 {{left, bottom - 1}, {left, top}, {right, top}});
    // In a 20 by 20 button this runs along y = 18 and up x = 18. It crosses the light line at
    // (0,18), and being drawn later it wins that pixel.
    DrawOpenPath(painter, palette().color(QPalette::Active, QPalette::Dark),
                 {{left, bottom - 2}, {right - 2, bottom - 2}, {right - 2, top}});
}

void FLCtrlButton::DrawSunkenEdge(QPainter& painter, int left, int top, int right, int bottom) const
{
    if (noEdge_)
        return;
    DrawOpenPath(painter, palette().color(QPalette::Active, QPalette::Light),
                 {{left, bottom - 2}, {right - 2, bottom - 2}, {right - 2, top}});
    DrawOpenPath(painter, palette().color(QPalette::Active, QPalette::Dark),
                 {{left, bottom - 2}, {left, top}, {right, top}});
}

void FLCtrlButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Button));
    const QPixmap& picture = isEnabled() ? enabledPicture_ : disabledPicture_;
    if (!picture.isNull())
        painter.drawPixmap(pictureOffset_, picture);
    // Latched and pressed come before hover, so a lit button turns sunken when pressed.
    if (latched_ || pressed_)
        DrawSunkenEdge(painter, 0, 0, width(), height());
    else if (hover_)
        DrawRaisedEdge(painter, 0, 0, width(), height());
}

void FLCtrlButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = 1;
        // Paints at once, before the base class emits pressed(), so a slow slot cannot delay the
        // sunken edge.
        repaint();
    }
    QAbstractButton::mousePressEvent(event);
}

void FLCtrlButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Cleared before the base class emits clicked(), so a slot there reads Pressed() as 0.
        pressed_ = 0;
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}
