/*
 * Picks the writer class for an item kind and creates it on the caller's document and element. The
 * cases are grouped as in MakeJobItemReader, and a new kind needs a case in both: with a writer
 * alone it would be saved but could not be read back.
 */
#include "storage/items/JobItemWriters.h"

#include "model/items/ItemKind.h"
#include "storage/items/CFLDTMClipartItem.h"
#include "storage/items/CFLDTMFigureItem.h"
#include "storage/items/CFLDTMGroupItem.h"
#include "storage/items/CFLDTMGuideItem.h"
#include "storage/items/CFLDTMLayoutFrameItem.h"
#include "storage/items/CFLDTMLineItem.h"
#include "storage/items/CFLDTMPhotoFrameItem.h"
#include "storage/items/CFLDTMTextItem.h"

std::unique_ptr<CFLDOMTreeMakerJobItem> MakeJobItemWriter(int kind, xercesc::DOMDocument* document,
                                                          xercesc::DOMElement* element)
{
    switch (kind) {
    case kItemLine:
        return std::make_unique<CFLDTMLineItem>(document, element);
    case kItemRectangle:
    case kItemRoundRect:
    // The writer gets only the document and the element, so which of the three figures it writes
    // has to reach it in another way than through `kind`.
    case kItemOval:
        return std::make_unique<CFLDTMFigureItem>(document, element);
    case kItemText:
        return std::make_unique<CFLDTMTextItem>(document, element);
    case kItemPhoto:
    case kItemEmptyPhotoFrame:
        return std::make_unique<CFLDTMPhotoFrameItem>(document, element);
    case kItemClipart:
        return std::make_unique<CFLDTMClipartItem>(document, element);
    case kItemLayoutFrame:
        return std::make_unique<CFLDTMLayoutFrameItem>(document, element);
    case kItemGroup:
        return std::make_unique<CFLDTMGroupItem>(document, element);
    case kItemHorizontalGuide:
    case kItemVerticalGuide:
        return std::make_unique<CFLDTMGuideItem>(document, element);
    default:
        // The caller has to test for null before using the writer.
        return nullptr;
    }
}
