#include "view/modes/CFLModeFigure.h"

#include "model/CFLJobController.h"
#include "model/items/CFLItemFigure.h"
#include "view/modes/ModeCursors.h"
#include "view/modes/ModeGeometry.h"
#include "view/trackers/CFLTrackerFigure.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr unsigned kKeyShift = 0x4;

int SignedLength(int length, int direction)
{
    return direction < 0 ? -length : length;
}

}  // namespace

CFLModeFigure::CFLModeFigure(CFLJobController* controller, int figureKind)
    : SinglePurposeMode(controller), figureKind_(figureKind), outline_(figureKind)
{
}

bool CFLModeFigure::MakeFigureRect(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, FlRect* out) const
{
    if ((keyFlags & kKeyShift) != 0) {
        const int dx = point->x - start.x;
        const int dy = point->y - start.y;
        const int side = std::abs(dy) < std::abs(dx) ? std::abs(dx) : std::abs(dy);
        *point = {start.x + SignedLength(side, dx), start.y + SignedLength(side, dy)};
    }
    *out = SpannedRect(start, *point);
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
    dragging_ = false;
    CFLPoint end{x, y};
    FlRect rect;
    if (!MakeFigureRect(keyFlags, dragStart_, &end, &rect)) {
        // The last shape shown; the pointer's last position was already
        // squared when Shift made it.
        CFLPoint last = dragCurrent_;
        if (!MakeFigureRect(0, dragStart_, &last, &rect))
            return kCmdNotDragging;
    }
    keyFlags_ = keyFlags;
    auto figure = std::make_unique<CFLTrackerFigure>(rect.left, rect.top, rect.right, rect.bottom);
    figure->SetItem(new CFLItemFigure(figureKind_));
    return AddNewItem(std::move(figure));
}

int CFLModeFigure::OnMouseMove(unsigned, int x, int y)
{
    return ChoosePageCursor(x, y, kCursorShapeCross);
}
