#include "view/modes/CFLModeText.h"

#include "model/CFLJobController.h"
#include "model/ItemArray.h"
#include "model/commands/CommandBoundary.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "view/modes/ModeCursors.h"
#include "view/modes/ModeGeometry.h"

namespace {

// The feedback's plain rectangle: the text frame, whatever it holds later.
constexpr int kFrameOutlineShape = kItemText;

}  // namespace

CFLModeText::CFLModeText(CFLJobController* controller)
    : SinglePurposeMode(controller), outline_(kFrameOutlineShape)
{
}

CFLModeText::~CFLModeText()
{
    // Switching modes or closing the program must not lose typed text; a
    // destructor cannot report running out of memory, so that stops here.
    AtCommandBoundary([this] { return EndTextEdit(); });
}

int CFLModeText::OnLButtonDown(unsigned, int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    EndTextEdit();
    if (!IsPointOnPage(*controller_, x, y))
        return kCmdNotDragging;
    ItemArray under;
    if (controller_->GetItemsAt(x, y, &under) == kCmdOk) {
        // The front-most text, even where a picture lies over it.
        for (auto it = under.rbegin(); it != under.rend(); ++it) {
            if (*it && (*it)->GetItemKind() == kItemText) {
                return BeginTextEdit(*it, FlRect{});
            }
        }
    }
    controller_->SetCursorKind(kCursorShapeCross, true);
    dragging_ = true;
    dragStart_ = dragCurrent_ = {x, y};
    return kCmdOk;
}

int CFLModeText::OnDrag(unsigned, const CFLPoint& start, const CFLPoint& current)
{
    if (!controller_)
        return kCmdMissing;
    const FlRect rect = SpannedRect(start, current);
    if (!controller_->IsAcceptableRect(&rect))
        return kCmdNotDragging;
    outline_.Show(controller_, rect);
    dragCurrent_ = current;
    return kCmdOk;
}

int CFLModeText::OnLButtonUp(unsigned, int x, int y)
{
    if (ChoosePageCursor(x, y, kCursorTextBar) != kCmdOk)
        return kCmdMissing;
    if (!dragging_)
        return kCmdOk;
    dragging_ = false;
    // The editor covers the frame; no outline may stay behind it.
    outline_.Erase(controller_);
    if (!controller_->GetViewProxy())
        return kCmdMissing;
    return BeginTextEdit(nullptr, SpannedRect(dragStart_, {x, y}));
}

int CFLModeText::OnMouseMove(unsigned keyFlags, int x, int y)
{
    if (ChoosePageCursor(x, y, kCursorTextBar) != kCmdOk)
        return kCmdMissing;
    dragCurrent_ = {x, y};
    keyFlags_ = keyFlags;
    return kCmdOk;
}

void CFLModeText::EraseDragOutline()
{
    outline_.Erase(controller_);
}
