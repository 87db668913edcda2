/*
 * Holds the steps that commands changing geometry have in common. A command stores snapshots, then
 * hands its change and its way back to ChangeWithSnapshots, which decides between keeping and
 * reverting. The refresh functions call each other: a layout frame refreshes its photo frames, and
 * each of those rebuilds its picture and shadow.
 */
#include "model/commands/GeometryCommandHelpers.h"

#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/items/ItemKind.h"
#include "model/records/CutOutAttr.h"
#include "model/snapshots/CFLInfoSet.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/RebuildFlags.h"
#include "model/trackers/TrackerType.h"

#include <algorithm>

namespace {

// A covering photo is cut to its frame and masked by the cut-out shape, so
// its picture depends on the frame's geometry.
bool ShowsCutOutCoveringPhoto(const CFLAbstractTracker& tracker)
{
    if (tracker.GetTypeCode() != kTrackerPhotoFrame || tracker.GetItemKind() != kItemPhoto)
        return false;
    int placement = -1;
    CutOutAttr cutOut;
    // All conditions must hold: the frame reports a placement, it is the covering one, and the
    // cut-out read succeeds with a path that is not empty.
    return tracker.GetIndicateType(&placement) == 1 && placement == kPlaceCover
        && tracker.GetCutOut(&cutOut) == 1 && !cutOut.path.empty();
}

}  // namespace

bool StoreTargetSnapshots(const std::vector<CFLAbstractTracker*>& targets, CFLInfoSet* infos)
{
    for (CFLAbstractTracker* tracker : targets) {
        if (IsGuideTracker(tracker->GetTypeCode()))
            continue;
        // One refusal drops the snapshots already added, so the caller is left with a complete set
        // or an empty one.
        if (infos->Add(tracker->CreateInfo()) != 1) {
            infos->DeleteAll();
            return false;
        }
    }
    return true;
}

bool RestoreSnapshots(CFLInfoSet& infos)
{
    std::vector<CFLInfo*> held;
    infos.GetInfos(&held);
    // The empty case is answered first, so Restore is asked only when there is something to put
    // back.
    return held.empty() || infos.Restore();
}

int ChangeWithSnapshots(CFLAbstractCommand& command, const std::function<bool()>& change,
                        const std::function<void()>& revert)
{
    // `revert` serves both ways out: called directly when the change answers false, and by
    // RevertOnThrow on an exception. That includes a throw while the new areas are collected,
    // after the change itself succeeded.
    return RevertOnThrow(
        [&] {
            if (!change()) {
                revert();
                return int(kCmdNotApplicable);
            }
            command.AddInvalidRects(command.CollectTargetRects());
            return int(kCmdOk);
        },
        revert);
}

bool HasLayoutFrame(const std::vector<CFLAbstractTracker*>& trackers)
{
    return std::any_of(trackers.begin(), trackers.end(), [](const CFLAbstractTracker* tracker) {
        return tracker->GetTypeCode() == kTrackerLayoutFrame;
    });
}

void LeaveOutLayoutFrameMembers(std::vector<CFLAbstractTracker*>* targets)
{
    // Without a layout frame among the targets, associated trackers stay in and are changed on
    // their own.
    if (!HasLayoutFrame(*targets))
        return;
    std::erase_if(*targets, [](const CFLAbstractTracker* tracker) { return tracker->IsAssociated(); });
}

void RefreshPhotoPictures(CFLAbstractTracker* tracker)
{
    // Members come first, then the tracker's own picture, and the shadow last, once the picture is
    // up to date.
    RefreshLayoutFrameMembers(tracker);
    if (ShowsCutOutCoveringPhoto(*tracker))
        tracker->RebuildImage(kLoadForScreen, nullptr, kRebuildAll);
    tracker->RebuildShadow();
}

void RefreshLayoutFrameMembers(CFLAbstractTracker* tracker)
{
    LayoutFrameMembers* frame = LayoutFrameMembers::Of(tracker);
    const std::vector<CFLAbstractTracker*>* members = nullptr;
    // This is where the mutual calls end: a tracker that is no layout frame has no members to go
    // on to.
    if (!frame || frame->GetPhotoFrames(&members) != 1 || !members)
        return;
    // A copy: the member list is only promised until the members change.
    const std::vector<CFLAbstractTracker*> photoFrames = *members;
    for (CFLAbstractTracker* member : photoFrames)
        RefreshPhotoPictures(member);
}
