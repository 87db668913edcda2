/*
 * Shared behaviour for modes that do one thing by dragging on the page. A drag starts only on the
 * page, and right button and key events are accepted without further action.
 */
#include "view/modes/SinglePurposeMode.h"

#include "model/CFLJobController.h"
#include "view/modes/ModeCursors.h"
#include "view/modes/ModeGeometry.h"

int SinglePurposeMode::ChoosePageCursor(int x, int y, int onPage)
{
    if (!controller_)
        return kCmdMissing;
    controller_->SetCursorKind(IsPointOnPage(*controller_, x, y) ? onPage : kCursorUnchanged, false);
    return kCmdOk;
}

int SinglePurposeMode::StartDragOnPage(int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    // A press off the page leaves any drag state untouched.
    if (!IsPointOnPage(*controller_, x, y))
        return kCmdNotDragging;
    dragging_ = true;
    dragStart_ = dragCurrent_ = {x, y};
    return kCmdOk;
}

int SinglePurposeMode::OnRButtonDown(unsigned keyFlags, int, int)
{
    keyFlags_ = keyFlags;
    return kCmdOk;
}

int SinglePurposeMode::OnRButtonUp(unsigned, int, int)
{
    return kCmdOk;
}

int SinglePurposeMode::OnKeyDown(unsigned, unsigned)
{
    return kCmdOk;
}

int SinglePurposeMode::OnKeyUp(unsigned, unsigned)
{
    return kCmdOk;
}

bool SinglePurposeMode::SetDragState(bool drag)
{
    // The outline is erased before the base class takes the new state, while dragging_ still tells
    // that a drag was under way.
    if (!drag && dragging_)
        EraseDragOutline();
    return CFLAbstractMode::SetDragState(drag);
}
