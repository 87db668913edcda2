#include "model/items/CFLItemLine.h"

#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"

CFLItemLine::CFLItemLine() : CFLAbstractItem(kItemLine, kAttrStroke | kAttrRotate) {}

std::unique_ptr<CFLAbstractItem> CFLItemLine::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemLine(*this));
}
