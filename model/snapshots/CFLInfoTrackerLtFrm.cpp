/*
 * Combines the restore steps of its two bases, the member set and the frame rectangle, into one.
 */
#include "model/snapshots/CFLInfoTrackerLtFrm.h"

#include <utility>

CFLInfoTrackerLtFrm::CFLInfoTrackerLtFrm(CFLAbstractTracker* layoutFrame, const FlRect& rect, float angle,
                                         std::vector<PhotoWindowRect> windows,
                                         std::vector<CFLAbstractTracker*> members)
    : CFLInfoTrackerRect(layoutFrame, rect, angle), windows_(std::move(windows)), members_(std::move(members))
{
}

bool CFLInfoTrackerLtFrm::Restore()
{
    const bool membersRestored = CFLInfoSet::Restore();
    // Runs even when no member was restored; joining both calls directly with || would skip the
    // frame after a member's success.
    const bool frameRestored = CFLInfoTrackerRect::Restore();
    return membersRestored || frameRestored;
}
