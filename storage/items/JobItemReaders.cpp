/*
 * Picks the reader class for an item kind and creates it on the given element, without reading
 * anything yet.
 */
#include "storage/items/JobItemReaders.h"

#include "model/items/ItemKind.h"
#include "storage/items/CFLItemMakerFromTreeClipart.h"
#include "storage/items/CFLItemMakerFromTreeFigure.h"
#include "storage/items/CFLItemMakerFromTreeGroup.h"
#include "storage/items/CFLItemMakerFromTreeGuide.h"
#include "storage/items/CFLItemMakerFromTreeLayoutFrame.h"
#include "storage/items/CFLItemMakerFromTreeLine.h"
#include "storage/items/CFLItemMakerFromTreePhotoFrame.h"
#include "storage/items/CFLItemMakerFromTreeText.h"

std::unique_ptr<CFLJobItemMakerFromDOMTree> MakeJobItemReader(int kind, xercesc::DOMElement* element)
{
    switch (kind) {
    case kItemLine:
        return std::make_unique<CFLItemMakerFromTreeLine>(element);
    // Kinds that share a reader are not told apart here, since `kind` is not passed on. MakeItem
    // reads `itemType` from the element itself, so the caller should pass the kind of this same
    // element; otherwise the class chosen and the kind it reads would disagree.
    case kItemRectangle:
    case kItemRoundRect:
    case kItemOval:
        return std::make_unique<CFLItemMakerFromTreeFigure>(element);
    case kItemText:
        return std::make_unique<CFLItemMakerFromTreeText>(element);
    case kItemPhoto:
    case kItemEmptyPhotoFrame:
        return std::make_unique<CFLItemMakerFromTreePhotoFrame>(element);
    case kItemClipart:
        return std::make_unique<CFLItemMakerFromTreeClipart>(element);
    case kItemLayoutFrame:
        return std::make_unique<CFLItemMakerFromTreeLayoutFrame>(element);
    case kItemGroup:
        return std::make_unique<CFLItemMakerFromTreeGroup>(element);
    case kItemHorizontalGuide:
    case kItemVerticalGuide:
        return std::make_unique<CFLItemMakerFromTreeGuide>(element);
    default:
        // The caller has to test for null before it sets the page reader or context.
        return nullptr;
    }
}
