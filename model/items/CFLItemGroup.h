#pragma once

#include "model/items/CFLAbstractItem.h"

// The members of a group, as trackers in z-order (first = bottom). The group
// does not own them: its tracker deletes them through the group.
class CFLItemGroup : public CFLAbstractItem {
public:
    CFLItemGroup();

    int SetChildren(const std::vector<CFLAbstractTracker*>& children);
    int GetChildren(std::vector<CFLAbstractTracker*>* out) const;

private:
    std::vector<CFLAbstractTracker*> children_;
};
