/*
 * Reads a layout frame in the order photo windows, frame file, retouch values. The windows belong
 * to the tracker and need no item, while the retouch values are set after the item is attached.
 * MakeItemFromProperty runs these steps and decides the result from the last two only.
 */
#include "storage/items/CFLItemMakerFromTreeLayoutFrame.h"

#include "model/geometry/PhotoWindowRect.h"
#include "model/items/CFLItemLayoutframe.h"
#include "storage/items/ItemElementForms.h"
#include "storage/items/ItemFileNames.h"
#include "storage/items/RetouchElements.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"

#include <vector>

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

std::unique_ptr<CFLAbstractTracker> CFLItemMakerFromTreeLayoutFrame::MakeTrackerInstance()
{
    return std::make_unique<CFLTrackerLayoutFrame>(0, 0, kNewTrackerSide, kNewTrackerSide);
}

int CFLItemMakerFromTreeLayoutFrame::GetCommonElements() const
{
    return kElementTransparency | kElementShadow | kElementRotate | kElementFlip;
}

bool CFLItemMakerFromTreeLayoutFrame::MakeItemFromProperty()
{
    const DOMElement* propInfo = FindXMLChildElement(GetElement(), "propInfo");
    if (!propInfo)
        return false;
    // Runs before the path is resolved, so the windows are in place even when the file is not
    // found. The answer is dropped on purpose: a frame without usable windows is no failure.
    MakeItemFromEmptyFrmAryInfo(propInfo);
    std::string stored;
    std::string path;
    if (!ReadXMLAttributeText(FindXMLChildElement(propInfo, "path"), "value", &stored)
        || !ResolvePageFileName(GetPageReader(), stored, &path))
        return false;
    if (!AttachItem(GetTracker(), std::make_unique<CFLItemLayoutframe>(nullptr, path.c_str())))
        return false;
    return MakeItemFromRetouchInfo(propInfo);
}

bool CFLItemMakerFromTreeLayoutFrame::MakeItemFromEmptyFrmAryInfo(const DOMElement* propInfo)
{
    auto* frame = dynamic_cast<CFLTrackerLayoutFrame*>(GetTracker());
    const std::vector<DOMElement*> elements =
        FindXMLChildElements(FindXMLChildElement(propInfo, "emptyFrmAryInfo"), "emptyFrmInfo");
    // Leaving here keeps the frame's present windows; an empty list does not clear them.
    if (!frame || elements.empty())
        return false;
    // The windows are gathered here and handed over together after the last test. If the third of
    // three is out of range, the first two are not set either.
    std::vector<PhotoWindowRect> windows;
    windows.reserve(elements.size());
    for (const DOMElement* element : elements) {
        FlRect rect;
        // An incomplete rectangle reads as all 0.
        ReadDimensionsRect(FindXMLChildElement(element, "dimensionsInfo"), &rect);
        if (!IsPlaceableRect(rect))
            return false;
        // The angle is taken as read; only the rectangle is tested against the page coordinates.
        const float angle = ReadRotateDegree(FindXMLChildElement(element, "rotateInfo"));
        windows.push_back({rect.left, rect.top, rect.right, rect.bottom, angle});
    }
    return frame->SetPhotoWindowRects(std::move(windows));
}

bool CFLItemMakerFromTreeLayoutFrame::MakeItemFromRetouchInfo(const DOMElement* propInfo)
{
    const DOMElement* retouchInfo = FindXMLChildElement(propInfo, "retouchInfo");
    if (!retouchInfo)
        return false;
    // The answers of both readers are dropped, so only a missing `retouchInfo` fails this step.
    ReadBrightnessContrastElements(retouchInfo, GetTracker());
    ReadColorBalanceElement(retouchInfo, GetTracker());
    return true;
}
