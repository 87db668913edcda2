/*
 * Switches photo frames to another placement of their photo and remakes the pictures that depend
 * on it. Execute records a frame with its former type once the frame has accepted the new one, so
 * Undo and Redo walk oldValues_ instead of the targets. All three call RebuildPictures after the
 * type is set.
 */
#include "model/commands/CFLCmdChgPhotoIndicate.h"

#include "model/CmdResult.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"
#include "model/records/CutOutAttr.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/RebuildFlags.h"
#include "model/trackers/TrackerType.h"

namespace {

// A photo cut to a shape is cut again where the new placement puts it.
void RebuildPictures(CFLAbstractTracker* frame)
{
    // If this stays null, neither picture nor shadow is made again. A photo without a cut-out path
    // skips only the image; its shadow is still rebuilt.
    CFLAbstractItem* item = nullptr;
    frame->GetItem(&item);
    CutOutAttr cutOut;
    if (item && item->GetKind() == kItemPhoto && frame->GetCutOut(&cutOut) == 1 && !cutOut.path.empty())
        frame->RebuildImage(kLoadForScreen, nullptr, kRebuildAll);
    if (item)
        frame->RebuildShadow();
}

}  // namespace

CFLCmdChgPhotoIndicate::CFLCmdChgPhotoIndicate(const std::vector<CFLAbstractTracker*>* trackers, int indicateType)
    : CFLAbstractCommand(trackers), newIndicate_(indicateType)
{
}

int CFLCmdChgPhotoIndicate::Execute()
{
    AddInvalidRects(CollectTargetRects());
    oldValues_.clear();
    for (CFLAbstractTracker* tracker : targets_) {
        int indicate = 0;
        // The tests run left to right with SetIndicateType last, so a tracker of another type, or
        // a frame already at newIndicate_, is passed over before anything is changed.
        if (tracker->GetTypeCode() != kTrackerPhotoFrame || tracker->GetIndicateType(&indicate) != 1
            || indicate == newIndicate_ || tracker->SetIndicateType(newIndicate_) != 1)
            continue;
        std::vector<RedrawArea> areas;
        if (tracker->GetInvalidRects(&areas))
            AddInvalidRects(areas);
        oldValues_.push_back({tracker, indicate});
        RebuildPictures(tracker);
    }
    return kCmdOk;
}

void CFLCmdChgPhotoIndicate::Place(CFLAbstractTracker* frame, int indicateType)
{
    frame->SetIndicateType(indicateType);
    RebuildPictures(frame);
}

int CFLCmdChgPhotoIndicate::Undo()
{
    for (const OldValue& old : oldValues_)
        Place(old.tracker, old.indicate);
    return kCmdOk;
}

int CFLCmdChgPhotoIndicate::Redo()
{
    for (const OldValue& old : oldValues_)
        Place(old.tracker, newIndicate_);
    return kCmdOk;
}
