#pragma once

#include "model/snapshots/CFLInfoSet.h"
#include "model/snapshots/CFLInfoTracker.h"

class CFLAbstractTracker;

// A group's snapshot: the group's own rectangle snapshot first, then one
// snapshot per member in the group's order. Restoring puts them back in that
// order, so the group's geometry comes before its members'.
class CFLInfoTrackerGroup : public CFLInfoSet, public CFLInfoTracker {
public:
    // `group` is not owned.
    explicit CFLInfoTrackerGroup(CFLAbstractTracker* group) : group_(group) {}

    bool Restore() override { return CFLInfoSet::Restore(); }
    CFLAbstractTracker* GetGroup() const { return group_; }

private:
    CFLAbstractTracker* group_;
};
