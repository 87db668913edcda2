/*
 * Finds a tracker's guide side by a run-time cast; a null tracker gives null.
 */
#include "model/trackers/GuideTrackerPosition.h"

#include "model/trackers/CFLAbstractTracker.h"

GuideTrackerPosition* GuideTrackerPosition::Of(CFLAbstractTracker* tracker)
{
    return dynamic_cast<GuideTrackerPosition*>(tracker);
}
