/*
 * Answers for the operations a mode does not support, and carries the two mechanisms the modes
 * share: running a command with its undo record, and editing text in place. BeginTextEdit stores
 * the edited tracker and the editor's opening rectangle; EndTextEdit compares against both and
 * passes the result to CommitTextEdit or to a delete command. The page changes made here go
 * through RunAndRecord, so a change is either on the undo history or taken back. A null
 * editedText_ means that the edit is for a new frame.
 */
#include "model/modes/CFLAbstractMode.h"

#include "common/CFLString.h"
#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CFLCmdAddItem.h"
#include "model/commands/CFLCmdChgTextString.h"
#include "model/commands/CFLCmdDeleteItem.h"
#include "model/commands/CommandBoundary.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <cstdlib>
#include <string>
#include <vector>

CFLAbstractMode::CFLAbstractMode(CFLJobController* controller)
    : controller_(controller)
{
}

CFLAbstractMode::~CFLAbstractMode() = default;

int CFLAbstractMode::OnLButtonDblClk(unsigned, int, int)
{
    return kCmdUnchanged;
}

// Answers true even for a null `out`, which is then simply not written.
bool CFLAbstractMode::GetDragState(bool* out) const
{
    if (out)
        *out = dragging_;
    return true;
}

bool CFLAbstractMode::IsDragging() const
{
    return dragging_;
}

// The operations returning short answer 0 when unsupported, whereas those returning int use a kCmd
// code.
short CFLAbstractMode::DeleteSelection()
{
    return 0;
}

short CFLAbstractMode::ChangeZOrder(int)
{
    return 0;
}

short CFLAbstractMode::GroupSelection()
{
    return 0;
}

short CFLAbstractMode::UngroupSelection()
{
    return 0;
}

short CFLAbstractMode::ArrangePosition(int)
{
    return 0;
}

short CFLAbstractMode::ArrangeSize(int)
{
    return 0;
}

int CFLAbstractMode::RotateFlip(float, int, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetPositionSize(const FlRect&, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetFillStroke(const FillAttr&, const StrokeAttr&, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetShadow(const ShadowAttr&, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetTextStyle(const TextAttr&, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetTransparency(int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetPhotoIndicate(int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::ExchangePhotos()
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::RotatePhoto()
{
    return kCmdNotApplicable;
}

CFLAbstractTracker* CFLAbstractMode::GetPrimaryTracker()
{
    return nullptr;
}

// The code depends on the request: associating is refused, while dissociating reports that nothing
// was associated.
int CFLAbstractMode::AssociateLayoutFrame(bool associate)
{
    return associate ? kCmdAssociationRefused : kCmdNotAssociated;
}

bool CFLAbstractMode::SetDragState(bool drag)
{
    dragging_ = drag;
    return true;
}

int CFLAbstractMode::SelectAll()
{
    return kCmdSelectAllUnsupported;
}

int CFLAbstractMode::RetouchBrightnessContrast()
{
    return kCmdMissing;
}

int CFLAbstractMode::RetouchCropCut()
{
    return kCmdMissing;
}

int CFLAbstractMode::RetouchSepiaMono()
{
    return kCmdMissing;
}

int CFLAbstractMode::RetouchSoftEdge()
{
    return kCmdMissing;
}

int CFLAbstractMode::RetouchTranslateColor()
{
    return kCmdMissing;
}

// Every Execute failure is folded into kCmdNotApplicable here; the text and add-item paths call
// RunAndRecord with kCmdOk instead, to keep the command's own code.
int CFLAbstractMode::ExecuteAndRecord(std::unique_ptr<CFLAbstractCommand> command)
{
    return RunAndRecord(std::move(command), kCmdNotApplicable);
}

// kCmdOk can serve as the marker for "return the command's own answer" because a failing Execute
// never answers kCmdOk itself.
int CFLAbstractMode::RunAndRecord(std::unique_ptr<CFLAbstractCommand> command, int executeFailure)
{
    if (!command || !controller_)
        return kCmdMissing;
    // Declared outside the callbacks because the second one reads it to tell TakeBack whether
    // there is an executed change to undo.
    bool ran = false;
    return AtCommandBoundary(
        [&]() -> int {
            controller_->BindCommand(*command);
            if (const int executed = command->Execute(); executed != kCmdOk)
                return executeFailure == kCmdOk ? executed : executeFailure;
            // Set only after Execute has succeeded and before AddCommand, so a failure while
            // recording still undoes the change. On a refused recording it is cleared before
            // TakeBack, so that the second callback would not ask for the same undo twice.
            ran = true;
            const int recorded = controller_->AddCommand(command);
            if (recorded != kCmdOk) {
                // A change nobody can undo must not stay on the page.
                ran = false;
                TakeBack(command, true);
            }
            return recorded;
        },
        [&] { TakeBack(command, ran); });
}

int CFLAbstractMode::BeginTextEdit(CFLAbstractTracker* tracker, const FlRect& rect)
{
    CFLAbstractViewProxy* proxy = controller_ ? controller_->GetViewProxy() : nullptr;
    if (!proxy)
        return kCmdMissing;
    FlRect editorRect = rect;
    // A rectangle from 500 to 500 starts an auto-sizing frame; one from 500 to 2000 keeps its
    // width.
    bool autoSize = rect.right == rect.left;
    std::string initial;
    if (tracker && tracker->IsCaptionText())
        return kCmdCaptionText;
    // Another kind of item is not edited: the tracker is dropped and a new frame begins in `rect`,
    // with auto-size off even when `rect` has no width.
    if (tracker && tracker->GetItemKind() != kItemText) {
        tracker = nullptr;
        autoSize = false;
    }
    // A text that cannot be read returns before editedText_ or the editor is touched.
    if (tracker) {
        CFLString* text = nullptr;
        if (tracker->GetText(&text) != kCmdOk || !text || !text->ToMultiByte(&initial))
            return kCmdMissing;
        tracker->GetRect(&editorRect);
        autoSize = tracker->IsAutoSize();
    }
    editedText_ = tracker;
    // A new frame takes an item's defaults: the editor shows them until the
    // frame exists.
    CFLAbstractItem* item = nullptr;
    if (tracker)
        tracker->GetItem(&item);
    CFLItemText fresh(controller_->GetTrackerContext());
    // The cast relies on the kind test above, which lets only kItemText trackers through. `fresh`
    // lives only until this method returns.
    proxy->SetTextEditorFont(item ? static_cast<CFLItemText*>(item) : &fresh);
    proxy->MoveTextEditor(editorRect);
    // The editor fits itself to the text as it takes it, by this edit's
    // auto-size flag.
    proxy->SetTextEditorAutoSize(autoSize);
    proxy->SetTextEditorText(initial);
    // Must follow SetTextEditorText, which can resize the editor. Read any sooner, an untouched
    // edit could look moved to EndTextEdit.
    proxy->GetTextEditorRect(&editorOpened_);
    proxy->ShowTextEditor(true);
    return kCmdOk;
}

int CFLAbstractMode::EndTextEdit()
{
    CFLAbstractViewProxy* proxy = controller_ ? controller_->GetViewProxy() : nullptr;
    if (!proxy)
        return kCmdMissing;
    if (!proxy->IsTextEditorVisible())
        return kCmdOk;
    FlRect editorRect;
    proxy->GetTextEditorRect(&editorRect);
    const bool autoSize = proxy->GetTextEditorAutoSize();
    FlRect frameRect;
    if (editedText_)
        editedText_->GetRect(&frameRect);
    proxy->ShowTextEditor(false);
    std::string text;
    const int read = proxy->GetTextEditorText(&text);

    // The editor is closed from here on: whatever happens, it neither keeps
    // the text nor the frame it was opened on.
    CFLAbstractTracker* frame = editedText_;
    // The destructor runs on every return below, after the returned expression has been evaluated.
    // CommitTextEdit therefore still finds editedText_ set; clearing it earlier would turn a
    // changed text into a new frame.
    struct CloseEditor {
        CFLAbstractMode* mode;
        CFLAbstractViewProxy* proxy;
        ~CloseEditor()
        {
            mode->editedText_ = nullptr;
            proxy->SetTextEditorText(std::string());
        }
    } close{this, proxy};

    if (read != kCmdOk && read != kCmdUnchanged)
        return read;
    // An unchanged text in a moved or resized editor goes on, so that the frame's new rectangle is
    // recorded.
    if (read == kCmdUnchanged && frame && editorRect == editorOpened_)
        return kCmdUnchanged;
    if (!text.empty())
        return CommitTextEdit(text.c_str(), autoSize, frame ? KeptFrameSides(editorRect, frameRect) : editorRect);
    // A new edit that ends empty has nothing to add or delete, and counts as success.
    if (!frame)
        return kCmdOk;
    // An emptied text takes its frame off the page, as one undoable step.
    controller_->DeselectAll();
    frame->Select(true);
    return RunAndRecord(std::make_unique<CFLCmdDeleteItem>(std::vector<CFLAbstractTracker*>{frame}), kCmdOk);
}

FlRect CFLAbstractMode::KeptFrameSides(const FlRect& editorRect, const FlRect& frameRect) const
{
    // The editor's rectangle comes back through the screen's pixels: a side
    // the edit left where it was opened keeps the frame's own place, so a
    // text edited again keeps its frame's width, and its height unless the
    // text now needs more.
    FlRect kept = editorRect;
    // Each side is decided alone. With a frame from 1000 to 3000 whose editor opened at 1003 to
    // 2998 and ended at 1003 to 3500, the result runs from 1000 to 3500.
    if (editorRect.left == editorOpened_.left)
        kept.left = frameRect.left;
    if (editorRect.right == editorOpened_.right)
        kept.right = frameRect.right;
    if (editorRect.top == editorOpened_.top)
        kept.top = frameRect.top;
    if (editorRect.bottom == editorOpened_.bottom)
        kept.bottom = frameRect.bottom;
    return kept;
}

int CFLAbstractMode::CommitTextEdit(const char* text, bool autoSize, const FlRect& editorRect)
{
    CFLAbstractViewProxy* proxy = controller_ ? controller_->GetViewProxy() : nullptr;
    if (!text || !proxy)
        return kCmdMissing;
    auto string = std::make_unique<CFLString>(text);
    // An existing frame is not held to the minimum width below.
    if (editedText_)
        return RunAndRecord(std::make_unique<CFLCmdChgTextString>(editedText_, string, editorRect, autoSize), kCmdOk);

    // Narrower than this, a new frame could not show its text.
    constexpr int kMinNewFrameWidth = 750;
    // The absolute value admits a rectangle whose sides are reversed: from 1000 to 250 is 750 wide
    // and passes, from 1000 to 300 is 700 and does not. The empty test has to stand here, since
    // SetText later moves the string away.
    if (std::abs(editorRect.right - editorRect.left) < kMinNewFrameWidth || string->IsEmpty())
        return kCmdMissing;
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!services)
        return kCmdMissing;
    std::unique_ptr<CFLAbstractTracker> frame = services->NewTextFrameTracker(editorRect);
    if (!frame)
        return kCmdOutOfMemory;
    frame->SetContext(controller_->GetTrackerContext());
    auto item = std::make_unique<CFLItemText>(controller_->GetTrackerContext());
    item->SetText(string);
    frame->SetItem(std::move(item));
    frame->SetAutoSize(autoSize);
    return AddNewItem(std::move(frame));
}

int CFLAbstractMode::AddNewItem(std::unique_ptr<CFLAbstractTracker> tracker)
{
    // The new item works in the context of the controller's page from the
    // start: its handles are placed for that page's view.
    if (tracker && controller_)
        tracker->SetContext(controller_->GetTrackerContext());
    // Ownership passes to the command through this list, so `tracker` is empty after the push.
    CFLCmdAddItem::OwnedTrackers trackers;
    trackers.push_back(std::move(tracker));
    return RunAndRecord(std::make_unique<CFLCmdAddItem>(std::move(trackers), true), kCmdOk);
}
