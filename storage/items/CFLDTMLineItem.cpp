/*
 * Writes a line by its end points instead of the common rectangle, which would not tell start from
 * end or which diagonal the line follows.
 */
#include "storage/items/CFLDTMLineItem.h"

#include "view/trackers/CFLTrackerLine.h"

int CFLDTMLineItem::GetWrittenElements() const
{
    return kElementDimensions | kElementStroke | kElementRotate;
}

bool CFLDTMLineItem::MakeTreeDimensions()
{
    auto* line = dynamic_cast<CFLTrackerLine*>(GetTracker());
    FlPoint start;
    FlPoint end;
    if (!line || !line->GetStartPoint(&start) || !line->GetEndPoint(&end))
        return false;
    return MakeTreeDimensionsOf(GetElement(), start, end) != nullptr;
}
