// Moves, scaled rectangles and snapping: where the tracker may go.
#include "model/trackers/CFLAbstractTracker.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/geometry/ModelGeometry.h"
#include "model/geometry/PlacementRules.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/trackers/TrackerType.h"

#include <algorithm>

namespace {

// A scaled rectangle beyond this side could not even be placed in page units,
// let alone be accepted.
constexpr double kMaxScaledSide = CFLAbstractTracker::kCoordinateLimit;

}  // namespace

// Moves the rectangle, the handles and the owned linked tracker by the same amount, so they keep
// their places relative to each other. No limit is tested here: a caller who needs one asks
// CanOffset first.
int CFLAbstractTracker::Offset(int dx, int dy)
{
    rect_ = {rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy};
    handles_.Offset(dx, dy);
    if (CFLAbstractTracker* linked = OwnedLinkedTracker())
        linked->Offset(dx, dy);
    return 1;
}

// The rectangle is computed into `out` before the controller judges it, so `out` may have been
// written although the answer is false. Without a controller nothing is acceptable.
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
    return ScaleTurnedRect(rect_, angle_, sx, sy, {keepLeft, keepRight, keepTop, keepBottom}, kMaxScaledSide, out);
}

// Unpacks one flag per byte, from the lowest up: left, right, top, bottom. Any bit in a byte sets
// its flag, so 0x00010001 keeps left and top.
bool CFLAbstractTracker::GetScaledRectPacked(double sx, double sy, int flags, FlRect* out)
{
    return GetScaledRect(sx, sy, (flags & 0xFF) != 0, (flags & 0xFF00) != 0,
                         (flags & 0xFF0000) != 0, (flags & 0xFF000000) != 0, out);
}

// A move is allowed when the centre of the rectangle stays on the inner page, or failing that, the
// centre of at least one resize handle, so that something remains to grab. The owned linked
// tracker must pass the same test. No page size, or a side of 0, refuses every move.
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
                // Other handles, such as the one for rotating, do not count as a hold on the item.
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

// `out` gets the plain move first, so it is usable even when the answer is false. A correction is
// added to the move: with dx 30 and a correction of -4 the result is 26.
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
    // The bounds leave out stroke and shadow, so it is the item's own edges that meet the grid.
    if (!GetBoundingRect(&b, false) || !controller->GetGridPitch(&pitch) || !view)
        return false;
    FlPoint correction;
    if (!GridSnapCorrection({b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}, view->GetGridSnapStep(pitch),
                            view->GetSnapTolerance(), &correction))
        return false;
    *out = {dx + correction.x, dy + correction.y};
    return true;
}

// Offers the move to every guide of the page and lets GuideSnapChoice settle between their
// proposals, x and y apart, so one vertical and one horizontal guide can both take effect.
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
    GuideSnapChoice choice;
    for (CFLAbstractTracker* guide : guides) {
        // Each guide starts from the move as asked, not from what an earlier guide made of it, so
        // their order does not add up corrections.
        FlPoint proposal{dx, dy};
        if (!guide || !guide->SnapTracker(this, &proposal))
            continue;
        // A horizontal guide has a say in y only and a vertical one in x only; the other
        // coordinate of the proposal is ignored.
        if (guide->GetTypeCode() == kTrackerHorizontalGuide)
            choice.ProposeY(proposal.y);
        else if (guide->GetTypeCode() == kTrackerVerticalGuide)
            choice.ProposeX(proposal.x);
    }
    return choice.ApplyTo(out);
}

// False means no proposal, so SnapToGuides passes such a tracker over.
bool CFLAbstractTracker::SnapTracker(CFLAbstractTracker*, FlPoint*) { return false; }
