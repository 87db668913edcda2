#include "model/items/CFLItemGroup.h"

#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"

CFLItemGroup::CFLItemGroup() : CFLAbstractItem(kItemGroup, kAttrRotate | kAttrPosition) {}

int CFLItemGroup::SetChildren(const std::vector<CFLAbstractTracker*>& children)
{
    children_ = children;
    return 1;
}

int CFLItemGroup::GetChildren(std::vector<CFLAbstractTracker*>* out) const
{
    if (out == nullptr)
        return -20;
    *out = children_;
    return 1;
}
