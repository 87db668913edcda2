#pragma once

#include "model/items/CFLAbstractItem.h"

// A rectangle, rounded rectangle or oval: the shape is the kind (1, 2, 3).
class CFLItemFigure : public CFLAbstractItem {
public:
    explicit CFLItemFigure(int kind);
    std::unique_ptr<CFLAbstractItem> Clone() const override;

private:
    CFLItemFigure(const CFLItemFigure& other) = default;
};
