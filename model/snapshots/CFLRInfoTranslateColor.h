/*
 * Declares a snapshot of three signed 16-bit channels, which start at 0 so that a missing tracker
 * leaves defined values.
 */
#pragma once

#include "model/snapshots/CFLInfoRetouch.h"

#include <cstdint>

// The colour balance; 0, 0, 0 without tracker.
class CFLRInfoTranslateColor : public CFLInfoRetouch {
public:
    explicit CFLRInfoTranslateColor(CFLAbstractTracker* tracker);
    bool Restore() override;

private:
    std::int16_t red_ = 0;
    std::int16_t green_ = 0;
    std::int16_t blue_ = 0;
};
