#pragma once

#include "storage/items/CFLDOMTreeMakerJobItem.h"

// The element of a line (kind 0): its dimensions are its end points, start
// as `topLeft` and end as `bottomRight`.
class CFLDTMLineItem : public CFLDOMTreeMakerJobItem {
public:
    using CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem;

protected:
    int GetWrittenElements() const override;
    bool MakeTreeDimensions() override;
};
