#pragma once

#include "model/snapshots/CFLInfoRetouch.h"

#include <cstdint>

// The sepia or monochrome type and strength; 0, 0 without tracker.
class CFLRInfoSepiaMono : public CFLInfoRetouch {
public:
    explicit CFLRInfoSepiaMono(CFLAbstractTracker* tracker);
    bool Restore() override;

private:
    int type_ = 0;
    std::int16_t value_ = 0;
};
