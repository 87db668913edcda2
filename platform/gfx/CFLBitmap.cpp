/*
 * Makes the key colour transparent once, at load time, so that drawing needs no colour test.
 * Loading by id fetches the picture and hands it to the image overload, which replaces whatever
 * the object held. Both drawing methods then work from the stored alpha.
 */
#include "platform/gfx/CFLBitmap.h"

#include "platform/gfx/PictureResource.h"

#include <QPainter>

bool CFLBitmap::LoadTransparent(int id) { return LoadTransparent(gfx::LoadPictureResource(id)); }

bool CFLBitmap::LoadTransparent(const QImage& source)
{
    if (source.isNull()) {
        image_ = QImage();
        return false;
    }
    // Only the key colour decides: an alpha channel the file may carry is
    // dropped first, so black and every other colour stay opaque.
    image_ = source.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < image_.width(); ++x) {
            if (line[x] == kKeyColour)
                line[x] = 0;
        }
    }
    return true;
}

void CFLBitmap::DrawTransparent(QPainter& painter, int x, int y) const
{
    if (!image_.isNull())
        painter.drawImage(x, y, image_);
}

void CFLBitmap::DrawShape(QPainter& painter, int x, int y, const QColor& colour) const
{
    if (image_.isNull())
        return;
    // Opening a painter on this copy detaches it, so image_ keeps its colours.
    QImage shape = image_;
    QPainter onShape(&shape);
    // SourceIn weights the fill by the alpha already there, so cleared pixels stay clear.
    onShape.setCompositionMode(QPainter::CompositionMode_SourceIn);
    onShape.fillRect(shape.rect(), colour);
    onShape.end();
    painter.drawImage(x, y, shape);
}
