/*
 * Hands out pictures in a layout the painter draws directly, and converts, scales or turns a
 * bitmap only when no fitting copy is kept. A request that needs a copy first drops the entries
 * whose bitmap is gone, then searches by bitmap, angle, flip, size and smoothing, and builds and
 * stores a picture only on a miss. Plain, scaled and turned copies share one list and are told
 * apart by those values.
 */
#include "view/imaging/ItemPictureCache.h"

#include "model/records/FlipWord.h"
#include "platform/gfx/Bitmap.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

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

// Smooth scaling averages every pixel; otherwise the painter picks one pixel
// of the source for each of the copy, converting only those.
QImage ScaledCopy(const QImage& whole, QSize size, bool smooth)
{
    if (smooth)
        return whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage copy(size, whole.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The allocation can fail for a large size; the null image goes back to the caller, and Keep
    // does not store it.
    if (copy.isNull())
        return copy;
    QPainter painter(&copy);
    // Source mode writes the pixels together with their alpha into the uninitialised copy, instead
    // of blending them over whatever it holds.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(QPoint(0, 0), size), whole);
    return copy;
}

// Compares ownership instead of addresses. This works on an expired weak pointer too, and a new
// bitmap placed at a freed one's address is not taken for the old one.
bool SameBitmap(const std::weak_ptr<gfx::Bitmap>& kept, const std::shared_ptr<gfx::Bitmap>& bitmap)
{
    return !kept.owner_before(bitmap) && !bitmap.owner_before(kept);
}

}  // namespace

void ItemPictureCache::Prune()
{
    std::erase_if(entries_, [](const Entry& entry) { return entry.source.expired(); });
}

// The answer points into `entries_`, so it holds only until the next Prune or Keep; callers copy
// the picture out at once.
const ItemPictureCache::Entry* ItemPictureCache::Find(const std::shared_ptr<gfx::Bitmap>& bitmap, int degrees,
                                                      int flip, QSize size, bool smooth) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.degrees == degrees && entry.flip == flip && entry.size == size && entry.smooth == smooth
               && SameBitmap(entry.source, bitmap);
    });
    return found == entries_.end() ? nullptr : &*found;
}

QImage ItemPictureCache::Keep(const std::shared_ptr<gfx::Bitmap>& bitmap, int degrees, int flip, QImage picture,
                              QSize size, bool smooth)
{
    // A failed picture is not stored, so the next request tries again.
    if (!picture.isNull())
        entries_.push_back({bitmap, degrees, flip, size, smooth, picture});
    return picture;
}

ItemPictureCache::Part ItemPictureCache::GetScaled(const std::shared_ptr<gfx::Bitmap>& bitmap, const QRectF& source,
                                                   double scale, bool smooth)
{
    if (!bitmap || bitmap->DecodeFailed())
        return {};
    const QImage& whole = bitmap->Image();
    // Rounded up so that a thin picture keeps at least one pixel: 1000 x 3 at 0.25 becomes 250 x
    // 1.
    const QSize size(static_cast<int>(std::ceil(whole.width() * scale)),
                     static_cast<int>(std::ceil(whole.height() * scale)));
    // A drawable picture drawn at more than half its size is smoothed well
    // enough by the painter itself, which reads it where it lies: a photo
    // decoded at the reduction that still covers its frame needs no scaled
    // copy of tens of megabytes.
    const bool paintedSmoothly = smooth && scale >= 0.5 && DrawnDirectly(whole.format());
    if (!(scale < 1) || size.isEmpty() || size == whole.size() || paintedSmoothly)
        return {Get(bitmap), source};
    Prune();
    QImage picture;
    if (const Entry* kept = Find(bitmap, 0, 0, size, smooth))
        picture = kept->picture;
    else
        picture = Keep(bitmap, 0, 0, Drawable(ScaledCopy(whole, size, smooth)), size, smooth);
    if (picture.isNull())
        return {};
    // The real ratios, not `scale`, because the size was rounded up: a height of 3 at 0.25 became
    // 1, so `fy` is 1/3 and the source rectangle still ends at the copy's edge.
    const double fx = static_cast<double>(size.width()) / whole.width();
    const double fy = static_cast<double>(size.height()) / whole.height();
    return {picture, QRectF(source.x() * fx, source.y() * fy, source.width() * fx, source.height() * fy)};
}

QImage ItemPictureCache::Get(const std::shared_ptr<gfx::Bitmap>& bitmap)
{
    if (!bitmap || bitmap->DecodeFailed())
        return QImage();
    // QImage shares its pixels, so this answer copies no picture data and needs no entry.
    if (DrawnDirectly(bitmap->Image().format()))
        return bitmap->Image();
    Prune();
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
    // Mirroring comes before the turn; after a quarter turn the same flip would act on the
    // picture's other axis.
    if (flip != kFlipNone)
        picture = picture.mirrored(IsFlippedHorizontally(flip), IsFlippedVertically(flip));
    if (picture.isNull())
        return QImage();
    // The exact elements of a quarter turn, so that every pixel lands on a
    // pixel.
    const QTransform turn = degrees == 90 ? QTransform(0, 1, -1, 0, 0, 0) : QTransform(0, -1, 1, 0, 0, 0);
    // With y growing downwards, the matrix for 90 sends (1, 0) to (0, 1), which is clockwise.
    // `transformed` makes up for the shift into negative coordinates itself, so the matrix needs
    // no translation.
    picture = picture.transformed(turn);
    if (picture.isNull())
        return QImage();
    return Keep(bitmap, degrees, flip, Drawable(picture));
}
