#pragma once

#include <vector>

class CFLAbstractTracker;

// The action of FindTracker that takes the tracker out of where it was found.
constexpr int kFindTrackerRemove = 90;

// Whether the tracker is an entry of the array, or with `intoGroups` a member
// of a group (type code 6) in it, at any depth. With kFindTrackerRemove the
// entry is removed from the vector it was found in (a group's members when
// found inside a group), the order of the others kept. False for a null
// array or tracker and for an empty array.
bool FindTracker(CFLAbstractTracker* tracker, std::vector<CFLAbstractTracker*>* array, int action,
                 bool intoGroups);

// Orders trackers by the drawing-order number the page gives them (compared
// unsigned), so that copies can be sorted back into drawing order. A null
// tracker sorts after every tracker, so the predicate stays a strict weak
// order over arrays that hold null entries.
bool CompareTrackersByOrder(const CFLAbstractTracker* a, const CFLAbstractTracker* b);
