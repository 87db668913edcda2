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
    : CFLAbstractMode(controller), outline_(kFrameOutlineShape)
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
    textEditing_ = false;
    if (!IsPointOnPage(*controller_, x, y))
        return kCmdNotDragging;
    ItemArray under;
    if (controller_->GetItemsAt(x, y, &under) == kCmdOk) {
        // The front-most text, even where a picture lies over it.
        for (auto it = under.rbegin(); it != under.rend(); ++it) {
            if (*it && (*it)->GetItemKind() == kItemText) {
                const int opened = BeginTextEdit(*it, FlRect{});
                textEditing_ = opened == kCmdOk;
                return opened;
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
    if (!controller_)
        return kCmdMissing;
    controller_->SetCursorKind(CursorOverPage(*controller_, x, y, kCursorTextBar), false);
    if (!dragging_)
        return kCmdOk;
    dragging_ = false;
    // The editor covers the frame; no outline may stay behind it.
    outline_.Erase(controller_);
    if (!controller_->GetViewProxy())
        return kCmdMissing;
    return BeginTextEdit(nullptr, SpannedRect(dragStart_, {x, y}));
}

int CFLModeText::OnRButtonDown(unsigned, int, int)
{
    return kCmdOk;
}

int CFLModeText::OnRButtonUp(unsigned, int, int)
{
    return kCmdOk;
}

int CFLModeText::OnMouseMove(unsigned keyFlags, int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    controller_->SetCursorKind(CursorOverPage(*controller_, x, y, kCursorTextBar), false);
    dragCurrent_ = {x, y};
    keyFlags_ = keyFlags;
    return kCmdOk;
}

int CFLModeText::OnKeyDown(unsigned, unsigned)
{
    return kCmdOk;
}

int CFLModeText::OnKeyUp(unsigned, unsigned)
{
    return kCmdOk;
}
