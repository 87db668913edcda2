#pragma once

#include "model/commands/CFLCmdSet.h"
#include "platform/FlGeometry.h"

#include <cstdint>
#include <vector>

// Aligns the targets' edges or centres on a reference (the primary selected
// item's), or centres them on the page, by one child move per target that
// has to move.
class CFLCmdArrangeItemPos : public CFLCmdSet {
public:
    // alignType: 1 left, 2 right, 4 top, 5 left and top, 8 bottom, 16
    // horizontal centres, 32 vertical centres, 64 / 128 / 192 the page's
    // horizontal / vertical centre / both. Null targets are passed over.
    CFLCmdArrangeItemPos(const std::vector<CFLAbstractTracker*>& trackers, int alignType, int refX, int refY,
                         bool useOutline);

    // Targets whose extent cannot be read, that are already in place, or
    // (page types) without a known page size keep their place; 1.
    // kCmdNotApplicable, with every target back in place, when a move that
    // ran cannot be kept.
    int Execute() override;

private:
    // The move that aligns the extent; false when there is none to make.
    bool OffsetFor(const FlRect& extent, FlPoint* out) const;

    int alignType_;
    std::int32_t refX_;
    std::int32_t refY_;
    bool useOutline_;
};
