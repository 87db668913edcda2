/*
 * Lets the user drag out a rectangle on the page and turns it into a new figure item. A press
 * starts the drag, moves redraw an outline, and the release builds a tracker holding the item and
 * hands it to AddNewItem. Moves and release share one rectangle calculation, so Shift squares both
 * alike, and the last accepted point is kept as a fallback for the release.
 */
#include "view/modes/CFLModeFigure.h"

#include "model/CFLJobController.h"
#include "model/items/CFLItemFigure.h"
#include "model/modes/ModeKeys.h"
#include "view/modes/ModeCursors.h"
#include "view/modes/ModeGeometry.h"
#include "view/trackers/CFLTrackerFigure.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// `start` moved by `length` the way `direction` points (a zero direction
// counting as positive), kept within page units.
int MoveAlong(int start, std::int64_t length, std::int64_t direction)
{
    // The sum is done in 64 bits, so it cannot overflow before the clamp below.
    const std::int64_t moved = start + (direction < 0 ? -length : length);
    return static_cast<int>(std::clamp<std::int64_t>(moved, INT32_MIN, INT32_MAX));
}

}  // namespace

CFLModeFigure::CFLModeFigure(CFLJobController* controller, int figureKind)
    : SinglePurposeMode(controller), figureKind_(figureKind), outline_(figureKind)
{
}

bool CFLModeFigure::MakeFigureRect(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, FlRect* out) const
{
    if ((keyFlags & kModeFlagShift) != 0) {
        const std::int64_t dx = std::int64_t(point->x) - start.x;
        const std::int64_t dy = std::int64_t(point->y) - start.y;
        // The longer side wins: from (10,10) to (40,-10), dx is 30 and dy -20, so side is 30 and
        // the point becomes (40,-20).
        const std::int64_t side = std::max(std::llabs(dx), std::llabs(dy));
        *point = {MoveAlong(start.x, side, dx), MoveAlong(start.y, side, dy)};
    }
    *out = SpannedRect(start, *point);
    // Without a controller the answer is false, though point and out have already been written.
    return controller_ && controller_->IsAcceptableRect(out);
}

int CFLModeFigure::OnLButtonDown(unsigned keyFlags, int x, int y)
{
    const int started = StartDragOnPage(x, y);
    if (started == kCmdOk)
        keyFlags_ = keyFlags;
    return started;
}

int CFLModeFigure::OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current)
{
    if (!controller_)
        return kCmdMissing;
    controller_->SetCursorKind(kCursorShapeCross, false);
    CFLPoint point = current;
    FlRect rect;
    // A rejected rectangle leaves the previous outline and dragCurrent_ in place.
    if (MakeFigureRect(keyFlags, start, &point, &rect)) {
        outline_.Show(controller_, rect);
        dragCurrent_ = point;
    }
    keyFlags_ = keyFlags;
    return kCmdOk;
}

int CFLModeFigure::OnLButtonUp(unsigned keyFlags, int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    if (!dragging_) {
        keyFlags_ = keyFlags;
        return kCmdOk;
    }
    outline_.Erase(controller_);
    // Cleared before the checks below, so a failed release also ends the drag.
    dragging_ = false;
    CFLPoint end{x, y};
    FlRect rect;
    if (!MakeFigureRect(keyFlags, dragStart_, &end, &rect)) {
        // The last shape shown; the pointer's last position was already
        // squared when Shift made it.
        CFLPoint last = dragCurrent_;
        // Zero flags keep the stored point as drawn, even if Shift is now down.
        if (!MakeFigureRect(0, dragStart_, &last, &rect))
            return kCmdNotDragging;
    }
    keyFlags_ = keyFlags;
    auto figure = std::make_unique<CFLTrackerFigure>(rect.left, rect.top, rect.right, rect.bottom);
    figure->SetItem(std::make_unique<CFLItemFigure>(figureKind_));
    // Ownership of the tracker, and the item inside it, moves into the call.
    return AddNewItem(std::move(figure));
}

int CFLModeFigure::OnMouseMove(unsigned, int x, int y)
{
    return ChoosePageCursor(x, y, kCursorShapeCross);
}

void CFLModeFigure::EraseDragOutline()
{
    outline_.Erase(controller_);
}
