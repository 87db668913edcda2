/*
 * Draws a preview in layers: bordered background first, then either the white sheet or the scaled
 * picture. Only a pointer to the picture is kept, and its image is fetched anew at each paint.
 */
#include "widgets/CFLCtrlImageViewer.h"

#include "platform/gfx/Bitmap.h"

#include <QPainter>

#include <algorithm>

CFLCtrlImageViewer::CFLCtrlImageViewer(QWidget* parent) : QWidget(parent) {}

int CFLCtrlImageViewer::SetImage(const gfx::Bitmap* image)
{
    image_ = image;
    return 1;
}

int CFLCtrlImageViewer::GetImage(const gfx::Bitmap** image) const
{
    *image = image_;
    return 1;
}

int CFLCtrlImageViewer::SetBackgroundColor(const QColor& colour)
{
    background_ = colour;
    return 1;
}

int CFLCtrlImageViewer::GetBackgroundColor(QColor* colour) const
{
    *colour = background_;
    return 1;
}

void CFLCtrlImageViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(background_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    if (!image_) {
        // No picture: a white sheet, the middle two thirds of the height.
        const QRect inner = rect().adjusted(1, 1, -1, -1);
        // With an inner height of 120 a sixth is 20; the sheet starts 20 rows down and, outline
        // included, covers 80 rows.
        const int sixth = inner.height() / 6;
        painter.setBrush(Qt::white);
        painter.drawRect(inner.adjusted(0, sixth, -1, -sixth - 1));
        return;
    }
    // A picture that failed to decode has no size to scale by.
    const QImage& picture = image_->Image();
    if (picture.isNull())
        return;
    const QRectF box = rect().adjusted(kPictureInset, kPictureInset, -kPictureInset, -kPictureInset);
    // The smaller ratio makes both sides fit: a 100 x 50 picture in a 200 x 200 box gets min(2, 4)
    // = 2 and is drawn 200 x 100, with 50 pixels free above and below.
    const double scale = std::min(box.width() / picture.width(), box.height() / picture.height());
    QRectF target(QPointF(0, 0), QSizeF(picture.width() * scale, picture.height() * scale));
    target.moveCenter(box.center());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}
