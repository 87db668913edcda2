/*
 * Collects a tracker's colour adjustments into one value, which a dialog may alter before Apply
 * runs them over a picture.
 */
#include "dialogs/retouch/RetouchPreviewValues.h"

#include "model/trackers/CFLAbstractTracker.h"

RetouchPreviewValues RetouchPreviewValues::Read(const CFLAbstractTracker* tracker)
{
    RetouchPreviewValues values;
    // With no tracker the values stay as constructed, so callers need no null check.
    if (!tracker)
        return values;
    tracker->GetBrightnessContrast(&values.brightnessContrast[0], &values.brightnessContrast[1]);
    tracker->GetSepiaMono(&values.tone.type, &values.tone.value);
    tracker->GetColorBalance(&values.balance.red, &values.balance.green, &values.balance.blue);
    return values;
}

bool RetouchPreviewValues::Apply(std::shared_ptr<gfx::Bitmap>* picture) const
{
    return ApplyRetouch(picture, brightnessContrast, tone, balance);
}
