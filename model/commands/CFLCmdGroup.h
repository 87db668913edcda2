#pragma once

#include "model/commands/CFLCmdChangeCurrentItemArray.h"

#include <memory>
#include <vector>

// Groups the targets (the selection, in array order) under a new group
// tracker that takes the drawing position of the top-most member. Layout
// frames, guides, layout-frame members and linked photo frames and captions
// are not grouped; groups are, so groups nest. The command owns the new group
// until the page takes it (GetReleasedItems) and frees it on OnDiscard; the
// members are never its to free.
class CFLCmdGroup : public CFLCmdChangeCurrentItemArray {
public:
    // Deselects every target, then leaves out those that cannot be grouped.
    explicit CFLCmdGroup(const std::vector<CFLAbstractTracker*>& trackers);
    ~CFLCmdGroup() override;

    int OnDiscard() override;
    int GetReleasedItems(std::vector<ItemArray*>* out) override;

protected:
    // kCmdNotApplicable with fewer than two targets, without current array or
    // page services, or when the group cannot be made.
    int BuildNewItemArray(std::unique_ptr<ItemArray>* out) override;

private:
    std::unique_ptr<CFLAbstractTracker> groupTracker_;
};
