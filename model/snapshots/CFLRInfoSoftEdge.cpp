/*
 * Keeps a tracker's soft-edge value from construction; Restore hands it back and is false unless
 * the setter answers 1.
 */
#include "model/snapshots/CFLRInfoSoftEdge.h"

#include "model/trackers/CFLAbstractTracker.h"

CFLRInfoSoftEdge::CFLRInfoSoftEdge(CFLAbstractTracker* tracker) : CFLInfoRetouch(tracker)
{
    if (tracker_)
        tracker_->GetSoftEdge(&value_);
}

bool CFLRInfoSoftEdge::Restore() { return tracker_ && tracker_->SetSoftEdge(value_) == 1; }
