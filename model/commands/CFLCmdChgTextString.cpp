/*
 * Replaces the text, rectangle and auto-size flag of one text frame and can swap the old set back
 * in. The rectangle and flag to return to are read in the constructor, the old text only in
 * Execute. All three directions go through Put, which hands the frame a copy so that the command
 * keeps its own texts for the next undo or redo.
 */
#include "model/commands/CFLCmdChgTextString.h"

#include "model/CmdResult.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <utility>

CFLCmdChgTextString::CFLCmdChgTextString(CFLAbstractTracker*& tracker, std::unique_ptr<CFLString>& text,
                                         const FlRect& newRect, bool newAutoSize)
    : newText_(std::move(text)), newRect_(newRect), newAutoSize_(newAutoSize)
{
    // A null tracker leaves targets_ empty, which Execute answers with kCmdNotApplicable.
    if (tracker) {
        targets_.push_back(tracker);
        tracker->GetRect(&oldRect_);
        oldAutoSize_ = tracker->IsAutoSize();
    }
    tracker = nullptr;
}

int CFLCmdChgTextString::Execute()
{
    if (targets_.empty() || !newText_)
        return kCmdNotApplicable;
    CFLAbstractTracker* frame = targets_.front();
    CFLString* current = nullptr;
    if (frame->GetText(&current) != kCmdOk)
        return kCmdNotApplicable;
    // A frame that never had a text gets an empty one back.
    oldText_ = current ? std::make_unique<CFLString>(*current) : std::make_unique<CFLString>();
    AddInvalidRects(CollectTargetRects());
    const int result = Put(*newText_, newRect_, newAutoSize_, kCmdNotApplicable);
    // Collected a second time because the frame may now cover another area than before.
    if (result == kCmdOk)
        AddInvalidRects(CollectTargetRects());
    return result;
}

int CFLCmdChgTextString::Undo()
{
    // oldText_ is null until Execute has read the frame's text.
    if (targets_.empty() || !oldText_)
        return kCmdCannotUndo;
    return Put(*oldText_, oldRect_, oldAutoSize_, kCmdCannotUndo);
}

int CFLCmdChgTextString::Redo()
{
    if (targets_.empty())
        return kCmdCannotRedo;
    return Put(*newText_, newRect_, newAutoSize_, kCmdCannotRedo);
}

int CFLCmdChgTextString::Put(const CFLString& text, const FlRect& rect, bool autoSize, int failure)
{
    CFLAbstractTracker* frame = targets_.front();
    auto copy = std::make_unique<CFLString>(text);
    // The text goes first, as it is the one step whose refusal is reported; the rectangle and flag
    // are then still untouched.
    if (frame->SetText(copy) != kCmdOk)
        return failure;
    frame->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    frame->SetAutoSize(autoSize);
    return kCmdOk;
}
