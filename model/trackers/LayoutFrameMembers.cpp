#include "model/trackers/LayoutFrameMembers.h"

#include "model/trackers/CFLAbstractTracker.h"

LayoutFrameMembers* LayoutFrameMembers::Of(CFLAbstractTracker* tracker)
{
    return dynamic_cast<LayoutFrameMembers*>(tracker);
}
