#pragma once

#include "model/ItemArray.h"

class CFLAbstractTracker;

// The edit mode's primary tracker: the one selected tracker whose handles
// and limits rule a drag, the one arranging lines the others up on. It is
// never owned: commands, undo and redo may take it off the page behind the
// mode's back, so it only counts while it is one of the selected trackers
// of the current item array.
class EditPrimary {
public:
    // As last chosen, whether or not it is still selected; for comparing
    // with other trackers, never for using.
    CFLAbstractTracker* Get() const { return tracker_; }
    // The primary tracker when it is still one of `selected`, else NULL.
    CFLAbstractTracker* Checked(const ItemArray& selected) const;
    // Takes `tracker` (or none) as it stands, marking nothing.
    void Keep(CFLAbstractTracker* tracker) { tracker_ = tracker; }
    // Takes `tracker` and marks it primary.
    void Make(CFLAbstractTracker* tracker);
    void Forget() { tracker_ = nullptr; }

private:
    CFLAbstractTracker* tracker_ = nullptr;
};
