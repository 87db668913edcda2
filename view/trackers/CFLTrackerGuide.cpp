/*
 * Keeps a straight guide at one position on the page and pulls other trackers onto it. The type
 * code, set by the constructor once the page size is known, steers hit tests, moves, bounds and
 * snapping; without it those methods find no direction to work in. The position is stored beside
 * page-wide end points, and both must change together, as Offset and SetPosition do. What is
 * repainted comes instead from the visible rectangle, through GetEndPoints, GetBoundingRect and
 * GetInvalidRects in turn. Page size, visibility and snapping switches are asked of the controller
 * at each call.
 */
#include "view/trackers/CFLTrackerGuide.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"

#include <cstdlib>

namespace {

// A guide is hit this close to its position, whatever the zoom.
constexpr int kHitDistance = 100;
// A guide moved to this position or less is as good as off the page.
constexpr int kLowestPosition = 10;

// Whether `edge` lies within `tolerance` of `position`; the correction that
// brings it there in `correction`.
bool SnapEdge(int edge, int position, int tolerance, int* correction)
{
    // Both limits count as near. With position 5000 and tolerance 500, an edge at 5300 lies within
    // 4500 to 5500 and gets the correction -300; an edge at 5501 is refused and `correction` keeps
    // its value.
    if (position - tolerance > edge || edge > position + tolerance)
        return false;
    *correction = position - edge;
    return true;
}

}  // namespace

CFLTrackerGuide::CFLTrackerGuide(int position, int orientation, const TrackerContext* context)
    : CFLTrackerLine(0, 0, 0, 0, false), orientation_(orientation), position_(position)
{
    // The context comes before the controller is asked for, as the page size needed below is
    // reached through it.
    SetContext(context);
    CFLJobController* controller = Controller();
    FlSize page;
    if (!controller || !controller->GetPageSize(&page))
        return;
    // Each branch sets the type code along with the ends, so a guide that returned early is
    // neither horizontal nor vertical to the other methods, although orientation_ and position_
    // are kept.
    if (orientation == kGuideHorizontal) {
        start_ = {0, position};
        end_ = {page.cx, position};
        typeCode_ = kTrackerHorizontalGuide;
    } else if (orientation == kGuideVertical) {
        start_ = {position, 0};
        end_ = {position, page.cy};
        typeCode_ = kTrackerVerticalGuide;
    } else {
        return;
    }
    // The rectangle is derived from the ends, so this has to follow their assignment.
    FitRectToEnds();
    handleMask_ = 0;
    stroke_ = StrokeAttr{.needStroke = 1, .color = {0, 0, 255}, .thickness = 5, .type = kStrokeSolid};
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerGuide::Clone(int) const
{
    std::unique_ptr<CFLTrackerGuide> copy(new CFLTrackerGuide(*this));
    // A guide has no handles to place, so the copy just gets an empty mask.
    copy->handleMask_ = 0;
    return copy;
}

int CFLTrackerGuide::SwapItem(std::unique_ptr<CFLAbstractItem>& item)
{
    // Goes straight to CFLAbstractTracker, past the line's own class. The kind is set only after
    // the item has been taken, because item_ is then the new one.
    if (CFLAbstractTracker::SwapItem(item) != 1)
        return 0;
    if (IsHorizontal())
        item_->SetKind(kItemHorizontalGuide);
    else if (IsVertical())
        item_->SetKind(kItemVerticalGuide);
    return 1;
}

int CFLTrackerGuide::HitTest(int x, int y, bool)
{
    if (!IsShown())
        return kHitNone;
    // The difference is taken in double so that far-off coordinates cannot overflow an int. At
    // position 5000 a y of 5100 still hits and 5101 does not; x plays no part.
    if (IsHorizontal())
        return std::abs(double(y) - position_) <= kHitDistance ? kHitHorizontalGuide : kHitNone;
    if (IsVertical())
        return std::abs(double(x) - position_) <= kHitDistance ? kHitVerticalGuide : kHitNone;
    return kHitNone;
}

int CFLTrackerGuide::Offset(int dx, int dy)
{
    // Only the part of the move across the guide counts; a horizontal guide ignores dx. Ends and
    // position shift by the same amount to stay in step.
    if (IsHorizontal()) {
        start_.y += dy;
        end_.y += dy;
        position_ += dy;
    } else if (IsVertical()) {
        start_.x += dx;
        end_.x += dx;
        position_ += dx;
    }
    // Position and ends have already moved when 0 is returned. From 30, a dy of -20 gives 10 and
    // answers 0, while -19 gives 11 and answers 1.
    if (position_ <= kLowestPosition)
        return 0;
    FitRectToEnds();
    return 1;
}

bool CFLTrackerGuide::CanOffset(int dx, int dy)
{
    CFLJobController* controller = Controller();
    if (!controller)
        return false;
    // A guide without direction has no position to check against the page, so no move is refused.
    if (!IsHorizontal() && !IsVertical())
        return true;
    FlSize page;
    if (!controller->GetPageSize(&page))
        return false;
    // Double again keeps the sum from overflowing. On a page 29700 high, a guide at 29000 may move
    // by 699 but not by 700, which would put it on the edge itself.
    const double moved = double(position_) + (IsHorizontal() ? dy : dx);
    return 0 < moved && moved < (IsHorizontal() ? page.cy : page.cx);
}

// These three change nothing yet answer true, so a caller that stops at false carries on past a
// guide.
bool CFLTrackerGuide::Scale(double, double, bool, bool, bool, bool) { return true; }
bool CFLTrackerGuide::Rotate(float, bool) { return true; }
bool CFLTrackerGuide::RotateAbout(float, int, int, bool) { return true; }

bool CFLTrackerGuide::GetScaledEndPoints(double, double, bool, bool, bool, bool, FlRect*, FlPoint*,
                                         FlPoint*)
{
    // The output pointers are left unwritten, so callers must not read them after false. The
    // packed form below does the same.
    return false;
}

bool CFLTrackerGuide::GetScaledEndPointsPacked(double, double, int, FlRect*, FlPoint*, FlPoint*)
{
    return false;
}

bool CFLTrackerGuide::GetEndHandlePoints(FlPoint*, FlPoint*) { return false; }

bool CFLTrackerGuide::SnapToGrid(int dx, int dy, FlPoint* out)
{
    // The move is written back unchanged even though the answer is false, so the caller can use
    // `out` either way.
    if (out)
        *out = {dx, dy};
    return false;
}

bool CFLTrackerGuide::SnapToGuides(int dx, int dy, FlPoint* out) { return SnapToGrid(dx, dy, out); }

// True without making any handle: having none is the normal state of a guide.
bool CFLTrackerGuide::CreateHandles(int) { return true; }
void CFLTrackerGuide::UpdateHandles() {}
std::unique_ptr<CFLInfo> CFLTrackerGuide::CreateInfo() { return nullptr; }
bool CFLTrackerGuide::RestoreFromInfo(const CFLInfo*) { return false; }

bool CFLTrackerGuide::GetStartPoint(FlPoint* out)
{
    FlPoint end;
    // The local takes the end nobody asked for. A null `out` is turned away by GetEndPoints.
    return GetEndPoints(out, &end);
}

bool CFLTrackerGuide::GetEndPoint(FlPoint* out)
{
    FlPoint start;
    return GetEndPoints(&start, out);
}

bool CFLTrackerGuide::GetEndPoints(FlPoint* start, FlPoint* end)
{
    CFLJobController* controller = Controller();
    FlRect visible;
    // The stored page-wide ends are not used here. With a visible rectangle from 1000 to 9000
    // across, a horizontal guide at 5000 runs from (1000, 5000) to (9000, 5000), and scrolling
    // changes the answer.
    if (!start || !end || !controller || !controller->GetVisibleRect(&visible))
        return false;
    if (IsHorizontal()) {
        *start = {visible.left, position_};
        *end = {visible.right, position_};
    } else if (IsVertical()) {
        *start = {position_, visible.top};
        *end = {position_, visible.bottom};
    } else {
        return false;
    }
    return true;
}

bool CFLTrackerGuide::GetBoundingRect(FlRect* out, bool)
{
    FlPoint start;
    FlPoint end;
    if (!out || !GetEndPoints(&start, &end))
        return false;
    FlPoint middle;
    GetMidpoint(&middle, start.x, start.y, end.x, end.y);
    // Length along the guide, band_ across it. Ends at (1000, 5000) and (9000, 5000) give a size
    // of 8000 by 1, laid around the middle (5000, 5000).
    const FlSize size = IsHorizontal() ? FlSize{end.x - start.x, band_} : FlSize{band_, end.y - start.y};
    *out = MakeRectAroundCenter(middle, size);
    return true;
}

void CFLTrackerGuide::Invalidate(gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    std::vector<RedrawArea> areas;
    if (view && GetInvalidRects(&areas))
        view->RedrawAreas(dc, std::move(areas));
}

bool CFLTrackerGuide::GetInvalidRects(std::vector<RedrawArea>* out)
{
    FlRect bounds;
    if (!out || !GetBoundingRect(&bounds, false))
        return false;
    const int kind = IsHorizontal() ? RedrawArea::kHorizontalStrip : RedrawArea::kVerticalStrip;
    // Added behind what `out` already holds, so one list can gather the areas of several trackers.
    // The kind tells the view which way the strip runs.
    out->push_back({bounds.left, bounds.top, bounds.right, bounds.bottom, kind});
    return true;
}

bool CFLTrackerGuide::SnapTracker(CFLAbstractTracker* tracker, FlPoint* offset)
{
    CFLJobController* controller = Controller();
    if (!tracker || !offset || !controller)
        return false;
    // The tolerance is taken afresh from the view before any test; without a view the last known
    // one stays, at first 500.
    if (CFLAbstractViewProxy* view = controller->GetViewProxy())
        snapTolerance_ = view->GetSnapTolerance();
    const bool horizontalShown = controller->AreHorizontalGuidesShown();
    const bool verticalShown = controller->AreVerticalGuidesShown();
    if (!controller->IsSnapToGuides() || (!horizontalShown && !verticalShown))
        return false;
    FlRect moved;
    if (!tracker->GetBoundingRect(&moved, false))
        return false;
    // The tracker itself is not moved. Its bounds are shifted by the planned offset to see where
    // the edges would end up.
    moved = {moved.left + offset->x, moved.top + offset->y, moved.right + offset->x,
             moved.bottom + offset->y};
    int correction = 0;
    if (IsHorizontal() && horizontalShown) {
        // The bottom edge is tried first and wins when both are near. With the guide at 5000 and
        // tolerance 500, a bottom of 4700 and an offset of 100 give 4800; the correction 200 makes
        // the offset 300, and the bottom lands on 5000.
        if (!SnapEdge(moved.bottom, position_, snapTolerance_, &correction)
            && !SnapEdge(moved.top, position_, snapTolerance_, &correction))
            return false;
        offset->y += correction;
        return true;
    }
    if (IsVertical() && verticalShown) {
        if (!SnapEdge(moved.left, position_, snapTolerance_, &correction)
            && !SnapEdge(moved.right, position_, snapTolerance_, &correction))
            return false;
        // Added to the planned move rather than replacing it. `offset->y` stays free for a
        // horizontal guide to correct.
        offset->x += correction;
        return true;
    }
    return false;
}

bool CFLTrackerGuide::SetPosition(int position)
{
    CFLJobController* controller = Controller();
    FlSize page;
    if (!controller || !controller->GetPageSize(&page))
        return false;
    // Goes by the orientation, not the type code, which this method leaves as it is.
    if (orientation_ == kGuideHorizontal) {
        start_ = {0, position};
        end_ = {page.cx, position};
    } else if (orientation_ == kGuideVertical) {
        start_ = {position, 0};
        end_ = {position, page.cy};
    }
    // The rectangle follows the ends: hit tests, repaints and the page file
    // take the guide's place from it.
    FitRectToEnds();
    position_ = position;
    return true;
}

bool CFLTrackerGuide::IsShown() const
{
    CFLJobController* controller = Controller();
    if (!controller)
        return false;
    // A guide without direction is judged by the vertical switch; HitTest still finds nothing for
    // it, as both its direction tests fail.
    return IsHorizontal() ? controller->AreHorizontalGuidesShown()
                          : controller->AreVerticalGuidesShown();
}
