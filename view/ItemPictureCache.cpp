/*
 * Serves gfx bitmaps as QImages in one of the two pixel layouts DrawnDirectly accepts, either
 * upright or mirrored and turned by a quarter. Get and GetTurned clear out entries whose bitmap is
 * gone, search by bitmap, angle and flip, and build a picture only on a miss. Entries refer to
 * their bitmap weakly, so the cache never keeps one alive.
 */
#include "view/ItemPictureCache.h"

#include "model/records/FlipWord.h"
#include "platform/gfx/Bitmap.h"

#include <QTransform>

#include <algorithm>

namespace {

bool DrawnDirectly(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

QImage Drawable(const QImage& picture)
{
    if (DrawnDirectly(picture.format()))
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

// Ownership is compared instead of addresses, so a new bitmap allocated where a freed one lay does
// not match the old entry.
bool SameBitmap(const std::weak_ptr<gfx::Bitmap>& kept, const std::shared_ptr<gfx::Bitmap>& bitmap)
{
    return !kept.owner_before(bitmap) && !bitmap.owner_before(kept);
}

}  // namespace

void ItemPictureCache::Prune()
{
    std::erase_if(entries_, [](const Entry& entry) { return entry.source.expired(); });
}

// The pointer leads into entries_, so it must be used before Prune or Keep changes them.
const ItemPictureCache::Entry* ItemPictureCache::Find(const std::shared_ptr<gfx::Bitmap>& bitmap, int degrees,
                                                      int flip) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.degrees == degrees && entry.flip == flip && SameBitmap(entry.source, bitmap);
    });
    return found == entries_.end() ? nullptr : &*found;
}

QImage ItemPictureCache::Keep(const std::shared_ptr<gfx::Bitmap>& bitmap, int degrees, int flip, QImage picture)
{
    // A null picture is handed back but not stored, so the next request tries again.
    if (!picture.isNull())
        entries_.push_back({bitmap, degrees, flip, picture});
    return picture;
}

QImage ItemPictureCache::Get(const std::shared_ptr<gfx::Bitmap>& bitmap)
{
    if (!bitmap || bitmap->DecodeFailed())
        return QImage();
    if (DrawnDirectly(bitmap->Image().format()))
        return bitmap->Image();
    Prune();
    // Upright pictures use the key 0, 0, which cannot meet a turned one because GetTurned accepts
    // only 90 and 270.
    if (const Entry* kept = Find(bitmap, 0, 0))
        return kept->picture;
    return Keep(bitmap, 0, 0, Drawable(bitmap->Image()));
}

QImage ItemPictureCache::GetTurned(const std::shared_ptr<gfx::Bitmap>& bitmap, int degrees, int flip)
{
    if (!bitmap || bitmap->DecodeFailed() || (degrees != 90 && degrees != 270))
        return QImage();
    Prune();
    if (const Entry* kept = Find(bitmap, degrees, flip))
        return kept->picture;
    QImage picture = bitmap->Image();
    // Mirroring comes before the turn; in the other order a horizontal flip would come out as a
    // vertical one.
    if (flip != kFlipNone)
        picture = picture.mirrored(IsFlippedHorizontally(flip), IsFlippedVertically(flip));
    if (picture.isNull())
        return QImage();
    // The exact elements of a quarter turn, so that every pixel lands on a
    // pixel.
    const QTransform turn = degrees == 90 ? QTransform(0, 1, -1, 0, 0, 0) : QTransform(0, -1, 1, 0, 0, 0);
    // At 90 degrees pixel (x, y) maps to (-y, x), so a 300 x 200 picture becomes 200 x 300;
    // transformed() shifts the negative coordinates back into the image.
    picture = picture.transformed(turn);
    if (picture.isNull())
        return QImage();
    return Keep(bitmap, degrees, flip, Drawable(picture));
}
