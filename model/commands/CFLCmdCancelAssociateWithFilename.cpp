/*
 * Gathers the captions that the photo frames own as targets and leaves the deletion to
 * CFLCmdDeleteItem; a frame without an owned caption adds nothing.
 */
#include "model/commands/CFLCmdCancelAssociateWithFilename.h"

#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

CFLCmdCancelAssociateWithFilename::CFLCmdCancelAssociateWithFilename(
    const std::vector<CFLAbstractTracker*>& trackers)
    : CFLCmdDeleteItem(std::vector<CFLAbstractTracker*>{})
{
    for (CFLAbstractTracker* tracker : trackers) {
        if (tracker && tracker->GetTypeCode() == kTrackerPhotoFrame)
            photoFrames_.push_back(tracker);
    }
}

int CFLCmdCancelAssociateWithFilename::Execute()
{
    // The targets must be complete before the base's Execute runs on them.
    for (CFLAbstractTracker* frame : photoFrames_) {
        if (CFLAbstractTracker* caption = frame->OwnedLinkedTracker())
            AddUnlinkedCaption(caption);
    }
    return CFLCmdDeleteItem::Execute();
}
