/*
 * Holds the chosen tracker as a bare pointer and vouches for it by comparing pointers, never by
 * dereferencing it.
 */
#include "view/modes/EditPrimary.h"

#include "model/trackers/CFLAbstractTracker.h"

#include <algorithm>

CFLAbstractTracker* EditPrimary::Checked(const ItemArray& selected) const
{
    return tracker_ && std::find(selected.begin(), selected.end(), tracker_) != selected.end() ? tracker_ : nullptr;
}

// `tracker` must not be null; Keep takes null.
void EditPrimary::Make(CFLAbstractTracker* tracker)
{
    tracker_ = tracker;
    tracker->SetPrimary(true);
}
