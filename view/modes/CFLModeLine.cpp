/*
 * Draws a straight line by dragging and adds it as a new item at button up. Drag steps and the
 * release both pass through MakeLine, which applies Shift and asks the controller whether the line
 * is acceptable. Each accepted step leaves its end in dragCurrent_, which the release falls back
 * on.
 */
#include "view/modes/CFLModeLine.h"

#include "model/CFLJobController.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/items/CFLItemLine.h"
#include "model/modes/ModeKeys.h"
#include "model/trackers/TrackerType.h"
#include "view/modes/ModeCursors.h"
#include "view/trackers/CFLTrackerLine.h"

#include <memory>

namespace {

FlPoint ToFl(const CFLPoint& p)
{
    return {p.x, p.y};
}

}  // namespace

CFLModeLine::CFLModeLine(CFLJobController* controller)
    : SinglePurposeMode(controller)
{
}

bool CFLModeLine::MakeLine(unsigned keyFlags, FlPoint* end) const
{
    // A copy, so the constraint cannot move dragStart_, which later steps measure from.
    FlPoint start = ToFl(dragStart_);
    if ((keyFlags & kModeFlagShift) != 0)
        ConstrainLineTo45(&start, end, kHandleLineEnd);
    return controller_->IsAcceptableLine(&start, end);
}

int CFLModeLine::OnLButtonDown(unsigned, int x, int y)
{
    return StartDragOnPage(x, y);
}

int CFLModeLine::OnDrag(unsigned keyFlags, const CFLPoint&, const CFLPoint& current)
{
    if (!controller_)
        return kCmdMissing;
    controller_->SetCursorKind(kCursorShapeCross, false);
    FlPoint end = ToFl(current);
    if (!MakeLine(keyFlags, &end))
        return kCmdNotDragging;
    outline_.Show(controller_, ToFl(dragStart_), end);
    // Keeps the end as MakeLine left it, not the raw pointer, so the release can reuse the line
    // exactly as shown.
    dragCurrent_ = {end.x, end.y};
    keyFlags_ = keyFlags;
    return kCmdOk;
}

int CFLModeLine::OnLButtonUp(unsigned keyFlags, int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    if (!dragging_)
        return kCmdOk;
    dragging_ = false;
    outline_.Erase(controller_);
    FlPoint end{x, y};
    if (!MakeLine(keyFlags, &end)) {
        // The last line shown, already constrained when it was.
        end = ToFl(dragCurrent_);
        // Flags 0 keep Shift from moving this end a second time; the page's check still runs.
        if (!MakeLine(0, &end))
            return kCmdNotDragging;
    }
    auto line = std::make_unique<CFLTrackerLine>(dragStart_.x, dragStart_.y, end.x, end.y);
    line->SetItem(std::make_unique<CFLItemLine>());
    return AddNewItem(std::move(line));
}

int CFLModeLine::OnMouseMove(unsigned, int x, int y)
{
    return ChoosePageCursor(x, y, kCursorShapeCross);
}

void CFLModeLine::EraseDragOutline()
{
    outline_.Erase(controller_);
}
