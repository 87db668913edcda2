/*
 * Makes a figure tracker with its item already attached; no property step is overridden, so the
 * look comes in through the flags of GetCommonElements.
 */
#include "storage/items/CFLItemMakerFromTreeFigure.h"

#include "model/items/CFLItemFigure.h"
#include "model/items/ItemKind.h"
#include "view/trackers/CFLTrackerFigure.h"

std::unique_ptr<CFLAbstractTracker> CFLItemMakerFromTreeFigure::MakeTrackerInstance()
{
    const int kind = GetElementKind();
    if (kind != kItemRectangle && kind != kItemRoundRect && kind != kItemOval)
        return nullptr;
    auto tracker = std::make_unique<CFLTrackerFigure>(0, 0, kNewTrackerSide, kNewTrackerSide);
    // Leaving with null destroys the tracker too, so no figure without item gets out.
    if (!AttachItem(tracker.get(), std::make_unique<CFLItemFigure>(kind)))
        return nullptr;
    return tracker;
}

int CFLItemMakerFromTreeFigure::GetCommonElements() const
{
    return kElementFill | kElementStroke | kElementTransparency | kElementShadow | kElementRotate;
}
#include <xercesc/dom/DOM.hpp>

