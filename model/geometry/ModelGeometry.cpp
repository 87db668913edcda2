#include "model/geometry/ModelGeometry.h"

#include "model/geometry/GeometryHelpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

bool FitsInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

FlRect MakeRectFromCorners(FlPoint topLeft, FlPoint bottomRight)
{
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

FlPoint GetRectTopCenter(const FlRect& r) { return {r.left + (r.right - r.left) / 2, r.top}; }

FlPoint GetRectBottomCenter(const FlRect& r)
{
    return {r.left + (r.right - r.left) / 2, r.bottom};
}

FlRect UnionModelRects(const FlRect& a, const FlRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool IntersectModelRects(FlRect* out, const FlRect& a, const FlRect& b)
{
    if (!out || b.left >= a.right || a.left >= b.right || b.top >= a.bottom || a.top >= b.bottom)
        return false;
    *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    return true;
}

void GetModelRectSize(const FlRect& r, FlSize* out)
{
    if (out)
        *out = {std::abs(r.right - r.left), std::abs(r.bottom - r.top)};
}

void NormalizeModelRect(FlRect& r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}

bool EqualModelRects(const FlRect& a, const FlRect& b) { return a == b; }

void GetRectCenter(const FlRect* rect, FlPoint* out)
{
    out->x = rect->left + (rect->right - rect->left) / 2;
    out->y = rect->top + (rect->bottom - rect->top) / 2;
}

FlPoint GetRectCenter(const FlRect& rect)
{
    FlPoint centre;
    GetRectCenter(&rect, &centre);
    return centre;
}

FlPoint OffsetPointAndCopy(FlPoint* point, FlSize offset)
{
    point->x += offset.cx;
    point->y += offset.cy;
    return *point;
}

FlRect OffsetRectAndCopy(FlRect* rect, FlSize offset)
{
    rect->left += offset.cx;
    rect->right += offset.cx;
    rect->top += offset.cy;
    rect->bottom += offset.cy;
    return *rect;
}

FlRect MakeRectAroundCenter(FlPoint centre, FlSize size)
{
    const int left = centre.x - size.cx / 2;
    const int top = centre.y - size.cy / 2;
    return {left, top, left + size.cx, top + size.cy};
}

FlRect SwapRectAboutCenter(const FlRect& r)
{
    FlSize size;
    GetModelRectSize(r, &size);
    return MakeRectAroundCenter(GetRectCenter(r), {size.cy, size.cx});
}

bool PlaceFittedRect(const FlRect& frame, FlSize image, bool cover, bool swapFrame, FlRect* out)
{
    if (!out)
        return false;
    const FlRect box = swapFrame ? SwapRectAboutCenter(frame) : frame;
    FlSize boxSize;
    GetModelRectSize(box, &boxSize);
    FlSize fitted;
    const double factor = cover ? FitSizeCovering(image.cx, image.cy, boxSize.cx, boxSize.cy, &fitted)
                                : FitSizeInside(image.cx, image.cy, boxSize.cx, boxSize.cy, &fitted);
    if (factor < 0)
        return false;
    const std::int64_t dx = (std::int64_t(boxSize.cx) - fitted.cx) / 2;
    const std::int64_t dy = (std::int64_t(boxSize.cy) - fitted.cy) / 2;
    const std::int64_t edges[] = {box.left + dx, box.top + dy, box.right - dx, box.bottom - dy};
    if (!std::all_of(std::begin(edges), std::end(edges), FitsInt))
        return false;
    *out = {int(edges[0]), int(edges[1]), int(edges[2]), int(edges[3])};
    return true;
}
