#pragma once

#include "model/commands/CFLCmdChangeCurrentItemArray.h"

#include <vector>

// Takes trackers off the current page, with the captions of photo frames and
// the members of layout frames that go with them. The trackers stay alive
// for undo (the page or the command that added them owns them).
//
// Once the array is pushed, the deleted trackers release their image uses,
// the captions among the targets are unlinked from their photo frames, and
// layout-frame members leave their frame without notice (they keep naming it,
// so that undo can add them back). Undo takes all of it back. A member or
// caption the command leaves in that state forgets its frame when the
// command leaves the history while done.
class CFLCmdDeleteItem : public CFLCmdChangeCurrentItemArray {
public:
    // The targets, then the captions and layout-frame members (with their
    // captions) that are not targets themselves. Changes nothing.
    explicit CFLCmdDeleteItem(const std::vector<CFLAbstractTracker*>& trackers);
    ~CFLCmdDeleteItem() override;

protected:
    // kCmdNotApplicable without targets or current array.
    int BuildNewItemArray(std::unique_ptr<ItemArray>* out) override;
    void TakeEffect(bool first) override;
    void RevertEffect() override;

    // Appends a caption to the targets (when it is not one) and to the
    // captions unlinked from their photo frames while the command is done.
    void AddUnlinkedCaption(CFLAbstractTracker* caption);

private:
    // The members go back to their frames and the captions to their photo
    // frames.
    void RelinkAll();

    // The captions among the targets that the command unlinks from their
    // photo frames.
    std::vector<CFLAbstractTracker*> unlinkedCaptions_;
    // The targets that were in the array and left their layout frame.
    std::vector<CFLAbstractTracker*> leftFrames_;
};
