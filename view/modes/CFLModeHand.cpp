/*
 * Scrolls the view with the pointer. Button down stores the pointer's screen position and the
 * scroll position, and each drag step scrolls from that stored pair, so a press must come before
 * any drag. Without a view adapter the press fails before a drag begins.
 */
#include "view/modes/CFLModeHand.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "view/modes/ModeCursors.h"

CFLModeHand::CFLModeHand(CFLJobController* controller)
    : SinglePurposeMode(controller)
{
}

int CFLModeHand::OnLButtonDown(unsigned, int x, int y)
{
    CFLAbstractViewProxy* proxy = controller_ ? controller_->GetViewProxy() : nullptr;
    if (!proxy || !proxy->GetCursorScreenPos(&pointerAtGrab_))
        return kCmdMissing;
    proxy->GetScrollPosition(&scrollAtGrab_);
    dragging_ = true;
    dragStart_ = dragCurrent_ = {x, y};
    controller_->SetCursorKind(kCursorHandClosed, true);
    return kCmdOk;
}

int CFLModeHand::OnDrag(unsigned keyFlags, const CFLPoint&, const CFLPoint& current)
{
    CFLAbstractViewProxy* proxy = controller_ ? controller_->GetViewProxy() : nullptr;
    FlPoint pointer;
    if (!proxy || !proxy->GetCursorScreenPos(&pointer))
        return kCmdMissing;
    controller_->SetCursorKind(kCursorHandClosed, true);
    dragCurrent_ = current;
    keyFlags_ = keyFlags;
    // Grab point minus present point, the total since the press and not since the last step, so
    // skipped or repeated steps add no error. Grabbed at x 500 and now at 480 gives 20.
    const FlPoint movement{pointerAtGrab_.x - pointer.x, pointerAtGrab_.y - pointer.y};
    proxy->ScrollBy(scrollAtGrab_, &movement);
    return kCmdOk;
}

int CFLModeHand::OnLButtonUp(unsigned, int, int)
{
    dragging_ = false;
    if (controller_)
        controller_->SetCursorKind(kCursorHandOpen, false);
    return kCmdOk;
}

int CFLModeHand::OnMouseMove(unsigned keyFlags, int x, int y)
{
    if (controller_)
        controller_->SetCursorKind(kCursorHandOpen, false);
    dragCurrent_ = {x, y};
    keyFlags_ = keyFlags;
    return kCmdOk;
}
