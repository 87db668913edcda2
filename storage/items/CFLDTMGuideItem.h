#pragma once

#include "storage/items/CFLDOMTreeMakerJobItem.h"

// The element of a guide (kinds 12 horizontal and 13 vertical): only its
// position, as `dimensionsInfo`/`locationInfo` with the attribute
// `horizontal` or `vertical` named after the kind.
class CFLDTMGuideItem : public CFLDOMTreeMakerJobItem {
public:
    using CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem;

protected:
    int GetWrittenElements() const override;
    // Nothing for a guide without item.
    bool MakeTreeDimensions() override;
};
