#pragma once

#include "model/snapshots/CFLInfo.h"

class CFLAbstractTracker;

// The values of one photo adjustment of one tracker, taken around a retouch
// dialog so that the dialog's change can be undone and redone.
class CFLInfoRetouch : public CFLInfo {
public:
    // Writes the values back; true only when the tracker took them all.
    bool Restore() override = 0;
    CFLAbstractTracker* GetTracker() const { return tracker_; }

protected:
    explicit CFLInfoRetouch(CFLAbstractTracker* tracker) : tracker_(tracker) {}

    CFLAbstractTracker* tracker_;
};
