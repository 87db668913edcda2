// Moves, scaled rectangles and snapping: where the tracker may go.
#include "model/trackers/CFLAbstractTracker.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// An object may be pushed partly off the page, but its centre or one of its
// resize handles stays this far inside every page edge.
constexpr int kPageEdgeMargin = 300;
// A scaled rectangle beyond this side could not even be placed in page units,
// let alone be accepted.
constexpr double kMaxScaledSide = CFLAbstractTracker::kCoordinateLimit;

bool OutsideInnerPage(int x, int y, const FlSize& page)
{
    return x < kPageEdgeMargin + 1 || y < kPageEdgeMargin + 1 || x >= page.cx - kPageEdgeMargin
        || y >= page.cy - kPageEdgeMargin;
}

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

int CFLAbstractTracker::Offset(int dx, int dy)
{
    rect_ = {rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy};
    for (auto& [kind, handle] : handles_)
        handle->Offset(dx, dy);
    if (CFLAbstractTracker* linked = OwnedLinkedTracker())
        linked->Offset(dx, dy);
    return 1;
}

bool CFLAbstractTracker::GetScaledRect(double sx, double sy, bool keepLeft, bool keepRight,
                                       bool keepTop, bool keepBottom, FlRect* out)
{
    if (!ComputeScaledRect(sx, sy, keepLeft, keepRight, keepTop, keepBottom, out))
        return false;
    CFLJobController* controller = Controller();
    return controller && controller->IsAcceptableRect(out);
}

bool CFLAbstractTracker::ComputeScaledRect(double sx, double sy, bool keepLeft, bool keepRight,
                                           bool keepTop, bool keepBottom, FlRect* out) const
{
    // Written so that a factor that is not a number is refused too.
    if (!out || !(sx > 0) || !(sy > 0))
        return false;
    const double scaledWidth = std::abs(double(rect_.right) - rect_.left) * sx;
    const double scaledHeight = std::abs(double(rect_.bottom) - rect_.top) * sy;
    if (!(scaledWidth <= kMaxScaledSide) || !(scaledHeight <= kMaxScaledSide))
        return false;
    // A side scaled to a typed size is that size, not one unit short.
    const int width = ClampTruncToIntNearWhole(scaledWidth);
    const int height = ClampTruncToIntNearWhole(scaledHeight);
    const FlPoint c = GetRectCenter(rect_);
    FlPoint moved = c;
    if (keepLeft != keepRight)
        moved.x = keepLeft ? rect_.left + width / 2 : rect_.right - width / 2;
    if (keepTop != keepBottom)
        moved.y = keepTop ? rect_.top + height / 2 : rect_.bottom - height / 2;
    FlPoint shift{moved.x - c.x, moved.y - c.y};
    RotatePoint(&shift, angle_);
    const FlPoint centre{c.x + shift.x, c.y + shift.y};
    out->left = centre.x - width / 2;
    out->right = out->left + width;
    out->top = centre.y - height / 2;
    out->bottom = out->top + height;
    return true;
}

bool CFLAbstractTracker::GetScaledRectPacked(double sx, double sy, int flags, FlRect* out)
{
    return GetScaledRect(sx, sy, (flags & 0xFF) != 0, (flags & 0xFF00) != 0,
                         (flags & 0xFF0000) != 0, (flags & 0xFF000000) != 0, out);
}

bool CFLAbstractTracker::CanOffset(int dx, int dy)
{
    CFLJobController* controller = Controller();
    FlSize page;
    if (!controller || !controller->GetPageSize(&page) || page.cx == 0 || page.cy == 0)
        return false;
    const FlPoint c = GetRectCenter(rect_);
    if (OutsideInnerPage(c.x + dx, c.y + dy, page)) {
        const bool handleInside =
            std::any_of(handles_.begin(), handles_.end(), [&](const auto& entry) {
                if ((entry.first & kResizeHandles) == 0)
                    return false;
                FlRect box;
                entry.second->GetRect(&box);
                const FlPoint h = GetRectCenter(box);
                return !OutsideInnerPage(h.x + dx, h.y + dy, page);
            });
        if (!handleInside)
            return false;
    }
    CFLAbstractTracker* linked = OwnedLinkedTracker();
    return !linked || linked->CanOffset(dx, dy);
}

bool CFLAbstractTracker::SnapToGrid(int dx, int dy, FlPoint* out)
{
    if (!out)
        return false;
    *out = {dx, dy};
    CFLJobController* controller = Controller();
    if (!controller || !controller->IsGridShown() || !controller->IsSnapToGrid())
        return false;
    FlRect b;
    int pitch = 0;
    CFLAbstractViewProxy* view = controller->GetViewProxy();
    if (!GetBoundingRect(&b, false) || !controller->GetGridPitch(&pitch) || !view)
        return false;
    b = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    const int step = view->GetGridSnapStep(pitch);
    if (step <= 0)
        return false;
    const int cx = SmallerCorrection(GridCorrection(b.left, step), GridCorrection(b.right, step));
    const int cy = SmallerCorrection(GridCorrection(b.top, step), GridCorrection(b.bottom, step));
    const int tolerance = view->GetSnapTolerance();
    bool snapped = false;
    if (-tolerance <= cx && cx <= tolerance) {
        out->x += cx;
        snapped = true;
    }
    if (-tolerance <= cy && cy <= tolerance) {
        out->y += cy;
        snapped = true;
    }
    return snapped;
}

bool CFLAbstractTracker::SnapToGuides(int dx, int dy, FlPoint* out)
{
    if (!out)
        return false;
    *out = {dx, dy};
    CFLJobController* controller = Controller();
    if (!controller || !controller->IsSnapToGuides())
        return false;
    ItemArray guides;
    controller->GetGuides(&guides);
    bool snappedX = false;
    bool snappedY = false;
    int x = 0;
    int y = 0;
    // The smallest proposal of each direction wins; a taken value of 0 counts
    // as none taken.
    const auto take = [](bool& taken, int& value, int proposal) {
        if (!taken || value == 0 || proposal < value)
            value = proposal;
        taken = true;
    };
    for (CFLAbstractTracker* guide : guides) {
        FlPoint proposal{dx, dy};
        if (!guide || !guide->SnapTracker(this, &proposal))
            continue;
        if (guide->GetTypeCode() == kTrackerHorizontalGuide)
            take(snappedY, y, proposal.y);
        else if (guide->GetTypeCode() == kTrackerVerticalGuide)
            take(snappedX, x, proposal.x);
    }
    if (snappedX)
        out->x = x;
    if (snappedY)
        out->y = y;
    return snappedX || snappedY;
}

bool CFLAbstractTracker::SnapTracker(CFLAbstractTracker*, FlPoint*) { return false; }
