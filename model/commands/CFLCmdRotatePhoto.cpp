/*
 * Turns photos inside their frames and remembers the ones that really turned. It keeps no
 * snapshots: Undo and Redo both go through ApplyPhotoRotation, which adds the opposite or the same
 * angle to the remembered photos. The failure path of Execute uses the same route, so the list
 * must match what has been turned at each moment.
 */
#include "model/commands/CFLCmdRotatePhoto.h"

#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

namespace {

CFLItemPhoto* PhotoOf(const CFLAbstractTracker& tracker)
{
    CFLAbstractItem* item = nullptr;
    // An empty frame or an item of another kind gives null, which callers take as nothing to turn.
    if (!tracker.GetItem(&item) || !item || item->GetKind() != kItemPhoto)
        return nullptr;
    return dynamic_cast<CFLItemPhoto*>(item);
}

}  // namespace

CFLCmdRotatePhoto::CFLCmdRotatePhoto(const std::vector<CFLAbstractTracker*>* trackers,
                                     std::int16_t angle)
    : CFLAbstractCommand(trackers), angle_(angle)
{
}

int CFLCmdRotatePhoto::Execute()
{
    // Room first, so that every photo that turns is also one Undo turns back.
    rotatedPhotos_.reserve(targets_.size());
    AddInvalidRects(CollectTargetRects());
    return RevertOnThrow(
        [this] {
            for (CFLAbstractTracker* tracker : targets_) {
                CFLItemPhoto* photo = PhotoOf(*tracker);
                if (!photo || photo->AddRotation(angle_) != 1)
                    continue;
                // Recorded before the pictures are rebuilt: if the rebuild throws, the revert step
                // finds this photo in the list and turns it back.
                rotatedPhotos_.push_back(photo);
                RefreshPhotoPictures(tracker);
            }
            AddInvalidRects(CollectTargetRects());
            return rotatedPhotos_.empty() ? int(kCmdNotApplicable) : int(kCmdOk);
        },
        [this] {
            // With an angle of -90 this adds 90, which brings each recorded photo back to where it
            // started.
            ApplyPhotoRotation(static_cast<std::int16_t>(-angle_));
            // Emptied so that a later Undo or Redo has nothing left to turn.
            rotatedPhotos_.clear();
        });
}

int CFLCmdRotatePhoto::Undo()
{
    return ApplyPhotoRotation(static_cast<std::int16_t>(-angle_));
}

int CFLCmdRotatePhoto::Redo()
{
    return ApplyPhotoRotation(angle_);
}

int CFLCmdRotatePhoto::ApplyPhotoRotation(int angle)
{
    for (CFLItemPhoto* photo : rotatedPhotos_) {
        CFLAbstractTracker* frame = photo->GetTracker();
        // A photo taken out of its frame keeps pointing at it; only the frame
        // that holds it shows it.
        if (!frame || PhotoOf(*frame) != photo)
            continue;
        photo->AddRotation(angle);
        RefreshPhotoPictures(frame);
    }
    return kCmdOk;
}
