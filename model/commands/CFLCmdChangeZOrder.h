#pragma once

#include "model/commands/CFLCmdChangeCurrentItemArray.h"

#include <vector>

// Changes the drawing order of the targets (the selection, in array order):
// 0 to the front, 1 one step forward, 2 one step backward, 3 to the back. A
// selection that cannot move that way (its top-most member is on top, its
// bottom-most at the bottom), and any other order type, still gives a new,
// unchanged array that is recorded like any change.
class CFLCmdChangeZOrder : public CFLCmdChangeCurrentItemArray {
public:
    CFLCmdChangeZOrder(const std::vector<CFLAbstractTracker*>& trackers, int orderType);

protected:
    // kCmdMissing without controller; kCmdNotApplicable without current
    // array. Every tracker's z index is renumbered first.
    int BuildNewItemArray(std::unique_ptr<ItemArray>* out) override;

private:
    int orderType_;
};
