/*
 * Draws a guide through the view and starts as the vertical kind with an empty attribute mask,
 * unlike a plain line.
 */
#include "model/items/CFLItemGuide.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/items/ItemKind.h"

CFLItemGuide::CFLItemGuide() : CFLItemLine(kItemVerticalGuide, 0) {}

std::unique_ptr<CFLAbstractItem> CFLItemGuide::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemGuide(*this));
}

int CFLItemGuide::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    return view ? view->DrawGuide(dc, this) : -20;
}
