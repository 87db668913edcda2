#pragma once

#include "model/snapshots/CFLInfoTracker.h"
#include "platform/FlGeometry.h"

class CFLAbstractTracker;

// The end points, rectangle and angle of a line.
class CFLInfoTrackerLine : public CFLInfoTracker {
public:
    // `tracker` is not owned.
    CFLInfoTrackerLine(CFLAbstractTracker* tracker, FlPoint start, FlPoint end, const FlRect& rect,
                       float angle);
    // The tracker's RestoreFromInfo with this record; false without tracker.
    bool Restore() override;
    CFLAbstractTracker* GetTracker() const { return tracker_; }
    FlPoint GetStartPoint() const { return start_; }
    FlPoint GetEndPoint() const { return end_; }
    const FlRect& GetRect() const { return rect_; }
    float GetAngle() const { return angle_; }

private:
    FlPoint start_;
    FlPoint end_;
    FlRect rect_;
    float angle_;
    CFLAbstractTracker* tracker_;
};
