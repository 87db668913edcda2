/*
 * Adds new trackers to the page by building a fresh item array instead of changing the current
 * one. targets_ points at the trackers that made_ owns, so the two lists have to change together.
 * Ownership ends in one of two ways: OnDiscard frees the trackers, or GetReleasedItems lets them
 * go.
 */
#include "model/commands/CFLCmdAddItem.h"

#include "model/CmdResult.h"
#include "model/geometry/ItemCounts.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerImageUse.h"

#include <algorithm>

namespace {

std::vector<CFLAbstractTracker*> RawOf(const CFLCmdAddItem::OwnedTrackers& trackers)
{
    std::vector<CFLAbstractTracker*> raw;
    raw.reserve(trackers.size());
    for (const std::unique_ptr<CFLAbstractTracker>& tracker : trackers)
        raw.push_back(tracker.get());
    return raw;
}

bool IsGuide(const CFLAbstractTracker* tracker)
{
    const int kind = tracker ? tracker->GetItemKind() : -1;
    return kind == kItemHorizontalGuide || kind == kItemVerticalGuide;
}

}  // namespace

CFLCmdAddItem::CFLCmdAddItem(OwnedTrackers trackers, bool checkLimits)
    : CFLCmdChangeCurrentItemArray(RawOf(trackers))
    , checkLimits_(checkLimits)
{
    // The base has already read the plain pointers, so the owners can move now.
    std::erase(trackers, nullptr);
    made_ = std::move(trackers);
}

CFLCmdAddItem::~CFLCmdAddItem() = default;

void CFLCmdAddItem::AddMade(std::unique_ptr<CFLAbstractTracker> tracker)
{
    // Reserving first means the last push_back cannot throw and leave targets_ with a pointer to a
    // freed tracker.
    made_.reserve(made_.size() + 1);
    targets_.push_back(tracker.get());
    made_.push_back(std::move(tracker));
}

void CFLCmdAddItem::FreeMade()
{
    targets_.clear();
    made_.clear();
}

// Existing guides stay at the end: current a, guide, b plus new n gives a, b, n, guide. Both limit
// passes share one ItemCounts, and `out` is set only on success.
int CFLCmdAddItem::BuildNewItemArray(std::unique_ptr<ItemArray>* out)
{
    const ItemArray* current = CurrentArray();
    if (targets_.empty() || !current)
        return kCmdNotApplicable;
    auto array = std::make_unique<ItemArray>();
    array->reserve(current->size() + targets_.size());
    std::copy_if(current->begin(), current->end(), std::back_inserter(*array),
                 [](const CFLAbstractTracker* tracker) { return !IsGuide(tracker); });
    array->insert(array->end(), targets_.begin(), targets_.end());
    ItemArray guides;
    std::copy_if(current->begin(), current->end(), std::back_inserter(guides), IsGuide);
    if (checkLimits_) {
        ItemCounts counts;
        int result = CountItemsWithLimits(array.get(), &counts);
        if (result == kCmdOk)
            result = CountItemsWithLimits(&guides, &counts);
        if (result != kCmdOk)
            return result;
    }
    array->insert(array->end(), guides.begin(), guides.end());
    *out = std::move(array);
    return kCmdOk;
}

// The first run counts nothing; InsertImages does that itself for its new frames.
void CFLCmdAddItem::TakeEffect(bool first)
{
    if (!first)
        ChangeImageUses(targets_, true);
}

void CFLCmdAddItem::RevertEffect()
{
    ChangeImageUses(targets_, false);
}

int CFLCmdAddItem::OnDiscard()
{
    // The base goes first, while the trackers are still alive.
    const int result = CFLCmdChangeCurrentItemArray::OnDiscard();
    FreeMade();
    return result;
}

int CFLCmdAddItem::GetReleasedItems(std::vector<ItemArray*>* out)
{
    const int result = CFLCmdChangeCurrentItemArray::GetReleasedItems(out);
    if (result != kCmdOk)
        return result;
    // Reached only when the base has handed out its arrays; otherwise made_ stays the owner.
    LetGo(&made_);
    return kCmdOk;
}
