/*
 * Answers a bitmap's picture in a directly drawn layout, keeping one converted copy at a time, so
 * alternating between two bitmaps that need conversion converts on every call.
 */
#include "view/imaging/DrawablePictureCache.h"

#include "platform/gfx/Bitmap.h"

namespace {

bool DrawnDirectly(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

QImage DrawablePictureCache::Get(const std::shared_ptr<gfx::Bitmap>& bitmap)
{
    if (!bitmap || bitmap->DecodeFailed())
        return QImage();
    const QImage& picture = bitmap->Image();
    if (DrawnDirectly(picture.format()))
        return picture;
    const bool same = !source_.expired() && !source_.owner_before(bitmap) && !bitmap.owner_before(source_);
    // A null copy from a failed conversion does not count as cached, so the next call converts
    // again.
    if (!same || converted_.isNull()) {
        converted_ = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                       : QImage::Format_RGB32);
        source_ = bitmap;
    }
    return converted_;
}
