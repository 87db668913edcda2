/*
 * Reads a photo frame from two separate `retouchInfo` elements: the one inside `imageInfo` belongs
 * to the photo, the one directly in `propInfo` to the frame. MakeItemFromProperty attaches the
 * photo, if there is one, then sets the cut-out and the placement.
 */
#include "storage/items/CFLItemMakerFromTreePhotoFrame.h"

#include "model/items/CFLItemPhoto.h"
#include "storage/items/RetouchElements.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

std::unique_ptr<CFLAbstractTracker> CFLItemMakerFromTreePhotoFrame::MakeTrackerInstance()
{
    return std::make_unique<CFLTrackerPhotoFrame>(0, 0, kNewTrackerSide, kNewTrackerSide);
}

int CFLItemMakerFromTreePhotoFrame::GetCommonElements() const
{
    return kElementStroke | kElementTransparency | kElementShadow | kElementRotate | kElementFlip;
}

bool CFLItemMakerFromTreePhotoFrame::MakeItemFromProperty()
{
    const DOMElement* propInfo = FindXMLChildElement(GetElement(), "propInfo");
    // An empty frame passes the photo step, but it still needs a cut-out and an `indicateType` to
    // succeed.
    if (!propInfo || !MakeItemFromImageInfo(propInfo) || !MakeItemFromCutOut(propInfo))
        return false;
    const DOMElement* indicateType = FindXMLChildElement(propInfo, "indicateType");
    if (!indicateType)
        return false;
    // The frame answers 0 when the placement is already so.
    GetTracker()->SetIndicateType(GetXMLAttributeInt(indicateType, "value"));
    return true;
}

bool CFLItemMakerFromTreePhotoFrame::MakeItemFromImageInfo(const DOMElement* propInfo)
{
    const DOMElement* imageInfo = FindXMLChildElement(propInfo, "imageInfo");
    std::string imageId;
    if (!ReadXMLAttributeText(FindXMLChildElement(imageInfo, "imageId"), "value", &imageId))
        return true;
    const DOMElement* rotate = FindXMLChildElement(imageInfo, "rotate");
    auto photo = std::make_unique<CFLItemPhoto>(nullptr, imageId.c_str());
    // Set while `photo` still owns the item, as the pointer is empty after the move below. A
    // missing `rotate` means 0.
    photo->SetRotation(rotate ? GetXMLAttributeInt(rotate, "value") : 0);
    // The retouch values go through the tracker, so the photo has to be attached before they are
    // read.
    return AttachItem(GetTracker(), std::move(photo)) && MakeItemFromRetouchInfo(imageInfo);
}

bool CFLItemMakerFromTreePhotoFrame::MakeItemFromRetouchInfo(const DOMElement* imageInfo)
{
    const DOMElement* retouchInfo = FindXMLChildElement(imageInfo, "retouchInfo");
    if (!retouchInfo)
        return false;
    CFLAbstractTracker* tracker = GetTracker();
    // The answers are dropped: one bad value does not fail the photo, only a missing `retouchInfo`
    // does.
    ReadToneElements(retouchInfo, tracker);
    ReadCropElement(retouchInfo, tracker);
    return true;
}

bool CFLItemMakerFromTreePhotoFrame::MakeItemFromCutOut(const DOMElement* propInfo)
{
    const DOMElement* retouchInfo = FindXMLChildElement(propInfo, "retouchInfo");
    // Unlike the photo's values, the cut-out must be accepted; an answer other than 1 ends the
    // property before the placement is read.
    return retouchInfo && ReadCutOutElement(retouchInfo, GetTracker()) == 1;
}
