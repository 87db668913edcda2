#pragma once

#include "storage/items/CFLJobItemMakerFromDOMTree.h"

// Reads a photo frame (kind 5 with a photo, 10 empty). The photo is stored
// by its image-database id; its item is made without bitmap, which the page
// loads later.
class CFLItemMakerFromTreePhotoFrame : public CFLJobItemMakerFromDOMTree {
public:
    using CFLJobItemMakerFromDOMTree::CFLJobItemMakerFromDOMTree;

protected:
    // An empty photo frame.
    std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() override;
    int GetCommonElements() const override;
    // The photo, the cut-out and the indicate type, each step needing the
    // one before; a failing step ends the property, the frame is kept.
    bool MakeItemFromProperty() override;

    // The photo of `imageInfo` with its retouch settings; without `imageInfo`
    // or its `imageId` the frame stays empty, which succeeds.
    virtual bool MakeItemFromImageInfo(const xercesc::DOMElement* propInfo);
    // The photo's settings from the `retouchInfo` in `imageInfo`: soft edge,
    // brightness and contrast, colour balance, sepia or monochrome, crop.
    virtual bool MakeItemFromRetouchInfo(const xercesc::DOMElement* imageInfo);
    // The frame's cut-out, from the `retouchInfo` directly in `propInfo`.
    virtual bool MakeItemFromCutOut(const xercesc::DOMElement* propInfo);
};
