/*
 * Makes a line with its item attached and then sets its two ends from the element. The ends are
 * directed points, so the dimensions step is replaced by one that does not treat the corners as a
 * rectangle.
 */
#include "storage/items/CFLItemMakerFromTreeLine.h"

#include "model/items/CFLItemLine.h"
#include "storage/items/ItemElementForms.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerLine.h"

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

namespace {

// The corner's point; (0, 0) without the corner.
FlPoint ReadEnd(const DOMElement* dimensionsInfo, const char* corner)
{
    const DOMElement* element = FindXMLChildElement(dimensionsInfo, corner);
    if (!element)
        return {};
    return {GetXMLAttributeInt(element, "horizontal"), GetXMLAttributeInt(element, "vertical")};
}

bool IsPlaceable(const FlPoint& point)
{
    return IsPlaceableCoordinate(point.x) && IsPlaceableCoordinate(point.y);
}

}  // namespace

std::unique_ptr<CFLAbstractTracker> CFLItemMakerFromTreeLine::MakeTrackerInstance()
{
    auto tracker = std::make_unique<CFLTrackerLine>(0, 0, kNewTrackerSide, kNewTrackerSide);
    if (!AttachItem(tracker.get(), std::make_unique<CFLItemLine>()))
        return nullptr;
    return tracker;
}

int CFLItemMakerFromTreeLine::GetCommonElements() const { return kElementStroke | kElementRotate; }

bool CFLItemMakerFromTreeLine::MakeItemFromDimensions()
{
    const DOMElement* dimensionsInfo = FindXMLChildElement(GetElement(), "dimensionsInfo");
    // The ends are set through this interface rather than the tracker itself; a tracker that does
    // not offer it fails the step.
    LineTrackerEnds* ends = LineTrackerEnds::Of(GetTracker());
    if (!dimensionsInfo || !ends)
        return false;
    const FlPoint start = ReadEnd(dimensionsInfo, "topLeft");
    const FlPoint end = ReadEnd(dimensionsInfo, "bottomRight");
    // Both ends are tested before either is set, so one bad end leaves the line as it was made.
    if (!IsPlaceable(start) || !IsPlaceable(end))
        return false;
    // The points are passed on unsorted: a start of (500, 100) with an end of (200, 400) keeps its
    // order.
    ends->SetStartPoint(start.x, start.y);
    ends->SetEndPoint(end.x, end.y);
    return true;
}
