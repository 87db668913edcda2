/*
 * Captures a tracker's crop and cut-out on construction and puts both back on Restore.
 */
#include "model/snapshots/CFLRInfoCropCutout.h"

#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLRInfoCropCutout::CFLRInfoCropCutout(CFLAbstractTracker* tracker) : CFLInfoRetouch(tracker)
{
    if (!tracker_)
        return;
    hasCrop_ = tracker_->GetItemKind() != kItemEmptyPhotoFrame;
    if (hasCrop_)
        tracker_->GetCropRect(&crop_);
    tracker_->GetCutOut(&cutOut_);
}

bool CFLRInfoCropCutout::Restore()
{
    if (!tracker_)
        return false;
    const bool cropped = !hasCrop_ || tracker_->SetCropRect(crop_) == 1;
    // Runs even when the crop was refused, so a false answer can still leave the cut-out restored.
    const bool cut = tracker_->SetCutOut(cutOut_.path, cutOut_.idxDecoFrm) == 1;
    return cropped && cut;
}
