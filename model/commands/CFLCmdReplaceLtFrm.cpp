/*
 * Exchanges one layout frame for another and fits the page's photo frames to the new one's
 * windows. BuildNewItemArray only plans: it chooses which photo frames move, makes new ones for
 * the windows left over and builds the new array. TakeEffect then places the moved frames and
 * hands the membership over through Relink. Two sets of snapshots hold the moved frames' geometry
 * before and after; Step restores the right one ahead of the base class's undo or redo. The
 * command owns the new layout frame and the photo frames it made until GetReleasedItems lets them
 * go.
 */
#include "model/commands/CFLCmdReplaceLtFrm.h"

#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/geometry/ItemCounts.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerType.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<CFLAbstractTracker*>& trackers, const CFLAbstractTracker* tracker)
{
    return std::find(trackers.begin(), trackers.end(), tracker) != trackers.end();
}

}  // namespace

CFLCmdReplaceLtFrm::CFLCmdReplaceLtFrm(CFLAbstractTracker* oldFrame, std::unique_ptr<CFLAbstractTracker> newFrame)
    : CFLCmdChangeCurrentItemArray(nullptr)
    , oldFrame_(oldFrame)
    , newFrame_(std::move(newFrame))
{
}

CFLCmdReplaceLtFrm::~CFLCmdReplaceLtFrm() = default;

int CFLCmdReplaceLtFrm::BuildNewItemArray(std::unique_ptr<ItemArray>* out)
{
    CFLJobController* controller = Controller();
    const ItemArray* current = CurrentArray();
    if (!oldFrame_ || !newFrame_ || !controller || !current)
        return kCmdMissing;
    LayoutFrameMembers* oldFrame = LayoutFrameMembers::Of(oldFrame_);
    const LayoutFrameMembers* newFrame = LayoutFrameMembers::Of(newFrame_.get());
    CFLPageEditServices* services = CFLPageEditServices::Get();
    const std::vector<CFLAbstractTracker*>* listed = nullptr;
    if (!oldFrame || !newFrame || !services || oldFrame->GetPhotoFrames(&listed) != kCmdOk || !listed
        || std::find(current->begin(), current->end(), oldFrame_) == current->end())
        return kCmdNotApplicable;
    const std::vector<PhotoWindowRect>& windows = newFrame->GetPhotoWindowRects();

    std::vector<RedrawArea> areas;
    FlSize pageSize;
    if (controller->GetPageSize(&pageSize))
        areas.push_back({0, 0, pageSize.cx, pageSize.cy, RedrawArea::kPlain});
    oldFrame_->GetInvalidRects(&areas);

    // Only a plan so far: the page's trackers change in TakeEffect, once the
    // new array has passed the limits.
    std::vector<CFLAbstractTracker*> moved;
    // Trackers in neither list keep their place in the array, such as photos for which no window
    // is left.
    std::vector<CFLAbstractTracker*> dropped;
    // Walks from the top of the drawing order down, so the top-most photos get the first windows.
    // With photos p1, p2, p3 from bottom to top and two windows, `moved` is {p3, p2} and p1 stays
    // on the page outside the new frame.
    for (auto it = current->rbegin(); it != current->rend(); ++it) {
        CFLAbstractTracker* tracker = *it;
        if (!tracker || tracker->GetLayoutFrame() != oldFrame_ || !tracker->IsAssociated())
            continue;
        const int kind = tracker->GetItemKind();
        if (tracker->GetTypeCode() == kTrackerPhotoFrame && kind == kItemPhoto && moved.size() < windows.size())
            moved.push_back(tracker);
        else if (kind == kItemEmptyPhotoFrame)
            dropped.push_back(tracker);
    }
    // Taken while the frames still have their old geometry; both Undo and the way back in
    // TakeEffect rely on it.
    if (!StoreTargetSnapshots(moved, &beforeInfos_))
        return kCmdNotApplicable;

    std::vector<std::unique_ptr<CFLAbstractTracker>> made;
    // Windows below moved.size() belong to the moved photos, and this loop fills the others, last
    // one first. With five windows and two moved photos, `i` takes 4, 3 and 2. The test comes
    // before the decrement, so the unsigned index cannot wrap even when nothing moved.
    for (std::size_t i = windows.size(); i-- > moved.size();) {
        const PhotoWindowRect& window = windows[i];
        std::unique_ptr<CFLAbstractTracker> frame =
            services->NewPhotoFrameTracker({window.left, window.top, window.right, window.bottom});
        if (!frame)
            break;
        frame->SetAngle(window.angle);
        frame->UpdateHandles();
        frame->GetInvalidRects(&areas);
        made.push_back(std::move(frame));
    }

    // The new frame is drawn above its photo frames, which take the old
    // frame's place in the drawing order.
    ItemArray block;
    for (const std::unique_ptr<CFLAbstractTracker>& frame : made)
        block.push_back(frame.get());
    // Reads the page's array instead of `moved`, which runs top to bottom, so that the photos keep
    // their order among themselves. From [x, p1, old, p2] and three windows, with one made frame
    // n, the block is [n, p1, p2, new] and the array becomes [x, n, p1, p2, new].
    for (CFLAbstractTracker* tracker : *current) {
        if (Holds(moved, tracker))
            block.push_back(tracker);
    }
    block.push_back(newFrame_.get());
    auto array = std::make_unique<ItemArray>();
    array->reserve(current->size() + block.size());
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker == oldFrame_)
            array->insert(array->end(), block.begin(), block.end());
        else if (!Holds(moved, tracker) && !Holds(dropped, tracker))
            array->push_back(tracker);
    }
    newFrame_->GetInvalidRects(&areas);
    ItemCounts counts;
    // Up to here only locals and the snapshots have been filled. When a limit is passed, the
    // frames just made are freed on return and the page's trackers are unchanged.
    const int result = CountItemsWithLimits(array.get(), &counts);
    if (result != kCmdOk)
        return result;

    AddInvalidRects(std::move(areas));
    // A copy, because `listed` points to a list the command does not own, and Relink needs the
    // membership from before the exchange.
    oldMembers_ = *listed;
    movedFrames_ = std::move(moved);
    createdFrames_ = std::move(made);
    *out = std::move(array);
    return kCmdOk;
}

void CFLCmdReplaceLtFrm::PlaceMovedFrames()
{
    // Window `i` goes to movedFrames_[i], the pairing chosen in BuildNewItemArray, so the order of
    // movedFrames_ must not change.
    const std::vector<PhotoWindowRect>& windows = LayoutFrameMembers::Of(newFrame_.get())->GetPhotoWindowRects();
    for (std::size_t i = 0; i < movedFrames_.size() && i < windows.size(); ++i) {
        const PhotoWindowRect& window = windows[i];
        movedFrames_[i]->SetRect(window.left, window.top, window.right, window.bottom);
        movedFrames_[i]->SetAngle(window.angle);
        movedFrames_[i]->UpdateHandles();
    }
}

void CFLCmdReplaceLtFrm::Relink(bool toNewFrame)
{
    std::vector<CFLAbstractTracker*> newMembers = movedFrames_;
    for (const std::unique_ptr<CFLAbstractTracker>& frame : createdFrames_)
        newMembers.push_back(frame.get());
    LayoutFrameMembers* oldFrame = LayoutFrameMembers::Of(oldFrame_);
    LayoutFrameMembers* newFrame = LayoutFrameMembers::Of(newFrame_.get());
    if (!oldFrame || !newFrame)
        return;
    if (toNewFrame) {
        // In both directions the members leave one frame before they join the other, since the
        // moved photos belong to both lists and a tracker names one layout frame at a time.
        oldFrame->RemovePhotoFrames(oldMembers_, true);
        newFrame->AddPhotoFrames(newMembers);
    } else {
        newFrame->RemovePhotoFrames(newMembers, true);
        oldFrame->AddPhotoFrames(oldMembers_);
    }
    // Comes last, so that the pictures are made for the final geometry and membership.
    for (CFLAbstractTracker* frame : movedFrames_)
        RefreshPhotoPictures(frame);
}

void CFLCmdReplaceLtFrm::TakeEffect(bool first)
{
    // On a redo, Step has already restored the geometry from afterInfos_, so only the membership
    // is left to change.
    if (!first) {
        Relink(true);
        return;
    }
    RevertOnThrow(
        [&] {
            PlaceMovedFrames();
            Relink(true);
            // A failure here does not stop the command; it is remembered, and Step then refuses a
            // redo.
            afterTaken_ = StoreTargetSnapshots(movedFrames_, &afterInfos_);
        },
        [&] {
            // Geometry before membership, because Relink ends by refreshing the pictures of the
            // moved photos.
            RestoreSnapshots(beforeInfos_);
            Relink(false);
        });
}

void CFLCmdReplaceLtFrm::RevertEffect() { Relink(false); }

int CFLCmdReplaceLtFrm::Step(bool undo)
{
    // The geometry goes back before the frames are tied to their frame
    // again, so that their pictures are made for it.
    CFLInfoSet& to = undo ? beforeInfos_ : afterInfos_;
    CFLInfoSet& from = undo ? afterInfos_ : beforeInfos_;
    // Tested before the array changes, so a step whose snapshots are missing or cannot be restored
    // leaves the array as it was.
    if ((!undo && !afterTaken_) || !RestoreSnapshots(to))
        return undo ? kCmdCannotUndo : kCmdCannotRedo;
    const int result = undo ? CFLCmdChangeCurrentItemArray::Undo() : CFLCmdChangeCurrentItemArray::Redo();
    // The array did not change, so the photos return to the geometry that goes with it.
    if (result != kCmdOk)
        RestoreSnapshots(from);
    return result;
}

int CFLCmdReplaceLtFrm::Undo() { return Step(true); }

int CFLCmdReplaceLtFrm::Redo() { return Step(false); }

int CFLCmdReplaceLtFrm::OnDiscard()
{
    const int result = CFLCmdChangeCurrentItemArray::OnDiscard();
    // Only what the command made or was given is freed. The old frame and the moved photos are
    // held by bare pointers and are left alone.
    createdFrames_.clear();
    newFrame_.reset();
    return result;
}

int CFLCmdReplaceLtFrm::GetReleasedItems(std::vector<ItemArray*>* out)
{
    const int result = CFLCmdChangeCurrentItemArray::GetReleasedItems(out);
    if (result != kCmdOk)
        return result;
    LetGo(&createdFrames_);
    // Release gives the frame up without destroying it, where OnDiscard destroys it. It waits for
    // the base's kCmdOk, because after a refusal the command must still own its trackers.
    static_cast<void>(newFrame_.release());
    return kCmdOk;
}
