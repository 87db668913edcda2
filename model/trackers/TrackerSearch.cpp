/*
 * Looks a tracker up by pointer, descending into groups by calling itself on a fetched list of
 * their members, and compares trackers by clone index.
 */
#include "model/trackers/TrackerSearch.h"

#include "model/items/CFLItemGroup.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

bool FindTracker(CFLAbstractTracker* tracker, std::vector<CFLAbstractTracker*>* array, int action,
                 bool intoGroups)
{
    if (!tracker || !array)
        return false;
    for (auto entry = array->begin(); entry != array->end(); ++entry) {
        if (*entry == tracker) {
            if (action == kFindTrackerRemove)
                array->erase(entry);
            return true;
        }
        if (!intoGroups || !*entry || (*entry)->GetTypeCode() != kTrackerGroup)
            continue;
        CFLItemGroup* group = CFLItemGroup::Of(*entry);
        if (!group)
            continue;
        std::vector<CFLAbstractTracker*> members;
        group->GetChildren(&members);
        // A smaller size means the tracker left this very list, which must then be stored in the
        // group. After a deeper hit the size is unchanged, as the inner call has stored its own
        // list.
        const std::size_t before = members.size();
        if (!FindTracker(tracker, &members, action, intoGroups))
            continue;
        if (members.size() != before)
            group->SetChildren(members);
        return true;
    }
    return false;
}

bool CompareTrackersByOrder(const CFLAbstractTracker* a, const CFLAbstractTracker* b)
{
    if (!a || !b)
        return a && !b;
    // As unsigned, an index of -1 sorts last.
    return static_cast<unsigned>(a->GetCloneIndex()) < static_cast<unsigned>(b->GetCloneIndex());
}
