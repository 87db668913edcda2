/*
 * Runs a dialog between two recordings of the targets' adjustment values and replays those
 * recordings for undo and redo. Subclasses supply the record type, the dialog and the test for
 * supported trackers. Restore serves both directions: it applies one recording and uses the other
 * to back out.
 */
#include "model/commands/CFLCmdRetouch.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/RebuildFlags.h"

#include <algorithm>

CFLCmdRetouch::CFLCmdRetouch(const std::vector<CFLAbstractTracker*>* trackers, bool rebuildShadows)
    : CFLAbstractCommand(trackers), rebuildShadows_(rebuildShadows)
{
}

int CFLCmdRetouch::Execute()
{
    StoreBeforeInfos();
    if (RunRetouchDialog() != 1)
        return kCmdNotApplicable;
    StoreAfterInfos();
    // Both recordings exist by now, so Undo can take back what the dialog applied.
    if (AddInvalidRects(CollectTargetRects()) != kCmdOk) {
        Undo();
        return kCmdNotApplicable;
    }
    RebuildPictures(targets_);
    return kCmdOk;
}

int CFLCmdRetouch::Undo() { return Restore(beforeInfos_, afterInfos_, kCmdCannotUndo); }

int CFLCmdRetouch::Redo() { return Restore(afterInfos_, beforeInfos_, kCmdCannotRedo); }

bool CFLCmdRetouch::StoreBeforeInfos() { return StoreInfos(&beforeInfos_); }

bool CFLCmdRetouch::StoreAfterInfos() { return StoreInfos(&afterInfos_); }

bool CFLCmdRetouch::StoreInfos(Infos* out) const
{
    if (targets_.empty())
        return false;
    out->clear();
    for (CFLAbstractTracker* tracker : targets_) {
        // A tracker without a record is skipped, so the list may be shorter than targets_; Restore
        // therefore matches records by tracker, not by position.
        if (std::unique_ptr<CFLInfoRetouch> info = CreateRetouchInfo(tracker))
            out->push_back(std::move(info));
    }
    return true;
}

int CFLCmdRetouch::Restore(const Infos& wanted, const Infos& fallback, int failure)
{
    std::vector<CFLAbstractTracker*> touched;
    for (const std::unique_ptr<CFLInfoRetouch>& info : wanted) {
        // Noted before the attempt, so that a refusing tracker is also put back. With A, B and C,
        // a refusal by B restores A and B from the fallback and never touches C.
        touched.push_back(info->GetTracker());
        if (info->Restore())
            continue;
        // The history keeps the command where it is: the targets already
        // changed, the refusing one included, go back to the other record.
        for (const std::unique_ptr<CFLInfoRetouch>& other : fallback) {
            if (std::find(touched.begin(), touched.end(), other->GetTracker()) != touched.end())
                other->Restore();
        }
        RebuildPictures(touched);
        return failure;
    }
    RebuildPictures(touched);
    return kCmdOk;
}

void CFLCmdRetouch::RebuildPictures(const std::vector<CFLAbstractTracker*>& trackers) const
{
    for (CFLAbstractTracker* tracker : trackers) {
        // The image comes before the shadow, which is rebuilt only for commands that ask for it
        // and trackers that have a drop shadow.
        tracker->RebuildImage(kLoadForScreen, nullptr, kRebuildAll);
        ShadowAttr shadow;
        if (rebuildShadows_ && tracker->GetShadow(&shadow, nullptr) == 1 && shadow.dropShadow)
            tracker->RebuildShadow();
    }
}

// Relies on the pure virtual SupportsTracker, so it cannot run in this class's constructor. The
// null test comes first because overrides may dereference the tracker.
bool CFLCmdRetouch::RemoveUnsupportedTargets()
{
    std::erase_if(targets_, [this](const CFLAbstractTracker* tracker) { return !tracker || !SupportsTracker(tracker); });
    return true;
}

CFLAbstractViewProxy* CFLCmdRetouch::DialogView() const { return ViewProxy(); }
