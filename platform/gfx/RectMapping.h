#pragma once

#include <QRectF>
#include <QTransform>

namespace gfx {

// The transform that lays `from` onto `to` corner by corner. A target of
// negative width or height mirrors, as picture drawing does with such
// rectangles, so a picture drawn into a rectangle given bottom-up in a y-up
// space stays upright on the device.
inline QTransform MapRectOnto(const QRectF& from, const QRectF& to)
{
    return QTransform::fromTranslate(-from.x(), -from.y()) *
           QTransform::fromScale(to.width() / from.width(), to.height() / from.height()) *
           QTransform::fromTranslate(to.x(), to.y());
}

}  // namespace gfx
