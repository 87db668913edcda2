#pragma once

#include "model/items/CFLAbstractItem.h"

// A straight line. Its end points and stroke are its tracker's.
class CFLItemLine : public CFLAbstractItem {
public:
    CFLItemLine();
    std::unique_ptr<CFLAbstractItem> Clone() const override;

protected:
    CFLItemLine(int kind, int attributeMask) : CFLAbstractItem(kind, attributeMask) {}
    CFLItemLine(const CFLItemLine& other) = default;
};
