#pragma once

#include "storage/items/CFLDOMTreeMakerJobItem.h"

class CFLItemPhoto;
class CFLTrackerPhotoFrame;

// The element of a photo frame (kind 5 with a photo, 10 empty): the frame's
// cut-out, its photo by image id with the photo's rotation and retouch
// values, and how the photo is placed. A page template offers the frame
// only: no photo and no flip.
class CFLDTMPhotoFrameItem : public CFLDOMTreeMakerJobItem {
public:
    using CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem;

protected:
    int GetWrittenElements() const override;
    bool MakeTreeProperty() override;

    // `retouchInfo` holding only the frame's `cutOut`.
    virtual bool MakeTreePropertyRetouchInfo(xercesc::DOMElement* propInfo);
    // `imageInfo`; nothing, and true, in a page template or without photo.
    virtual bool MakeTreePropertyImageInfo(xercesc::DOMElement* propInfo);
    virtual bool MakeTreePropertyIndicateType(xercesc::DOMElement* propInfo);

private:
    CFLTrackerPhotoFrame* PhotoFrame() const;
    // The photo the frame holds; null for an empty frame.
    CFLItemPhoto* Photo() const;
};
