#pragma once

#include "model/items/CFLAbstractItem.h"

// A straight line. Its end points and stroke are its tracker's.
class CFLItemLine : public CFLAbstractItem {
public:
    CFLItemLine();
    std::unique_ptr<CFLAbstractItem> Clone() const override;
    // The view adapter's line; -20 without view.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;

protected:
    CFLItemLine(int kind, int attributeMask) : CFLAbstractItem(kind, attributeMask) {}
    CFLItemLine(const CFLItemLine& other) = default;
};
