/*
 * Finds a tracker's line ends by a run-time cast; null gives null.
 */
#include "model/trackers/LineTrackerEnds.h"

#include "model/trackers/CFLAbstractTracker.h"

LineTrackerEnds* LineTrackerEnds::Of(CFLAbstractTracker* tracker)
{
    return dynamic_cast<LineTrackerEnds*>(tracker);
}
