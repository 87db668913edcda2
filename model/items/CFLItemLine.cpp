/*
 * Announces stroke and rotation for a plain line and has the view draw it; derived kinds pass
 * their own kind and mask.
 */
#include "model/items/CFLItemLine.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"

CFLItemLine::CFLItemLine() : CFLAbstractItem(kItemLine, kAttrStroke | kAttrRotate) {}

std::unique_ptr<CFLAbstractItem> CFLItemLine::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemLine(*this));
}

int CFLItemLine::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    return view ? view->DrawLine(dc, this) : -20;
}
