/*
 * Holds the geometry that page items share and the record reading their subclasses build on.
 * Position and size are kept as a centre, a width and a height; rectangles, corners, hit tests and
 * clips are worked out from these and the angle on each call, so nothing needs updating after a
 * change. Coordinate sums are made in 64 bits and clamped back, so extreme values from a file
 * saturate instead of wrapping.
 */
#include "storage/previous/CItem.h"

#include "model/geometry/GeometryHelpers.h"
#include "storage/previous/CClipartItem.h"
#include "storage/previous/CFrameItem.h"
#include "storage/previous/CImageItem.h"
#include "storage/previous/CTextItem.h"
#include "storage/previous/LittleEndianReader.h"

#include <QPolygon>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

std::int32_t Clamped(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::unique_ptr<CItem> CItem::Create(std::int32_t type)
{
    switch (type) {
    case kImage:
        return std::make_unique<CImageItem>();
    case kText:
        return std::make_unique<CTextItem>();
    case kClipart:
        return std::make_unique<CClipartItem>();
    case kFrame:
        return std::make_unique<CFrameItem>();
    default:
        return nullptr;
    }
}

std::int32_t CItem::NormalizedAngle() const
{
    // A C++ remainder keeps the sign of the dividend: -450 stays -450 and becomes 3150, while 3600
    // gives 0.
    const std::int32_t angle = angle_ % 3600;
    return angle < 0 ? angle + 3600 : angle;
}

FlRect CItem::GetBoundingRect() const
{
    // The half is cut to a whole number but the full width is added back, so an odd width
    // survives: centre 100 and width 5 give 98 to 103.
    const std::int64_t left = std::int64_t(centerX_) - width_ / 2;
    const std::int64_t top = std::int64_t(centerY_) - height_ / 2;
    return {Clamped(left), Clamped(top), Clamped(left + width_), Clamped(top + height_)};
}

std::array<FlPoint, 4> CItem::GetCorners() const
{
    const FlRect r = GetBoundingRect();
    const float degrees = static_cast<float>(NormalizedAngle()) / 10.0f;
    const FlPoint centre = GetCenter();
    return {RotatePointAbout(r.left, r.top, degrees, centre), RotatePointAbout(r.right, r.top, degrees, centre),
            RotatePointAbout(r.right, r.bottom, degrees, centre),
            RotatePointAbout(r.left, r.bottom, degrees, centre)};
}

void CItem::SetSize(std::int32_t width, std::int32_t height)
{
    width_ = width;
    height_ = height;
    // Taken once, from the first size with both sides positive; later calls leave it alone.
    if (initialWidth_ <= 0 && initialHeight_ <= 0 && width > 0 && height > 0) {
        initialWidth_ = width;
        initialHeight_ = height;
    }
}

void CItem::SetCenter(std::int32_t x, std::int32_t y)
{
    centerX_ = x;
    centerY_ = y;
}

void CItem::SetRect(const FlRect& rect)
{
    SetCenter(Clamped((std::int64_t(rect.left) + rect.right) / 2), Clamped((std::int64_t(rect.top) + rect.bottom) / 2));
    SetSize(Clamped(std::int64_t(rect.right) - rect.left), Clamped(std::int64_t(rect.bottom) - rect.top));
}

void CItem::SetFromLine(FlPoint first, FlPoint second)
{
    const std::int64_t dx = std::llabs(std::int64_t(second.x) - first.x);
    const std::int64_t dy = std::llabs(std::int64_t(second.y) - first.y);
    SetCenter(Clamped((std::int64_t(first.x) + second.x) / 2), Clamped((std::int64_t(first.y) + second.y) / 2));
    if (dx != 0 && dy != 0) {
        const std::int32_t length = Clamped(std::llround(std::hypot(double(dx), double(dy))));
        SetSize(length, length);
    } else {
        SetSize(Clamped(dx), Clamped(dy));
    }
}

bool CItem::HitTest(FlPoint point) const
{
    const float degrees = static_cast<float>(NormalizedAngle()) / 10.0f;
    const FlPoint back = RotatePointAbout(point, -degrees, GetCenter());
    const FlRect r = GetBoundingRect();
    // The left and top edges count as inside, the right and bottom ones do not, so an item without
    // width or height is never hit.
    return back.x >= r.left && back.x < r.right && back.y >= r.top && back.y < r.bottom;
}

QRegion CItem::GetClipRegion(const QRect& target) const
{
    QRegion region(target);
    if (NormalizedAngle() % 900 == 0 || region.isEmpty())
        return region;
    const FlRect r = GetBoundingRect();
    if (r.Width() <= 0 || r.Height() <= 0)
        return {};
    QPolygon outline;
    for (const FlPoint& corner : GetCorners()) {
        // Scales item units to the target: with an item 200 wide and a target 100 wide, a corner
        // 50 right of the item's left edge lands 25 right of the target's.
        const double x = target.left() + double(std::int64_t(corner.x) - r.left) * target.width() / r.Width();
        const double y = target.top() + double(std::int64_t(corner.y) - r.top) * target.height() / r.Height();
        // Clamped to a billion either way so that the rounded value fits an int.
        outline << QPoint(static_cast<int>(std::lround(std::clamp(x, -1e9, 1e9))),
                          static_cast<int>(std::lround(std::clamp(y, -1e9, 1e9))));
    }
    return region.intersected(QRegion(outline));
}

bool CItem::ReadTaggedRecord(LittleEndianReader& in, const char magic[4], std::int32_t recordSize,
                             LittleEndianReader* record)
{
    // Kept so that a wrong tag or a record cut short puts the reader back where it was.
    const std::size_t start = in.Position();
    if (!in.ReadTag(magic, LittleEndianReader::kMaxTagVersion) || !in.Fits(1, recordSize)) {
        in.Seek(static_cast<std::int64_t>(start));
        return false;
    }
    *record = LittleEndianReader(in.Here(), static_cast<std::size_t>(recordSize));
    in.Skip(recordSize);
    return true;
}

int CItem::ReadFromFile(LittleEndianReader&, CFLJobController*)
{
    return kFailed;
}
