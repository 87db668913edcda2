/*
 * Reads three colour-balance channels from the tracker on construction and passes them back in the
 * same order on Restore.
 */
#include "model/snapshots/CFLRInfoTranslateColor.h"

#include "model/trackers/CFLAbstractTracker.h"

CFLRInfoTranslateColor::CFLRInfoTranslateColor(CFLAbstractTracker* tracker) : CFLInfoRetouch(tracker)
{
    if (tracker_)
        tracker_->GetColorBalance(&red_, &green_, &blue_);
}

bool CFLRInfoTranslateColor::Restore()
{
    return tracker_ && tracker_->SetColorBalance(red_, green_, blue_) == 1;
}
