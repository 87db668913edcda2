#pragma once

#include "model/snapshots/CFLInfoTracker.h"
#include "platform/FlGeometry.h"

class CFLAbstractTracker;

// The rectangle and angle of a rectangle-based tracker (shapes, groups'
// own geometry, image and photo frames).
class CFLInfoTrackerRect : public CFLInfoTracker {
public:
    // `tracker` is not owned.
    CFLInfoTrackerRect(CFLAbstractTracker* tracker, const FlRect& rect, float angle);

    // The tracker's RestoreFromInfo with this record; false without tracker.
    bool Restore() override;

    CFLAbstractTracker* GetTracker() const { return tracker_; }
    const FlRect& GetRect() const { return rect_; }
    float GetAngle() const { return angle_; }

private:
    FlRect rect_;
    float angle_;
    CFLAbstractTracker* tracker_;
};
