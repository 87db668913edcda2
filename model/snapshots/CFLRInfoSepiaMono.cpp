/*
 * Takes the type and value from the tracker on construction; Restore succeeds only when the setter
 * answers exactly 1.
 */
#include "model/snapshots/CFLRInfoSepiaMono.h"

#include "model/trackers/CFLAbstractTracker.h"

CFLRInfoSepiaMono::CFLRInfoSepiaMono(CFLAbstractTracker* tracker) : CFLInfoRetouch(tracker)
{
    if (tracker_)
        tracker_->GetSepiaMono(&type_, &value_);
}

bool CFLRInfoSepiaMono::Restore() { return tracker_ && tracker_->SetSepiaMono(type_, value_) == 1; }
