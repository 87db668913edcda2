/*
 * Builds, measures, moves and intersects rectangles in whole page units, without shared state.
 * Edges are used in the order given, and only NormalizeModelRect reorders them in place. The
 * centre and size functions feed MakeRectAroundCenter, which SwapRectAboutCenter uses for its
 * result.
 */
#include "model/geometry/ModelGeometry.h"

#include "platform/RealToInt.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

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
    // Null out answers false too. The overlap is built in full before it is assigned, so out may
    // point at a or b.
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
    // Half the width is added to the left edge, so an odd width rounds towards that edge: -3 and 0
    // give -3 + 1 = -2, where halving the sum would give -1.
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

FlRect MoveSidesClamped(const FlRect& r, int dl, int dt, int dr, int db)
{
    // The sum is taken in double, where it cannot overflow: 2147483600 + 100 is clamped afterwards
    // to 2147483647 instead of wrapping.
    auto moved = [](int side, int delta) { return ClampTruncToInt(double(side) + delta); };
    return {moved(r.left, dl), moved(r.top, dt), moved(r.right, dr), moved(r.bottom, db)};
}

FlRect InflateClamped(const FlRect& r, int by) { return MoveSidesClamped(r, -by, -by, by, by); }

FlRect MakeRectAroundCenter(FlPoint centre, FlSize size)
{
    // The full size is added to the rounded corner, so odd sizes survive: centre 100 and width 5
    // give 98 to 103.
    const int left = centre.x - size.cx / 2;
    const int top = centre.y - size.cy / 2;
    return {left, top, left + size.cx, top + size.cy};
}

FlRect SwapRectAboutCenter(const FlRect& r)
{
    FlSize size;
    GetModelRectSize(r, &size);
    // {0, 0, 100, 40} has centre (50, 20) and becomes {30, -30, 70, 70}.
    return MakeRectAroundCenter(GetRectCenter(r), {size.cy, size.cx});
}
