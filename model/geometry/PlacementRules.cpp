#include "model/geometry/PlacementRules.h"

#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "platform/RealToInt.h"

#include <cmath>
#include <cstdlib>

namespace {

// The correction that moves an edge at `v` onto the nearer line of a grid of
// step `s`: back to the previous line, or on to the next (a tie goes on).
int GridCorrection(int v, int s)
{
    const int previous = -(v % s);
    const int next = s * (v / s + 1) - v;
    return std::abs(previous) < std::abs(next) ? previous : next;
}

// Of the corrections of two opposite edges the smaller; a tie goes to the
// second (right or bottom) edge.
int SmallerCorrection(int first, int second)
{
    return std::abs(first) < std::abs(second) ? first : second;
}

}  // namespace

bool ScaleTurnedRect(const FlRect& rect, float angle, double sx, double sy, ScaleAnchors keep, double maxSide,
                     FlRect* out)
{
    // Written so that a factor that is not a number is refused too.
    if (!out || !(sx > 0) || !(sy > 0))
        return false;
    const double scaledWidth = std::abs(double(rect.right) - rect.left) * sx;
    const double scaledHeight = std::abs(double(rect.bottom) - rect.top) * sy;
    if (!(scaledWidth <= maxSide) || !(scaledHeight <= maxSide))
        return false;
    const int width = ClampTruncToIntNearWhole(scaledWidth);
    const int height = ClampTruncToIntNearWhole(scaledHeight);
    const FlPoint c = GetRectCenter(rect);
    FlPoint moved = c;
    if (keep.left != keep.right)
        moved.x = keep.left ? rect.left + width / 2 : rect.right - width / 2;
    if (keep.top != keep.bottom)
        moved.y = keep.top ? rect.top + height / 2 : rect.bottom - height / 2;
    FlPoint shift{moved.x - c.x, moved.y - c.y};
    RotatePoint(&shift, angle);
    const FlPoint centre{c.x + shift.x, c.y + shift.y};
    out->left = centre.x - width / 2;
    out->right = out->left + width;
    out->top = centre.y - height / 2;
    out->bottom = out->top + height;
    return true;
}

bool OutsideInnerPage(int x, int y, const FlSize& page)
{
    return x < kPageEdgeMargin + 1 || y < kPageEdgeMargin + 1 || x >= page.cx - kPageEdgeMargin
        || y >= page.cy - kPageEdgeMargin;
}

bool GridSnapCorrection(const FlRect& moved, int step, int tolerance, FlPoint* correction)
{
    *correction = {0, 0};
    if (step <= 0)
        return false;
    const int cx = SmallerCorrection(GridCorrection(moved.left, step), GridCorrection(moved.right, step));
    const int cy = SmallerCorrection(GridCorrection(moved.top, step), GridCorrection(moved.bottom, step));
    bool snapped = false;
    if (-tolerance <= cx && cx <= tolerance) {
        correction->x = cx;
        snapped = true;
    }
    if (-tolerance <= cy && cy <= tolerance) {
        correction->y = cy;
        snapped = true;
    }
    return snapped;
}

void GuideSnapChoice::Take(bool& taken, int& value, int proposal)
{
    if (!taken || value == 0 || proposal < value)
        value = proposal;
    taken = true;
}

bool GuideSnapChoice::ApplyTo(FlPoint* move) const
{
    if (takenX_)
        move->x = x_;
    if (takenY_)
        move->y = y_;
    return takenX_ || takenY_;
}
