#pragma once

#include <vector>

class CFLAbstractTracker;

// Tells the items of the trackers that their images are used once more (or
// once less), so that the photo browsers mark them as they stand. Null
// trackers and trackers without item are passed over.
void ChangeImageUse(CFLAbstractTracker* tracker, bool add);
void ChangeImageUses(const std::vector<CFLAbstractTracker*>& trackers, bool add);
// ChangeImageUses releasing, all or none: when a release throws, the uses
// released before it are counted again and the exception goes on.
void ReleaseImageUses(const std::vector<CFLAbstractTracker*>& trackers);
