/*
 * Gives turning trackers their handle measures and positions. The two getters ask the view first
 * and use the page-unit defaults when there is no view or it reports no size.
 */
#include "view/trackers/TrackerRules.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/handles/CFLAbstractHandle.h"
#include "platform/RealToInt.h"


namespace {

constexpr int kDefaultRotateHandleDistance = 500;
constexpr int kDefaultHandleWidth = 200;

}  // namespace

int RotateHandleDistanceOrDefault(const CFLAbstractViewProxy* view)
{
    FlSize offset;
    if (!view || !view->GetRotateHandleOffset(&offset))
        return kDefaultRotateHandleDistance;
    return offset.cy;
}

int HandleWidthOrDefault(const CFLAbstractViewProxy* view)
{
    FlSize size;
    if (!view || !view->GetHandleSize(&size))
        return kDefaultHandleWidth;
    return size.cx;
}

void PlaceHandle(CFLAbstractHandle* handle, FlPoint centre, FlPoint offset, float degrees)
{
    // The offset is a copy, so turning it leaves the caller's value alone; the box itself is not
    // turned and stays parallel to the page axes.
    RotatePoint(&offset, degrees);
    const FlRect box = CFLAbstractHandle::BoxAround(0, 0);
    // Summed as doubles, so that a far-off centre cannot overflow an int before the clamp below.
    const double x = double(centre.x) + offset.x;
    const double y = double(centre.y) + offset.y;
    handle->SetRect(ClampTruncToInt(x + box.left), ClampTruncToInt(y + box.top),
                    ClampTruncToInt(x + box.right), ClampTruncToInt(y + box.bottom));
}
