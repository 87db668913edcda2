/*
 * Writes a guide as a single coordinate in place of the two corners of the common form. The item's
 * kind selects the attribute and the guide's tracker gives the position.
 */
#include "storage/items/CFLDTMGuideItem.h"

#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerGuide.h"

using xercesc::DOMElement;

int CFLDTMGuideItem::GetWrittenElements() const { return kElementDimensions; }

bool CFLDTMGuideItem::MakeTreeDimensions()
{
    auto* guide = dynamic_cast<CFLTrackerGuide*>(GetTracker());
    CFLAbstractItem* item = nullptr;
    if (!guide || !guide->GetItem(&item) || !item)
        return false;
    // Chosen before any element is created, so an unexpected kind leaves nothing behind. A
    // horizontal guide at 120 gives `locationInfo` with `horizontal` 120.
    const char* attribute = nullptr;
    switch (item->GetKind()) {
    case kItemHorizontalGuide:
        attribute = "horizontal";
        break;
    case kItemVerticalGuide:
        attribute = "vertical";
        break;
    default:
        return false;
    }
    DOMElement* dimensionsInfo = CreateXMLChildElement(GetElement(), "dimensionsInfo");
    DOMElement* locationInfo = CreateXMLChildElement(dimensionsInfo, "locationInfo");
    return SetXMLAttributeInt(locationInfo, attribute, guide->GetPosition()) != nullptr;
}
