/*
 * Paints the photo drag's small pixmaps in code. The three public functions each start from a
 * transparent pixmap, open a painter on it and compose their picture from shared shapes, so a
 * change to the photo card or the arrow shows wherever that shape is used. Later shapes cover
 * earlier ones, which makes the drawing order part of the result.
 */
#include "library/selection/PhotoDragPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace PhotoDragPictures {

namespace {

constexpr int kCursorSize = 32;

// A small photo: a white card with a dark edge, a sky and a hill.
void DrawPhoto(QPainter& painter, const QRect& card)
{
    // The one-pixel pen draws the right and bottom edges one pixel outside the rectangle: a card
    // at 0,7 sized 12 x 10 covers x 0 to 12 and y 7 to 17.
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(card);
    // The uneven margins allow for that outline and leave one white pixel on each side: for the
    // same card the picture spans x 2 to 10 and y 9 to 15.
    const QRect picture = card.adjusted(2, 2, -1, -1);
    painter.fillRect(picture, QColor(120, 170, 230));
    QPolygon hill;
    hill << QPoint(picture.left(), picture.bottom() + 1) << QPoint(picture.left() + picture.width() / 3, picture.center().y())
         << QPoint(picture.right() + 1, picture.bottom() + 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 140, 60));
    painter.drawPolygon(hill);
}

void DrawArrow(QPainter& painter)
{
    QPainterPath arrow;
    // The tip lies in the pixmap's top left corner, where a cursor's hot spot must be for the
    // arrow to point true.
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 15);
    arrow.lineTo(4, 11);
    arrow.lineTo(7, 17);
    arrow.lineTo(9, 16);
    arrow.lineTo(6, 10);
    arrow.lineTo(11, 10);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
}

QPixmap Transparent(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new QPixmap has undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap DragImage(bool several)
{
    QPixmap pixmap = Transparent(kImageWidth, kImageWidth);
    QPainter painter(&pixmap);
    // Back to front: the two rear cards go first, and the front one stands where a single photo
    // does.
    if (several) {
        DrawPhoto(painter, QRect(6, 1, 12, 10));
        DrawPhoto(painter, QRect(3, 4, 12, 10));
    }
    DrawPhoto(painter, QRect(0, 7, 12, 10));
    return pixmap;
}

QPixmap TreeCursor()
{
    QPixmap pixmap = Transparent(kCursorSize, kCursorSize);
    QPainter painter(&pixmap);
    DrawArrow(painter);
    DrawPhoto(painter, QRect(12, 16, 14, 11));
    return pixmap;
}

QPixmap OutsideCursor()
{
    QPixmap pixmap = Transparent(kCursorSize, kCursorSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawArrow(painter);
    const QRect sign(14, 15, 14, 14);
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    // Clears the white brush DrawArrow left set, which would otherwise fill the ring.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(sign);
    // Both ends are pulled in by two pixels, from 25,17 to 16,26, so that the bar stays within the
    // ring.
    painter.drawLine(sign.topRight() + QPoint(-2, 2), sign.bottomLeft() + QPoint(2, -2));
    return pixmap;
}

}  // namespace PhotoDragPictures
