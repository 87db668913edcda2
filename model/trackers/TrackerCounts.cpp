/*
 * Counts trackers by item kind in two ways. For a page, the trackers are first turned into a tree
 * of CountedItem, which the counting function for such items walks, and CountPageItems copies its
 * figures into PageCounts. For a selection, CountSelectedItems goes over the trackers directly and
 * counts a group as one item, without opening it.
 */
#include "model/trackers/TrackerCounts.h"

#include "model/CmdResult.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

namespace {

// Calls itself for the members of a group, so groups within groups keep their nesting. Null
// trackers are left out, so the result can be shorter than the input.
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
    // The argument type picks the overload for CountedItem here, so this is not a call to itself.
    return CountItemsWithLimits(&items, counts);
}

namespace {

// The count an item kind adds to; null for a kind the selection counts do
// not know, which the total leaves out as well.
int* CountOfKind(int kind, SelectionCounts& counts)
{
    switch (kind) {
    case kItemLine:
    case kItemRectangle:
    case kItemRoundRect:
    case kItemOval:
        return &counts.linesAndFigures;
    case kItemText:
        return &counts.texts;
    case kItemPhoto:
        return &counts.photos;
    case kItemClipart:
        return &counts.cliparts;
    case kItemLayoutFrame:
    case kItemLayoutFrameCounted:
        return &counts.layoutFrames;
    case kItemGroup:
        return &counts.groups;
    case kItemEmptyPhotoFrame:
        return &counts.emptyPhotoFrames;
    case kItemHorizontalGuide:
        return &counts.horizontalGuides;
    case kItemVerticalGuide:
        return &counts.verticalGuides;
    default:
        return nullptr;
    }
}

}  // namespace

int CountSelectedItems(const ItemArray* selected, SelectionCounts* out)
{
    SelectionCounts counts;
    int bits = 0;
    // A null array is replaced by an empty one, so the loop does not run and `out` still receives
    // zeros.
    for (const CFLAbstractTracker* tracker : selected ? *selected : ItemArray{}) {
        // The pointer leads into the local `counts`, so the increment below lands in the right
        // field. A null tracker or unknown kind is skipped whole: it adds neither to the total nor
        // to the linked and layout figures.
        int* count = tracker ? CountOfKind(tracker->GetItemKind(), counts) : nullptr;
        if (!count)
            continue;
        ++*count;
        ++counts.total;
        // The two bits are gathered over the whole selection: one photo with a caption and another
        // item in a layout frame give 1 | 2 = 3, as does a single item that has both.
        if (tracker->GetLinkedTracker()) {
            ++counts.linked;
            bits |= 1;
        }
        if (tracker->GetLayoutFrame()) {
            ++counts.layoutAssociated;
            bits |= 2;
        }
    }
    if (out)
        *out = counts;
    return bits;
}

// `out` is cleared before the array is tested, so a caller who gets kCmdMissing finds zeros and
// not old figures.
int CountPageItems(const ItemArray* trackers, PageCounts* out)
{
    if (out)
        *out = {};
    ItemCounts counts;
    if (!trackers)
        return kCmdMissing;
    // A passed limit still leaves every item counted.
    CountItemsWithLimits(trackers, &counts);
    PageCounts page;
    page.photos = counts.photos;
    page.cliparts = counts.clipart;
    // The shapes count holds the lines as well.
    page.linesAndFigures = counts.shapes;
    page.layoutFrames = counts.layoutFrames;
    page.texts = counts.texts;
    page.groups = counts.groups;
    page.horizontalGuides = counts.horizontalGuides;
    page.verticalGuides = counts.verticalGuides;
    page.emptyPhotoFrames = counts.emptyPhotoFrames;
    // The total is the sum of the fields just filled, so it always agrees with them; the lines are
    // in linesAndFigures already and must not be added again.
    page.total = page.photos + page.cliparts + page.linesAndFigures + page.layoutFrames + page.texts + page.groups
                 + page.horizontalGuides + page.verticalGuides + page.emptyPhotoFrames;
    if (out)
        *out = page;
    return kCmdOk;
}
