#pragma once

#include "model/commands/CFLCmdSet.h"

#include <vector>

// Spaces the targets evenly along one direction: the first in position order
// stays, and each other follows the previous one's extent at equal gaps.
// Targets together longer than their span are laid edge to edge instead,
// each kept inside the page's right or bottom edge.
class CFLCmdArrangeItemSpace : public CFLCmdSet {
public:
    // direction 256 horizontal, 512 vertical. Null targets are passed over.
    CFLCmdArrangeItemSpace(const std::vector<CFLAbstractTracker*>& trackers, int direction, bool useOutline);

    // kCmdNotApplicable without a known page size, for another direction,
    // for fewer than three targets that leave room for gaps or fewer than
    // two otherwise, and (with every target back in place) when a move that
    // ran cannot be kept. Equal positions keep the z order, then the target
    // order.
    int Execute() override;

private:
    int direction_;
    bool useOutline_;
};
