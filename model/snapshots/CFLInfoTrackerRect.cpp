/*
 * Keeps a rectangle and angle; Restore lets the tracker apply them and passes on its answer.
 */
#include "model/snapshots/CFLInfoTrackerRect.h"

#include "model/trackers/CFLAbstractTracker.h"

CFLInfoTrackerRect::CFLInfoTrackerRect(CFLAbstractTracker* tracker, const FlRect& rect, float angle)
    : rect_(rect), angle_(angle), tracker_(tracker)
{
}

bool CFLInfoTrackerRect::Restore() { return tracker_ && tracker_->RestoreFromInfo(this); }
