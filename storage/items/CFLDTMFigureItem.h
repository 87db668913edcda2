#pragma once

#include "storage/items/CFLDOMTreeMakerJobItem.h"

// The element of a figure (kinds 1 to 3: rectangle, rounded rectangle,
// oval), made of common elements only.
class CFLDTMFigureItem : public CFLDOMTreeMakerJobItem {
public:
    using CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem;

protected:
    int GetWrittenElements() const override;
};
