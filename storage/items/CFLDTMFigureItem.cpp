/*
 * Selects the common elements for a figure, without property or flip.
 */
#include "storage/items/CFLDTMFigureItem.h"

int CFLDTMFigureItem::GetWrittenElements() const
{
    return kElementDimensions | kElementFill | kElementStroke | kElementTransparency | kElementShadow
           | kElementRotate;
}
