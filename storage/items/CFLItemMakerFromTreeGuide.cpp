/*
 * Makes a guide whose direction is fixed at creation from the element's kind, then moves it to the
 * stored position. The tracker context has to be set before, since the guide takes its extent from
 * it.
 */
#include "storage/items/CFLItemMakerFromTreeGuide.h"

#include "model/items/CFLItemGuide.h"
#include "model/items/ItemKind.h"
#include "model/trackers/TrackerType.h"
#include "storage/items/ItemElementForms.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerGuide.h"

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

std::unique_ptr<CFLAbstractTracker> CFLItemMakerFromTreeGuide::MakeTrackerInstance()
{
    const int kind = GetElementKind();
    if (kind != kItemHorizontalGuide && kind != kItemVerticalGuide)
        return nullptr;
    auto tracker = std::make_unique<CFLTrackerGuide>(
        0, kind == kItemHorizontalGuide ? kGuideHorizontal : kGuideVertical, GetTrackerContext());
    // Without a page to lie across the guide has no ends and no direction.
    if (tracker->GetTypeCode() == 0 || !AttachItem(tracker.get(), std::make_unique<CFLItemGuide>()))
        return nullptr;
    return tracker;
}

// No common element is read for a guide; its position comes from MakeItemFromDimensions.
int CFLItemMakerFromTreeGuide::GetCommonElements() const { return 0; }

bool CFLItemMakerFromTreeGuide::MakeItemFromDimensions()
{
    const DOMElement* dimensionsInfo = FindXMLChildElement(GetElement(), "dimensionsInfo");
    if (!dimensionsInfo)
        return true;
    const DOMElement* locationInfo = FindXMLChildElement(dimensionsInfo, "locationInfo");
    auto* guide = dynamic_cast<CFLTrackerGuide*>(GetTracker());
    if (!locationInfo || !guide)
        return false;
    // Only the attribute of the guide's own direction is read. The range test comes first, so a
    // position outside the page coordinates does not reach SetPosition.
    const int position = GetXMLAttributeInt(
        locationInfo, GetElementKind() == kItemHorizontalGuide ? "horizontal" : "vertical");
    return IsPlaceableCoordinate(position) && guide->SetPosition(position);
}
