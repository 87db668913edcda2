#pragma once

#include "model/items/CFLAbstractItem.h"

// A rectangle, rounded rectangle or oval: the shape is the kind (1, 2, 3).
class CFLItemFigure : public CFLAbstractItem {
public:
    explicit CFLItemFigure(int kind);
    std::unique_ptr<CFLAbstractItem> Clone() const override;
    // The view adapter's figure of this kind; -20 without view.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;

private:
    CFLItemFigure(const CFLItemFigure& other) = default;
};
