/*
 * Builds a clipart in two stages: a bare frame first, then the item from its file, attached to
 * that frame and given its retouch values. Both stages meet in GetTracker(), which the property
 * step fills.
 */
#include "storage/items/CFLItemMakerFromTreeClipart.h"

#include "model/items/CFLItemClipart.h"
#include "storage/items/ItemFileNames.h"
#include "storage/items/RetouchElements.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerClipartFrame.h"

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

std::unique_ptr<CFLAbstractTracker> CFLItemMakerFromTreeClipart::MakeTrackerInstance()
{
    return std::make_unique<CFLTrackerClipartFrame>(0, 0, kNewTrackerSide, kNewTrackerSide);
}

int CFLItemMakerFromTreeClipart::GetCommonElements() const
{
    return kElementTransparency | kElementShadow | kElementRotate | kElementFlip;
}

bool CFLItemMakerFromTreeClipart::MakeItemFromProperty()
{
    const DOMElement* propInfo = FindXMLChildElement(GetElement(), "propInfo");
    std::string stored;
    std::string path;
    // A missing `propInfo` or `path` is not tested separately; the null is handed on and has to
    // end here as a failed read.
    if (!ReadXMLAttributeText(FindXMLChildElement(propInfo, "path"), "value", &stored)
        || !ResolvePageFileName(GetPageReader(), stored, &path))
        return false;
    // The item must be attached first, because the tone values are set through the tracker.
    if (!AttachItem(GetTracker(), std::make_unique<CFLItemClipart>(nullptr, path.c_str())))
        return false;
    return MakeItemFromRetouchInfo(propInfo);
}

bool CFLItemMakerFromTreeClipart::MakeItemFromRetouchInfo(const DOMElement* propInfo)
{
    const DOMElement* retouchInfo = FindXMLChildElement(propInfo, "retouchInfo");
    if (!retouchInfo)
        return false;
    CFLAbstractTracker* tracker = GetTracker();
    ReadToneElements(retouchInfo, tracker);
    ReadCutOutElement(retouchInfo, tracker);
    return true;
}
