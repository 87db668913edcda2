/*
 * Passes image uses from trackers on to their items; releasing a whole list keeps track of its
 * progress so that it can undo itself.
 */
#include "model/trackers/TrackerImageUse.h"

#include "model/items/CFLAbstractItem.h"
#include "model/trackers/CFLAbstractTracker.h"

void ChangeImageUse(CFLAbstractTracker* tracker, bool add)
{
    CFLAbstractItem* item = nullptr;
    if (!tracker || !tracker->GetItem(&item) || !item)
        return;
    if (add)
        item->AddImageUse();
    else
        item->ReleaseImageUse();
}

void ChangeImageUses(const std::vector<CFLAbstractTracker*>& trackers, bool add)
{
    for (CFLAbstractTracker* tracker : trackers)
        ChangeImageUse(tracker, add);
}

void ReleaseImageUses(const std::vector<CFLAbstractTracker*>& trackers)
{
    // Counts finished releases only: when the third of five throws, it is 2, and entries 0 and 1
    // are counted again.
    std::size_t released = 0;
    try {
        for (; released < trackers.size(); ++released)
            ChangeImageUse(trackers[released], false);
    } catch (...) {
        for (std::size_t i = 0; i < released; ++i)
            ChangeImageUse(trackers[i], true);
        throw;
    }
}
