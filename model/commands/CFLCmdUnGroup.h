#pragma once

#include "model/commands/CFLCmdChangeCurrentItemArray.h"

#include <vector>

// Dissolves the groups among the targets (the selection, in array order):
// each is replaced in the array by its members in their order, one level
// only. The group trackers leave the array but stay alive for undo.
class CFLCmdUnGroup : public CFLCmdChangeCurrentItemArray {
public:
    explicit CFLCmdUnGroup(const std::vector<CFLAbstractTracker*>& trackers);

protected:
    // kCmdNotApplicable without targets or current array.
    int BuildNewItemArray(std::unique_ptr<ItemArray>* out) override;
};
