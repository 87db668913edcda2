/*
 * Declares a snapshot that holds both numbers by value, so later changes to the tracker don't
 * alter what Restore writes.
 */
#pragma once

#include "model/snapshots/CFLInfoRetouch.h"

#include <cstdint>

// Brightness and contrast; both 0 without tracker.
class CFLRInfoBrightnessContrast : public CFLInfoRetouch {
public:
    explicit CFLRInfoBrightnessContrast(CFLAbstractTracker* tracker);
    bool Restore() override;

private:
    std::int16_t brightness_ = 0;
    std::int16_t contrast_ = 0;
};
