/*
 * Creates a shape item with a fixed attribute mask for each kind and leaves the drawing to the
 * view, which is told the kind to draw.
 */
#include "model/items/CFLItemFigure.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/records/AttributeMask.h"

CFLItemFigure::CFLItemFigure(int kind)
    : CFLAbstractItem(kind, kAttrFill | kAttrStroke | kAttrRotate | kAttrShadow |
                                kAttrTransparency | kAttrPosition | kAttrSize)
{
}

std::unique_ptr<CFLAbstractItem> CFLItemFigure::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemFigure(*this));
}

int CFLItemFigure::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    return view ? view->DrawFigure(dc, this, GetKind()) : -20;
}
