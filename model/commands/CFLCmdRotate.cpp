/*
 * Rotates the targets between two sets of snapshots. Execute stores the state before, turns the
 * trackers, refreshes layout frame members and stores the state after. Undo and Redo restore one
 * set or the other and refresh the members again, so they depend on an Execute that succeeded.
 */
#include "model/commands/CFLCmdRotate.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdRotate::CFLCmdRotate(const std::vector<CFLAbstractTracker*>* trackers, float angle,
                           bool relative)
    : CFLAbstractCommand(trackers), angle_(angle), relative_(relative)
{
    LeaveOutLayoutFrameMembers(&targets_);
}

int CFLCmdRotate::Execute()
{
    if (targets_.empty() || !StoreTrackerInfos(&beforeInfos_))
        return kCmdNotApplicable;
    // The areas covered before the turn; ChangeWithSnapshots adds those covered after it, so both
    // places get redrawn.
    AddInvalidRects(CollectTargetRects());
    return ChangeWithSnapshots(
        *this,
        [this] {
            bool turned = false;
            for (CFLAbstractTracker* tracker : targets_) {
                // No early exit: each target is tried, and one that takes the turn is enough for
                // the command to count.
                if (tracker->Rotate(angle_, relative_))
                    turned = true;
            }
            if (!turned)
                return false;
            RefreshLayoutFrames();
            return StoreTrackerInfos(&afterInfos_);
        },
        [this] {
            RestoreSnapshots(beforeInfos_);
            RefreshLayoutFrames();
        });
}

int CFLCmdRotate::Undo()
{
    if (!RestoreSnapshots(beforeInfos_))
        return kCmdCannotUndo;
    RefreshLayoutFrames();
    return kCmdOk;
}

int CFLCmdRotate::Redo()
{
    if (!RestoreSnapshots(afterInfos_))
        return kCmdCannotRedo;
    RefreshLayoutFrames();
    return kCmdOk;
}

bool CFLCmdRotate::StoreTrackerInfos(CFLInfoSet* infos)
{
    return StoreTargetSnapshots(targets_, infos);
}

void CFLCmdRotate::RefreshLayoutFrames()
{
    // Does nothing for a target that is not a layout frame.
    for (CFLAbstractTracker* tracker : targets_)
        RefreshLayoutFrameMembers(tracker);
}
