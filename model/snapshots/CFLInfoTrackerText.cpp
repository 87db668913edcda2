/*
 * Keeps a text frame's geometry together with its auto-size flag and curve, so that one
 * RestoreFromInfo call hands the tracker all four.
 */
#include "model/snapshots/CFLInfoTrackerText.h"

#include "model/trackers/CFLAbstractTracker.h"

CFLInfoTrackerText::CFLInfoTrackerText(CFLAbstractTracker* tracker, const FlRect& rect, float angle,
                                       bool autoSize, int curve)
    : rect_(rect), angle_(angle), tracker_(tracker), autoSize_(autoSize), curve_(curve)
{
}

bool CFLInfoTrackerText::Restore() { return tracker_ && tracker_->RestoreFromInfo(this); }
