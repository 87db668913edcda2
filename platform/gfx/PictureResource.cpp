#include "platform/gfx/PictureResource.h"

#include <QString>

namespace gfx {

QImage LoadPictureResource(int id)
{
    // A negative id would name no file; it must not find "-1.png" either.
    if (id < 0)
        return {};
    return QImage(QStringLiteral(":/folimo/pictures/%1.png").arg(id));
}

QImage LoadIconResource(int id)
{
    if (id < 0)
        return {};
    QImage icon = QImage(QStringLiteral(":/folimo/pictures/icon-%1.png").arg(id)).convertToFormat(QImage::Format_ARGB32);
    // The files are drawn on magenta, which an icon shows as transparent.
    const QRgb key = qRgb(255, 0, 255);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (icon.pixel(x, y) == key)
                icon.setPixel(x, y, qRgba(0, 0, 0, 0));
    return icon;
}

}  // namespace gfx
