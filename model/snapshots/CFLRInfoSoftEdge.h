/*
 * Declares a snapshot of one 16-bit number, which Restore leaves unchanged and can apply again.
 */
#pragma once

#include "model/snapshots/CFLInfoRetouch.h"

#include <cstdint>

// The soft-edge width; 0 without tracker.
class CFLRInfoSoftEdge : public CFLInfoRetouch {
public:
    explicit CFLRInfoSoftEdge(CFLAbstractTracker* tracker);
    bool Restore() override;

private:
    std::int16_t value_ = 0;
};
