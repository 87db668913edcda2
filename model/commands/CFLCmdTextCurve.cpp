/*
 * Adds a curve change to each text frame among the targets. Execute checks that there is one,
 * stores snapshots, bends the frames and stores snapshots again; Undo and Redo just restore the
 * matching set. Targets that are not text frames are snapshotted too but not bent.
 */
#include "model/commands/CFLCmdTextCurve.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"

#include <algorithm>

namespace {

bool IsTextFrame(const CFLAbstractTracker* tracker) { return tracker->GetTypeCode() == kTrackerTextFrame; }

}  // namespace

CFLCmdTextCurve::CFLCmdTextCurve(const std::vector<CFLAbstractTracker*>* trackers, int curveDelta)
    : CFLAbstractCommand(trackers), curveDelta_(curveDelta)
{
}

int CFLCmdTextCurve::Execute()
{
    // none_of is true for an empty list, so no targets also ends here. The test comes first, so no
    // snapshots are taken in vain.
    if (std::none_of(targets_.begin(), targets_.end(), IsTextFrame) || !StoreTrackerInfos(&beforeInfos_))
        return kCmdNotApplicable;
    AddInvalidRects(CollectTargetRects());
    return ChangeWithSnapshots(
        *this,
        [this] {
            for (CFLAbstractTracker* tracker : targets_) {
                if (!IsTextFrame(tracker))
                    continue;
                // Near the limit, a curve of 2147483600 with a change of 100 adds up to 2147483700
                // and is held at 2147483647.
                int curve = 0;
                tracker->GetCurve(&curve);
                // The sum of two ints may pass int's range; the bow stops at
                // its end.
                tracker->SetCurve(ClampTruncToInt(double(curve) + double(curveDelta_)));
            }
            // A false answer makes ChangeWithSnapshots put the earlier snapshots back.
            return StoreTrackerInfos(&afterInfos_);
        },
        [this] { RestoreSnapshots(beforeInfos_); });
}

int CFLCmdTextCurve::Undo()
{
    return RestoreSnapshots(beforeInfos_) ? kCmdOk : kCmdCannotUndo;
}

int CFLCmdTextCurve::Redo()
{
    return RestoreSnapshots(afterInfos_) ? kCmdOk : kCmdCannotRedo;
}

bool CFLCmdTextCurve::StoreTrackerInfos(CFLInfoSet* infos)
{
    return StoreTargetSnapshots(targets_, infos);
}
