#pragma once

#include "storage/items/CFLDOMTreeMakerJobItem.h"

// The element of a text (kind 4): the common elements and a `propInfo` with
// the text as comment lines, its style and, for a caption, the z order of
// its photo frame. A page template keeps its captions but not their texts.
class CFLDTMTextItem : public CFLDOMTreeMakerJobItem {
public:
    using CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem;

    // The tracker holds a text item.
    bool IsValid() const;
    // The text is the caption of a photo frame.
    bool IsAssociatedPhotoFrame() const;

protected:
    int GetWrittenElements() const override;
    // `commentInfo`, `textInfo` and `assocPhotoInfo`, each independent of
    // the others; false for a tracker without text item.
    bool MakeTreeProperty() override;

    virtual bool MakeTreePropertyCommentInfo(xercesc::DOMElement* propInfo);
    virtual bool MakeTreePropertyTextInfo(xercesc::DOMElement* propInfo);
    virtual bool MakeTreePropertyAssocPhotoInfo(xercesc::DOMElement* propInfo);
};
