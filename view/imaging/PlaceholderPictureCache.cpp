/*
 * Makes a grey rectangle of the asked size and transparency, shapes it by the picture in the shape
 * file and keeps the result under those four values. A hit does not move its entry, so the list
 * stays in the order of making and the oldest picture goes first when it is full.
 */
#include "view/imaging/PlaceholderPictureCache.h"

#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/ViewLog.h"

#include <algorithm>
#include <cstdint>
#include <memory>

QImage PlaceholderPictureCache::Get(const std::string& shapePath, int width, int height, int transparency)
{
    // The key holds the path and not the file's contents, so a shape file changed on disk is not
    // noticed while its entry is kept.
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.shapePath == shapePath && entry.width == width && entry.height == height
               && entry.transparency == transparency;
    });
    if (found != entries_.end())
        return found->picture;
    std::shared_ptr<gfx::Bitmap> shape = MakeShapeBitmap(width, height, kShapeRectangle,
                                                         static_cast<std::int16_t>(transparency), kPlaceholderGrey);
    if (!shape)
        return QImage();
    const std::unique_ptr<gfx::Bitmap> mask = LoadBitmapFromFile(shapePath.c_str());
    if (!ApplyMaskToAlpha(&shape, mask.get()))
        qCWarning(lcView) << "the cut-out" << shapePath.c_str() << "cannot shape an empty frame";
    const QImage picture = shape->Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return QImage();
    if (entries_.size() == kKept)
        entries_.erase(entries_.begin());
    entries_.push_back({shapePath, width, height, transparency, picture});
    return picture;
}
