/*
 * Carries items between the current page and the clipboard, and duplicates the selection without
 * the clipboard. Copy hands over the selected trackers and Cut follows it with a delete command.
 * Paste and Duplicate each build a list of new trackers that they own until ItemEditRecorder adds
 * the whole list as one step. The work runs inside AtCommandBoundary, so that running out of
 * memory becomes an answer instead of an exception leaving the controller.
 */
#include "model/CFLJobController.h"

#include "model/CFLClipboard.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/ItemEditRecorder.h"
#include "model/PageItemEdits.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

namespace {

// How far a duplicate lands from its original, in x and y.
constexpr int kDuplicateOffset = 500;

// The trackers a duplicate of the selection is made of: layout frames and
// trackers without item are not duplicated, and a caption comes with its
// photo frame.
ItemArray DuplicateSources(const ItemArray& selected)
{
    ItemArray sources;
    for (CFLAbstractTracker* tracker : selected) {
        const int kind = tracker->GetItemKind();
        if (kind == -1 || kind == kItemLayoutFrame)
            continue;
        // The whole selection is passed along because the tracker to clone can depend on what else
        // is selected. A null answer adds nothing.
        if (CFLAbstractTracker* source = CFLClipboard::CopySource(tracker, selected))
            sources.push_back(source);
    }
    return sources;
}

}  // namespace

int CFLJobController::Copy()
{
    return AtCommandBoundary([&]() -> int {
        if (!clipboard_)
            return kCmdMissing;
        ItemArray selected;
        if (CFLPage* page = GetCurrentPage()) {
            page->GetSelectedItems(&selected);
            // The z indexes let the pasted copies be sorted back into
            // drawing order.
            page->NumberItems();
        }
        // An empty list is handed over too, with no page or no selection, and the answer is still
        // kCmdOk. So kCmdOk does not prove that anything new was copied.
        clipboard_->SetItems(std::move(selected));
        return kCmdOk;
    });
}

int CFLJobController::Cut()
{
    Copy();
    CFLPage* page = GetCurrentPage();
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!page || !services)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        ItemArray selected;
        page->GetSelectedItems(&selected);
        std::unique_ptr<CFLAbstractCommand> command = services->NewDeleteItemCommand(selected);
        // A null command from the factory is answered as out of memory. Otherwise ownership moves
        // into ExecuteAndRecord, which both runs the command and records it through this
        // controller.
        return command ? PageItemEdits::ExecuteAndRecord(*this, std::move(command), true) : kCmdOutOfMemory;
    });
}

int CFLJobController::Paste()
{
    // The clipboard goes to the recorder along with the trackers because AddCommand clears the
    // paste offset for ordinary edits, and a paste has to keep it to land further along next time.
    return AtCommandBoundary([&]() -> int {
        CFLClipboard* clipboard = clipboard_;
        CFLPage* page = GetCurrentPage();
        CFLPageEditServices* services = CFLPageEditServices::Get();
        if (!clipboard || !page || !services)
            return kCmdMissing;
        std::vector<std::unique_ptr<CFLAbstractTracker>> pasted;
        clipboard->GetPasteTrackers(&pasted, viewProxy_);
        // Copied together with their layout frame, members stay with the
        // pasted frame; copied alone, they join the page's one.
        return ItemEditRecorder(*this, *page, *services)
            .AddAsOneStep(std::move(pasted), !clipboard->HasLayoutFrame(), clipboard);
    });
}

int CFLJobController::Duplicate()
{
    CFLPage* page = GetCurrentPage();
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!page || !services)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        ItemArray selected;
        page->GetSelectedItems(&selected);
        const ItemArray sources = DuplicateSources(selected);
        std::vector<std::unique_ptr<CFLAbstractTracker>> clones;
        // Each source yields at most two entries, its clone and a caption, so three sources need
        // room for six and the pushes below never reallocate.
        clones.reserve(2 * sources.size());
        for (CFLAbstractTracker* source : sources) {
            std::unique_ptr<CFLAbstractTracker> clone = source->Clone(1);
            // Nothing has reached the page yet, so leaving here only frees the clones made so far.
            if (!clone)
                return kCmdOutOfMemory;
            // Has to happen before the clone is moved into the list. The caption gets no offset of
            // its own: a second one would put it 1000 units away while its frame moved 500.
            std::unique_ptr<CFLAbstractTracker> caption = CFLAbstractTracker::TakeLinkedClone(*clone);
            // The frame moves its caption along.
            clone->Offset(kDuplicateOffset, kDuplicateOffset);
            clones.push_back(std::move(clone));
            if (caption)
                clones.push_back(std::move(caption));
        }
        // The flag is what Paste works out as "no layout frame among the items". It is fixed to
        // true here because DuplicateSources drops layout frames. The null says that no clipboard
        // takes part.
        return ItemEditRecorder(*this, *page, *services).AddAsOneStep(std::move(clones), true, nullptr);
    });
}

int CFLJobController::ClearClipboard()
{
    return AtCommandBoundary([this]() -> int {
        return clipboard_ && clipboard_->Clear() ? kCmdOk : kCmdMissing;
    });
}

int CFLJobController::GetClipboardState(bool* hasLayoutFrame)
{
    return AtCommandBoundary([&]() -> int {
        // On this answer `*hasLayoutFrame` keeps its old value, so the caller must test the code
        // before reading it.
        if (!clipboard_ || !hasLayoutFrame)
            return kCmdMissing;
        *hasLayoutFrame = clipboard_->HasLayoutFrame();
        return kCmdOk;
    });
}

bool CFLJobController::CanPaste()
{
    return AtCommandBoundary([this]() -> bool {
        // Asks with the same view adapter that Paste uses. The current page is not looked at, so
        // Paste can still answer kCmdMissing after a true.
        return clipboard_ && clipboard_->CanPaste(viewProxy_);
    });
}
