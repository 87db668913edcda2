#pragma once

#include <vector>

class CFLAbstractTracker;

// Tells the items of the trackers that their images are used once more (or
// once less), so that the photo browsers mark them as they stand. Null
// trackers and trackers without item are passed over.
void ChangeImageUse(CFLAbstractTracker* tracker, bool add);
void ChangeImageUses(const std::vector<CFLAbstractTracker*>& trackers, bool add);
