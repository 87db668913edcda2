/*
 * Stores a line's geometry as given; Restore passes the whole record to the tracker, whose answer
 * becomes the result.
 */
#include "model/snapshots/CFLInfoTrackerLine.h"

#include "model/trackers/CFLAbstractTracker.h"

CFLInfoTrackerLine::CFLInfoTrackerLine(CFLAbstractTracker* tracker, FlPoint start, FlPoint end,
                                       const FlRect& rect, float angle)
    : start_(start), end_(end), rect_(rect), angle_(angle), tracker_(tracker)
{
}

bool CFLInfoTrackerLine::Restore() { return tracker_ && tracker_->RestoreFromInfo(this); }
