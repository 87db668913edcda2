#pragma once

#include "model/commands/CFLAbstractCommand.h"

class CFLAbstractItem;

// Swaps the photos of two photo frames; either may be empty. The same photos
// stay on the page, so their uses do not change; the file-name captions
// follow the photos.
class CFLCmdExchangePhotoItem : public CFLAbstractCommand {
public:
    // The frames are not owned.
    CFLCmdExchangePhotoItem(CFLAbstractTracker* frameA, CFLAbstractTracker* frameB);

    // kCmdMissing without both frames; kCmdNotApplicable when a frame
    // cannot say its item; kCmdWrongItemKind when an item is not a photo.
    int Execute() override;
    int Undo() override;
    int Redo() override;

private:
    // Frame A shows `a` and frame B `b`; the captions follow.
    int Assign(CFLAbstractItem* a, CFLAbstractItem* b);
    // The frames trade their items unless A holds `a` and B `b` already;
    // false, the items where they were, when a frame refuses.
    bool HoldEach(CFLAbstractItem* a, CFLAbstractItem* b);

    CFLAbstractTracker* frameA_;
    CFLAbstractTracker* frameB_;
    CFLAbstractItem* itemA_ = nullptr;
    CFLAbstractItem* itemB_ = nullptr;
};
