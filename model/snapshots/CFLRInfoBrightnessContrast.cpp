/*
 * Reads a tracker's brightness and contrast on construction and writes the same pair back on
 * Restore, which fails without a tracker.
 */
#include "model/snapshots/CFLRInfoBrightnessContrast.h"

#include "model/trackers/CFLAbstractTracker.h"

CFLRInfoBrightnessContrast::CFLRInfoBrightnessContrast(CFLAbstractTracker* tracker) : CFLInfoRetouch(tracker)
{
    if (tracker_)
        tracker_->GetBrightnessContrast(&brightness_, &contrast_);
}

bool CFLRInfoBrightnessContrast::Restore()
{
    return tracker_ && tracker_->SetBrightnessContrast(brightness_, contrast_) == 1;
}
