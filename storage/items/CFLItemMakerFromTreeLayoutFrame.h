#pragma once

#include "storage/items/CFLJobItemMakerFromDOMTree.h"

// Reads a layout frame (kind 7): its photo windows and the frame file named
// in `propInfo`, which lies in the page file's folder.
class CFLItemMakerFromTreeLayoutFrame : public CFLJobItemMakerFromDOMTree {
public:
    using CFLJobItemMakerFromDOMTree::CFLJobItemMakerFromDOMTree;

protected:
    // A layout frame without item.
    std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() override;
    int GetCommonElements() const override;
    // The windows (whatever they come to), then the item from `path` and its
    // retouch settings, which both must succeed. A name that leads to no
    // file of the page folder fails; the frame is kept without item.
    bool MakeItemFromProperty() override;
    // The windows of `emptyFrmAryInfo` replace the frame's; without any, or
    // with a window beyond the page coordinates, they stay as they are.
    virtual bool MakeItemFromEmptyFrmAryInfo(const xercesc::DOMElement* propInfo);
    // Brightness and contrast, then the colour balance, on the item.
    virtual bool MakeItemFromRetouchInfo(const xercesc::DOMElement* propInfo);
};
