/*
 * Finds a tracker's layout-frame side by a run-time cast and applies the single add and remove to
 * whole lists.
 */
#include "model/trackers/LayoutFrameMembers.h"

#include "model/CmdResult.h"
#include "model/trackers/CFLAbstractTracker.h"

LayoutFrameMembers* LayoutFrameMembers::Of(CFLAbstractTracker* tracker)
{
    return dynamic_cast<LayoutFrameMembers*>(tracker);
}

int LayoutFrameMembers::AddPhotoFrames(const std::vector<CFLAbstractTracker*>& trackers)
{
    bool added = false;
    // A refusal does not end the loop, and trackers already added stay, so kCmdOk does not mean
    // that all were taken.
    for (CFLAbstractTracker* tracker : trackers) {
        if (AddPhotoFrame(tracker) == kCmdOk)
            added = true;
    }
    return added ? kCmdOk : kCmdAssociationRefused;
}

int LayoutFrameMembers::RemovePhotoFrames(const std::vector<CFLAbstractTracker*>& trackers, bool notify)
{
    bool removed = false;
    // With three trackers of which one is listed, that one leaves and the answer is still kCmdOk.
    for (CFLAbstractTracker* tracker : trackers) {
        if (RemovePhotoFrame(tracker, notify) == kCmdOk)
            removed = true;
    }
    return removed ? kCmdOk : kCmdNotAssociated;
}
