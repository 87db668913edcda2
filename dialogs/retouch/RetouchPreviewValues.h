#pragma once

#include "view/imaging/ImagingHelpers.h"

#include <cstdint>

class CFLAbstractTracker;

// The colour adjustments a photo carries, read from the preview copy; a
// value the frame cannot answer stays neutral.
struct RetouchPreviewValues {
    std::int16_t brightnessContrast[2] = {0, 0};
    ToneSetting tone;
    ColourBalanceSetting balance;

    static RetouchPreviewValues Read(const CFLAbstractTracker* tracker);
    // Brightness and contrast, tone and colour balance in one pass.
    bool Apply(std::shared_ptr<gfx::Bitmap>* picture) const;
};

