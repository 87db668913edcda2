#pragma once

#include "storage/items/CFLJobItemMakerFromDOMTree.h"

// Reads a guide (kind 12 horizontal, 13 vertical). Its `dimensionsInfo`
// holds only the position, in the `locationInfo` attribute named after the
// guide's direction.
class CFLItemMakerFromTreeGuide : public CFLJobItemMakerFromDOMTree {
public:
    using CFLJobItemMakerFromDOMTree::CFLJobItemMakerFromDOMTree;

protected:
    // A guide of the element's kind across the open job's page; null for
    // another kind, or without a page size for the guide to lie across.
    std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() override;
    int GetCommonElements() const override;
    // Without `dimensionsInfo` the guide stays at its default position; a
    // missing `locationInfo`, a position beyond the page coordinates or one
    // the guide refuses fails.
    bool MakeItemFromDimensions() override;
};
