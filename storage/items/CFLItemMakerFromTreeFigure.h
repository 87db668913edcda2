#pragma once

#include "storage/items/CFLJobItemMakerFromDOMTree.h"

// Reads a rectangle, rounded rectangle or oval (kinds 1 to 3): a figure of
// the element's kind, all of whose elements are common ones.
class CFLItemMakerFromTreeFigure : public CFLJobItemMakerFromDOMTree {
public:
    using CFLJobItemMakerFromDOMTree::CFLJobItemMakerFromDOMTree;

protected:
    // Null for an element of another kind.
    std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() override;
    int GetCommonElements() const override;
};
