/*
 * Builds the item array that results when the targeted groups are replaced by their members. It
 * walks the current array and the targets side by side in one pass, which works only while the
 * targets stand in array order.
 */
#include "model/commands/CFLCmdUnGroup.h"

#include "model/CmdResult.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdUnGroup::CFLCmdUnGroup(const std::vector<CFLAbstractTracker*>& trackers)
    : CFLCmdChangeCurrentItemArray(trackers)
{
}

int CFLCmdUnGroup::BuildNewItemArray(std::unique_ptr<ItemArray>* out)
{
    const ItemArray* current = CurrentArray();
    if (targets_.empty() || !current)
        return kCmdNotApplicable;
    auto array = std::make_unique<ItemArray>();
    array->reserve(current->size());
    // For an array A, G, B with targets A, G and a group G of x, y: A matches but stays, G gives x
    // and y, and B stays, so the result is A, x, y, B.
    std::size_t next = 0;
    for (CFLAbstractTracker* tracker : *current) {
        // Every match moves on to the next target, so a selected tracker
        // that is no group does not keep later groups together.
        const bool matched = next < targets_.size() && tracker == targets_[next];
        if (matched)
            ++next;
        const CFLItemGroup* group = CFLItemGroup::Of(tracker);
        if (matched && tracker->GetItemKind() == kItemGroup && group) {
            std::vector<CFLAbstractTracker*> children;
            group->GetChildren(&children);
            array->insert(array->end(), children.begin(), children.end());
        } else {
            array->push_back(tracker);
        }
    }
    *out = std::move(array);
    return kCmdOk;
}
