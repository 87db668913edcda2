/*
 * Scales the targets between two sets of snapshots, so that undo and redo put back recorded
 * geometry and need no inverse factors. Execute must have filled both sets before Undo or Redo can
 * use them. Pictures are refreshed after each change of geometry, whether by scaling or by
 * restoring.
 */
#include "model/commands/CFLCmdResize.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/commands/ResizeInfo.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdResize::CFLCmdResize(const std::vector<CFLAbstractTracker*>* trackers, double scaleX,
                           double scaleY, bool keepLeft, bool keepRight, bool keepTop,
                           bool keepBottom, bool fromDrag)
    : CFLAbstractCommand(trackers),
      scaleX_(scaleX),
      scaleY_(scaleY),
      keepLeft_(keepLeft),
      keepTop_(keepTop),
      keepRight_(keepRight),
      keepBottom_(keepBottom),
      fromDrag_(fromDrag)
{
    // Members of a targeted layout frame follow that frame; kept as targets, they would be scaled
    // on their own as well.
    LeaveOutLayoutFrameMembers(&targets_);
}

int CFLCmdResize::Execute()
{
    if (ResizesNothing())
        return kCmdOk;
    // Taken before the first change, so a refusal here leaves nothing to put back.
    if (!StoreTrackerInfos(&beforeInfos_))
        return kCmdNotApplicable;
    // Collected before scaling, while the targets still report their old outlines.
    AddInvalidRects(CollectTargetRects());
    return ChangeWithSnapshots(
        *this,
        [this] {
            for (CFLAbstractTracker* tracker : targets_) {
                tracker->Scale(scaleX_, scaleY_, keepLeft_, keepRight_, keepTop_, keepBottom_);
                tracker->SetAutoSize(false);
            }
            // A second loop, so that pictures are refreshed only once all targets have their new
            // geometry.
            for (CFLAbstractTracker* tracker : targets_)
                RefreshPhotoPictures(tracker);
            return StoreTrackerInfos(&afterInfos_);
        },
        [this] { RestoreFrom(beforeInfos_); });
}

int CFLCmdResize::Undo()
{
    // Execute took no snapshots in this case, so there is nothing to restore. Factors of 0.0 and
    // 1.5 do not count as such a case; both must be 0.0.
    if (ResizesNothing())
        return kCmdOk;
    return RestoreFrom(beforeInfos_) ? kCmdOk : kCmdCannotUndo;
}

int CFLCmdResize::Redo()
{
    if (ResizesNothing())
        return kCmdOk;
    return RestoreFrom(afterInfos_) ? kCmdOk : kCmdCannotRedo;
}

bool CFLCmdResize::GetResizeParams(ResizeInfo* out) const
{
    if (!out)
        return false;
    out->scaleX = scaleX_;
    out->scaleY = scaleY_;
    out->keepLeft = keepLeft_;
    out->keepRight = keepRight_;
    out->keepTop = keepTop_;
    out->keepBottom = keepBottom_;
    out->fromDrag = fromDrag_;
    return true;
}

bool CFLCmdResize::StoreTrackerInfos(CFLInfoSet* infos)
{
    return StoreTargetSnapshots(targets_, infos);
}

bool CFLCmdResize::RestoreFrom(CFLInfoSet& infos)
{
    if (!RestoreSnapshots(infos))
        return false;
    for (CFLAbstractTracker* tracker : targets_)
        RefreshPhotoPictures(tracker);
    return true;
}
