#pragma once

#include "model/geometry/PhotoWindowRect.h"
#include "model/snapshots/CFLInfoSet.h"
#include "model/snapshots/CFLInfoTrackerRect.h"

#include <vector>

class CFLAbstractTracker;

// A layout frame's snapshot: the set part holds one snapshot per member in
// the frame's order; the rectangle part holds the frame's own rectangle and
// angle, besides its photo windows and its member list as they were.
// Restoring puts the members back first, then the frame, so that the frame's
// handle update sees the members' geometry restored.
class CFLInfoTrackerLtFrm : public CFLInfoSet, public CFLInfoTrackerRect {
public:
    // `layoutFrame` and the members are not owned.
    CFLInfoTrackerLtFrm(CFLAbstractTracker* layoutFrame, const FlRect& rect, float angle,
                        std::vector<PhotoWindowRect> windows, std::vector<CFLAbstractTracker*> members);

    // The members' snapshots, then the frame's RestoreFromInfo with the
    // rectangle part; true when either put something back.
    bool Restore() override;

    CFLAbstractTracker* GetLayoutFrame() const { return GetTracker(); }
    const std::vector<PhotoWindowRect>& GetPhotoWindowRects() const { return windows_; }
    const std::vector<CFLAbstractTracker*>& GetMembers() const { return members_; }

private:
    std::vector<PhotoWindowRect> windows_;
    std::vector<CFLAbstractTracker*> members_;
};
