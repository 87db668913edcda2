#pragma once

#include "storage/items/CFLJobItemMakerFromDOMTree.h"

// Reads a line (kind 0). Its `dimensionsInfo` holds the end points, not a
// rectangle: `topLeft` is the start and `bottomRight` the end.
class CFLItemMakerFromTreeLine : public CFLJobItemMakerFromDOMTree {
public:
    using CFLJobItemMakerFromDOMTree::CFLJobItemMakerFromDOMTree;

protected:
    std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() override;
    int GetCommonElements() const override;
    // A missing end reads as (0, 0); an end beyond the page coordinates
    // fails.
    bool MakeItemFromDimensions() override;
};
