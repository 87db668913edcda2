/*
 * Gives each target a flip word merged from its own and the new one, and can put the old words
 * back. Execute reads all the old words first, then sets plain trackers directly and mirrors
 * layout frames through LayoutFrameMembers between two snapshots. Undo and Redo both run through
 * PutWord, one with the old word and beforeInfos_, the other with the merged word and afterInfos_.
 */
#include "model/commands/CFLCmdChgPrmFlip.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/commands/RecordedAttributes.h"
#include "model/records/AttrChangeMask.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerType.h"

namespace {

bool IsLayoutFrame(const CFLAbstractTracker* tracker) { return tracker->GetTypeCode() == kTrackerLayoutFrame; }

}  // namespace

CFLCmdChgPrmFlip::CFLCmdChgPrmFlip(const std::vector<CFLAbstractTracker*>* trackers, int flipWord, int changeMask)
    : CFLAbstractCommand(trackers), newFlip_(flipWord), changeMask_(changeMask)
{
    // Asked before the filter below, so that a layout frame counts here even if the filter drops
    // it.
    const bool hasLayoutFrame = HasLayoutFrame(targets_);
    KeepTargetsWithAttribute(&targets_, kAttrFlip);
    if (hasLayoutFrame)
        std::erase_if(targets_, [](const CFLAbstractTracker* tracker) { return tracker->IsAssociated(); });
}

int CFLCmdChgPrmFlip::NewWord(int current) const
{
    // For example, with only kChgFlipHorizontal in the mask, a current word of 0x0100 and a new
    // one of 0x0001 give high 0x0100 and low 0x0001, together 0x0101. Bits above the low 16 are
    // dropped.
    const int high = (changeMask_ & kChgFlipVertical) ? newFlip_ : current;
    const int low = (changeMask_ & kChgFlipHorizontal) ? newFlip_ : current;
    return (high & 0xFF00) | (low & 0xFF);
}

int CFLCmdChgPrmFlip::Execute()
{
    if (changeMask_ == 0)
        return kCmdNotApplicable;
    oldValues_.clear();
    // All words are read before the first SetFlip, so a target that cannot answer ends the command
    // with nothing mirrored.
    for (CFLAbstractTracker* tracker : targets_) {
        int flip = 0;
        if (tracker->GetFlip(&flip) != 1)
            return kCmdNotApplicable;
        oldValues_.push_back({tracker, flip});
    }
    bool failed = false;
    const CFLAbstractTracker* skippedFrame = nullptr;
    for (const OldValue& old : oldValues_) {
        const int word = NewWord(old.flip);
        if (!IsLayoutFrame(old.tracker)) {
            // A refusal only sets the flag; the loop goes on, and Undo is called once after it.
            if (old.tracker->SetFlip(word) == 0)
                failed = true;
            old.tracker->UpdateHandles();
            continue;
        }
        std::vector<RedrawArea> areas;
        if (old.tracker->GetInvalidRects(&areas))
            AddInvalidRects(areas);
        // This snapshot must come before ApplyFlip, which changes the geometry; taken later, it
        // would already hold the mirrored one.
        infosTaken_ = StoreTargetSnapshots(targets_, &beforeInfos_);
        LayoutFrameMembers* frame = LayoutFrameMembers::Of(old.tracker);
        // A frame that cannot be mirrored (turned askew, no page size) stays as it is.
        if (!infosTaken_ || !frame || !frame->ApplyFlip(word)) {
            beforeInfos_.DeleteAll();
            infosTaken_ = false;
            skippedFrame = old.tracker;
            continue;
        }
        if (!StoreTargetSnapshots(targets_, &afterInfos_))
            failed = true;
        old.tracker->UpdateHandles();
    }
    // Undo and redo leave alone a frame the command did not mirror.
    std::erase_if(oldValues_, [skippedFrame](const OldValue& old) { return old.tracker == skippedFrame; });
    AddInvalidRects(CollectTargetRects());
    if (failed) {
        Undo();
        return kCmdNotApplicable;
    }
    return kCmdOk;
}

bool CFLCmdChgPrmFlip::PutWord(const OldValue& record, int word, CFLInfoSet& infos)
{
    if (IsLayoutFrame(record.tracker) && infosTaken_ && !RestoreSnapshots(infos))
        return true;
    const bool accepted = record.tracker->SetFlip(word) != 0;
    record.tracker->UpdateHandles();
    return accepted;
}

int CFLCmdChgPrmFlip::Undo()
{
    for (const OldValue& old : oldValues_) {
        if (!PutWord(old, old.flip, beforeInfos_))
            return kCmdCannotUndo;
    }
    return kCmdOk;
}

int CFLCmdChgPrmFlip::Redo()
{
    for (const OldValue& old : oldValues_) {
        if (!PutWord(old, NewWord(old.flip), afterInfos_))
            return kCmdCannotRedo;
    }
    return kCmdOk;
}
