#pragma once

#include "model/commands/CFLCmdChangeCurrentItemArray.h"
#include "model/snapshots/CFLInfoSet.h"

#include <memory>
#include <vector>

// Puts a new layout frame in place of the page's layout frame. The photos of
// the old frame move into the windows of the new one (the top-most photo
// into the first window), windows left over get new empty photo frames,
// the old frame's empty photo frames leave the page, and photos beyond the
// windows stay as free frames.
//
// Nothing on the page changes until the new array has passed the page
// limits: a refused replacement leaves the photo frames where they were and
// tied to the old frame. The command owns the new frame and the photo frames
// it made until the page takes them (GetReleasedItems), and frees them on
// OnDiscard.
class CFLCmdReplaceLtFrm : public CFLCmdChangeCurrentItemArray {
public:
    // `oldFrame` is the page's layout frame (not owned); `newFrame` holds its
    // photo windows and no photo frames yet.
    CFLCmdReplaceLtFrm(CFLAbstractTracker* oldFrame, std::unique_ptr<CFLAbstractTracker> newFrame);
    ~CFLCmdReplaceLtFrm() override;

    // kCmdCannotUndo / kCmdCannotRedo when the moved frames' geometry
    // cannot be put back; nothing changes then.
    int Undo() override;
    int Redo() override;
    int OnDiscard() override;
    int GetReleasedItems(std::vector<ItemArray*>* out) override;

protected:
    // kCmdMissing without either frame, controller or current array;
    // kCmdNotApplicable when the new frame keeps no windows, the old frame
    // is not on the page or a photo frame keeps no snapshot; a page-limit
    // code for the new array.
    int BuildNewItemArray(std::unique_ptr<ItemArray>* out) override;
    // Unties the old frame's members, places the moved frames in their
    // windows (first time only) and ties them and the made frames to the new
    // frame.
    void TakeEffect(bool first) override;
    // Ties the old frame's members to it again.
    void RevertEffect() override;

private:
    // Moves the membership from one frame to the other and refreshes the
    // moved frames' pictures for their geometry.
    void Relink(bool toNewFrame);
    void PlaceMovedFrames();
    // Undo (`undo`) or Redo: the moved frames' geometry, then the array and
    // the membership; the geometry goes back when the array cannot follow.
    int Step(bool undo);

    CFLAbstractTracker* oldFrame_;
    std::unique_ptr<CFLAbstractTracker> newFrame_;
    std::vector<std::unique_ptr<CFLAbstractTracker>> createdFrames_;
    // The existing photo frames that take the first windows, top-most first.
    std::vector<CFLAbstractTracker*> movedFrames_;
    // The old frame's member list as it stood.
    std::vector<CFLAbstractTracker*> oldMembers_;
    CFLInfoSet beforeInfos_;
    CFLInfoSet afterInfos_;
    bool afterTaken_ = false;
};
