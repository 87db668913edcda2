/*
 * Replaces several trackers in the page's array with one group tracker whose item lists them as
 * children. The constructor narrows the targets, and BuildNewItemArray works on a copy of the
 * current array, so a refusal leaves the page's own array alone. The array and the group's item
 * hold bare pointers; the group itself is owned by groupTracker_ until OnDiscard frees it or
 * GetReleasedItems gives it up.
 */
#include "model/commands/CFLCmdGroup.h"

#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <algorithm>
#include <limits>

namespace {

bool CannotBeGrouped(const CFLAbstractTracker* tracker)
{
    const int kind = tracker->GetItemKind();
    return kind == kItemLayoutFrame || kind == kItemHorizontalGuide || kind == kItemVerticalGuide
        || tracker->IsAssociated() || tracker->GetLinkedTracker() != nullptr;
}

void Merge(FlRect* into, const FlRect& r)
{
    into->left = std::min(into->left, r.left);
    into->top = std::min(into->top, r.top);
    into->right = std::max(into->right, r.right);
    into->bottom = std::max(into->bottom, r.bottom);
}

}  // namespace

CFLCmdGroup::CFLCmdGroup(const std::vector<CFLAbstractTracker*>& trackers)
    : CFLCmdChangeCurrentItemArray(trackers)
{
    for (CFLAbstractTracker* tracker : targets_)
        tracker->Select(false);
    std::erase_if(targets_, CannotBeGrouped);
}

CFLCmdGroup::~CFLCmdGroup() = default;

int CFLCmdGroup::BuildNewItemArray(std::unique_ptr<ItemArray>* out)
{
    const ItemArray* current = CurrentArray();
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (targets_.size() < 2 || !current || !services)
        return kCmdNotApplicable;
    auto array = std::make_unique<ItemArray>(*current);
    // Starts inside out, so that the first rectangle merged sets all four sides: {10, 20, 110, 70}
    // gives exactly that, and later ones can only widen it.
    FlRect bounds{1000000, 1000000, -1000000, -1000000};
    // The group takes the place of its top-most member: where the last
    // target was removed, or the end when not every target was found.
    std::size_t next = 0;
    std::size_t insertAt = std::numeric_limits<std::size_t>::max();
    // One pass is enough because the targets come in array order. After an erase `i` stays, since
    // the next element has slid into its place.
    for (std::size_t i = 0; i < array->size() && next < targets_.size();) {
        if ((*array)[i] != targets_[next]) {
            ++i;
            continue;
        }
        FlRect r;
        if (targets_[next]->GetBoundingRect(&r, true))
            Merge(&bounds, r);
        array->erase(array->begin() + static_cast<std::ptrdiff_t>(i));
        // With [a, b, c, d] and targets b and d, b goes at index 1 and d at index 2, so the group
        // is inserted at 2: [a, c, group].
        if (++next == targets_.size())
            insertAt = i;
    }
    insertAt = std::min(insertAt, array->size());

    auto item = std::make_unique<CFLItemGroup>();
    std::unique_ptr<CFLAbstractTracker> group = services->NewGroupTracker(bounds);
    if (!group)
        return kCmdNotApplicable;
    item->SetChildren(targets_);
    if (group->SetItem(std::move(item)) == 0)
        return kCmdNotApplicable;
    group->Select(true);
    // With the page's context the group knows the view: its outline and
    // handles are counted in the areas repainted now and on undo.
    if (CFLJobController* controller = Controller())
        group->SetContext(controller->GetTrackerContext());
    array->insert(array->begin() + static_cast<std::ptrdiff_t>(insertAt), group.get());
    std::vector<RedrawArea> areas;
    if (group->GetInvalidRects(&areas))
        AddInvalidRects(std::move(areas));
    // Kept only after the last step that can refuse; until then an early return frees the new
    // group with the local pointer.
    groupTracker_ = std::move(group);
    *out = std::move(array);
    return kCmdOk;
}

int CFLCmdGroup::OnDiscard()
{
    const int result = CFLCmdChangeCurrentItemArray::OnDiscard();
    groupTracker_.reset();
    return result;
}

int CFLCmdGroup::GetReleasedItems(std::vector<ItemArray*>* out)
{
    const int result = CFLCmdChangeCurrentItemArray::GetReleasedItems(out);
    // Gives up ownership without destroying the group. On any other answer the command still owns
    // it.
    if (result == kCmdOk)
        static_cast<void>(groupTracker_.release());
    return result;
}
