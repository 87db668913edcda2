#pragma once

#include "model/snapshots/CFLInfo.h"

// A snapshot of a tracker's geometry. The concrete records say what they
// keep; the tracker that made one puts it back.
class CFLInfoTracker : public virtual CFLInfo {
protected:
    CFLInfoTracker() = default;
};
