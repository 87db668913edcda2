#include "model/trackers/TrackerCounts.h"

#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

namespace {

std::vector<CountedItem> ToCountedItems(const std::vector<CFLAbstractTracker*>& trackers)
{
    std::vector<CountedItem> items;
    for (const CFLAbstractTracker* tracker : trackers) {
        if (!tracker)
            continue;
        CountedItem item{tracker->GetItemKind(), {}};
        if (item.kind == kItemGroup)
            item.members = ToCountedItems(CFLItemGroup::MembersOf(tracker));
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

int CountItemsWithLimits(const ItemArray* trackers, ItemCounts* counts)
{
    if (!trackers)
        return -20;
    const std::vector<CountedItem> items = ToCountedItems(*trackers);
    return CountItemsWithLimits(&items, counts);
}
