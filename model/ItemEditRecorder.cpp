#include "model/ItemEditRecorder.h"

#include "model/CFLClipboard.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/ItemArray.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerImageUse.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Locks the clipboard while a paste records its set; nothing without one.
class ClipboardLock {
public:
    explicit ClipboardLock(CFLClipboard* clipboard) : clipboard_(clipboard)
    {
        if (clipboard_)
            clipboard_->SetLocked(true);
    }
    ~ClipboardLock()
    {
        if (clipboard_)
            clipboard_->SetLocked(false);
    }
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;

private:
    CFLClipboard* clipboard_;
};

}  // namespace

ItemEditRecorder::ItemEditRecorder(CFLJobController& controller, CFLPage& page, CFLPageEditServices& services)
    : controller_(controller)
    , page_(page)
    , services_(services)
{
}

int ItemEditRecorder::AddAsOneStep(std::vector<std::unique_ptr<CFLAbstractTracker>> trackers, bool tieAssociated,
                                   CFLClipboard* clipboard)
{
    std::erase(trackers, nullptr);
    if (trackers.empty())
        return kCmdOk;
    // The set lives out here, so that running out of memory can take back
    // what it did.
    std::unique_ptr<CFLAbstractCommand> set;
    bool ran = false;
    return AtCommandBoundary(
        [&]() -> int {
            ItemArray added;
            added.reserve(trackers.size());
            // Copies keep their originals' context; frames made of the
            // system clipboard's text may come without one.
            for (const std::unique_ptr<CFLAbstractTracker>& tracker : trackers) {
                tracker->SetContext(controller_.GetTrackerContext());
                added.push_back(tracker.get());
            }
            ItemArray associated;
            if (tieAssociated)
                std::copy_if(added.begin(), added.end(), std::back_inserter(associated),
                             [](const CFLAbstractTracker* tracker) { return tracker->IsAssociated(); });

            set = services_.NewCommandSet();
            if (!set)
                return kCmdOutOfMemory;
            // From here the commands own the trackers: freeing a command that
            // did not run frees them.
            std::unique_ptr<CFLAbstractCommand> add = services_.NewAddItemCommand(std::move(trackers), false);
            if (!add)
                return kCmdOutOfMemory;
            std::unique_ptr<CFLAbstractCommand> associate;
            CFLAbstractTracker* layoutFrame = nullptr;
            if (!associated.empty() && page_.GetLayoutFrame(&layoutFrame) == kCmdOk) {
                associate = services_.NewAssociateLayoutFrameCommand(associated, layoutFrame, true);
                if (!associate)
                    return kCmdOutOfMemory;
            } else {
                for (CFLAbstractTracker* tracker : associated)
                    tracker->ClearLayoutFrame();
            }
            if (!services_.AddToCommandSet(set.get(), add)
                || (associate && !services_.AddToCommandSet(set.get(), associate)))
                return kCmdOutOfMemory;

            controller_.DeselectAll();
            // Counted only now that nothing is left to fail before the set
            // runs: undoing the addition releases these uses again.
            ChangeImageUses(added, true);
            ran = true;
            controller_.BindCommand(*set);
            int result = set->Execute();
            if (result == kCmdOk)
                result = page_.CountItems(kItemPhoto, nullptr);
            if (result == kCmdOk) {
                const ClipboardLock lock(clipboard);
                result = controller_.AddCommand(set);
            }
            if (result != kCmdOk) {
                ran = false;
                TakeBack(set, true);
                return result;
            }
            if (clipboard)
                clipboard->SetPasteOffset(true);
            return kCmdOk;
        },
        [&] { TakeBack(set, ran); });
}
