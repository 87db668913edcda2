#pragma once

#include "model/snapshots/CFLInfoTracker.h"
#include "platform/FlGeometry.h"

class CFLAbstractTracker;

// The rectangle and angle of a text frame, with its auto-size flag and the
// bow of its curved text.
class CFLInfoTrackerText : public CFLInfoTracker {
public:
    // `tracker` is not owned.
    CFLInfoTrackerText(CFLAbstractTracker* tracker, const FlRect& rect, float angle, bool autoSize,
                       int curve);
    // The tracker's RestoreFromInfo with this record; false without tracker.
    bool Restore() override;
    CFLAbstractTracker* GetTracker() const { return tracker_; }
    const FlRect& GetRect() const { return rect_; }
    float GetAngle() const { return angle_; }
    bool IsAutoSize() const { return autoSize_; }
    int GetCurve() const { return curve_; }

private:
    FlRect rect_;
    float angle_;
    CFLAbstractTracker* tracker_;
    bool autoSize_;
    int curve_;
};
