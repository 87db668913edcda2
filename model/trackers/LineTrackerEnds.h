#pragma once

#include "platform/FlGeometry.h"

class CFLAbstractTracker;

// The end points of a line tracker as the model's commands move them; the
// line tracker itself lives with the view.
class LineTrackerEnds {
public:
    // The line's ends of `tracker`; null when it is not a line.
    static LineTrackerEnds* Of(CFLAbstractTracker* tracker);

    virtual bool GetStartPoint(FlPoint* out) = 0;
    virtual bool GetEndPoint(FlPoint* out) = 0;
    // Each point moves the line's bounding rectangle and handles with it.
    virtual void SetStartPoint(int x, int y) = 0;
    virtual void SetEndPoint(int x, int y) = 0;
    // The centres of the two end handles; false when either is missing.
    virtual bool GetEndHandlePoints(FlPoint* start, FlPoint* end) = 0;

protected:
    ~LineTrackerEnds() = default;
};
