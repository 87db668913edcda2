/*
 * Passes on what the tracker or controller answers; ReadPageSize may already have filled `out`
 * when a zero side makes it false.
 */
#include "model/commands/ArrangeExtents.h"

#include "model/CFLJobController.h"
#include "model/trackers/CFLAbstractTracker.h"

bool ReadExtent(CFLAbstractTracker* tracker, bool useOutline, FlRect* out)
{
    return useOutline ? tracker->GetBoundingRect(out, true) : tracker->GetRect(out);
}

bool ReadPageSize(const CFLJobController* controller, FlSize* out)
{
    return controller && controller->GetPageSize(out) && out->cx != 0 && out->cy != 0;
}
