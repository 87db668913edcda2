#pragma once

#include "storage/items/CFLJobItemMakerFromDOMTree.h"

// Reads a clipart (kind 6): a clipart frame whose item is made from the
// file named in `propInfo`, which lies in the page file's folder.
class CFLItemMakerFromTreeClipart : public CFLJobItemMakerFromDOMTree {
public:
    using CFLJobItemMakerFromDOMTree::CFLJobItemMakerFromDOMTree;

protected:
    // A clipart frame without item.
    std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() override;
    int GetCommonElements() const override;
    // The item from `path`, then its retouch settings; false when the name
    // leads to no file of the page folder (the frame is kept without item)
    // or `retouchInfo` is missing.
    bool MakeItemFromProperty() override;
    // Soft edge, brightness and contrast, colour balance and sepia or
    // monochrome on the item, then the frame's cut-out (its answer not
    // needed).
    virtual bool MakeItemFromRetouchInfo(const xercesc::DOMElement* propInfo);
};
