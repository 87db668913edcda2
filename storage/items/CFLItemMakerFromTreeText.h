#pragma once

#include "storage/items/CFLJobItemMakerFromDOMTree.h"

// Reads a text (kind 4): a text frame with an empty text item, whose
// `propInfo` gives the text, its style and, for a caption, the key of its
// photo frame.
class CFLItemMakerFromTreeText : public CFLJobItemMakerFromDOMTree {
public:
    using CFLJobItemMakerFromDOMTree::CFLJobItemMakerFromDOMTree;

protected:
    std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() override;
    int GetCommonElements() const override;
    // Needs `propInfo`; its three parts are read independently, and none of
    // them fails the property.
    bool MakeItemFromProperty() override;

private:
    // The `commentLine` texts joined by "\n" become the text.
    void MakeItemFromPropertyCommentInfo(const xercesc::DOMElement* propInfo);
    // A fresh style from the children present, then the curve; without
    // `textInfo` the item keeps its default style.
    void MakeItemFromPropertyTextInfo(const xercesc::DOMElement* propInfo);
    // The `imageId` of `assocPhotoInfo`, kept as the associated photo key.
    void MakeItemFromPropertyAssocPhotoInfo(const xercesc::DOMElement* propInfo);
};
