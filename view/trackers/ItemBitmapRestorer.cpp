/*
 * The constructor fetches the item's bitmap into kept_ and the destructor moves it back, so the
 * item must outlive this object.
 */
#include "view/trackers/ItemBitmapRestorer.h"

#include "model/items/CFLAbstractItem.h"

#include <utility>

ItemBitmapRestorer::ItemBitmapRestorer(CFLAbstractItem& item)
    : item_(item)
{
    item_.GetBitmap(&kept_);
}

ItemBitmapRestorer::~ItemBitmapRestorer() { item_.SetBitmap(std::move(kept_)); }
