/*
 * Scales a tracker's geometry from one page rectangle into another. The entry function tests in
 * turn for a guide, a line and anything else, reads the geometry from the tracker, passes it
 * through the frame mapping of GeometryHelpers and writes the result back. Groups recurse into
 * their members with the same two page rectangles, so a member is scaled by the page factors and
 * not by its group's.
 */
#include "model/commands/TrackerPageMapping.h"

#include "model/geometry/GeometryHelpers.h"
#include "model/items/CFLItemGroup.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/GuideTrackerPosition.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/LineTrackerEnds.h"
#include "model/trackers/TrackerType.h"

namespace {

// A page is never turned: its rectangles map at angle 0.
constexpr float kPageAngle = 0.0f;

bool MapGuide(CFLAbstractTracker* tracker, GuideTrackerPosition* guide, const FlRect& from, const FlRect& to)
{
    // The guide's own ends follow the view's visible part; a line across the
    // whole page carries its position instead.
    const bool horizontal = tracker->GetTypeCode() == kTrackerHorizontalGuide;
    const int position = guide->GetPosition();
    // The mapping takes lines, so the guide becomes one across the whole page. Both mapped ends
    // share the coordinate that matters: y 1000 on a page from 0 to 2000 becomes 1500 on one from
    // 0 to 3000.
    const FlPoint start = horizontal ? FlPoint{from.left, position} : FlPoint{position, from.top};
    const FlPoint end = horizontal ? FlPoint{from.right, position} : FlPoint{position, from.bottom};
    FlPoint mappedStart;
    FlPoint mappedEnd;
    float angle = 0;
    if (!MapLineBetweenFrames(&from, &to, kPageAngle, &start, &end, &mappedStart, &mappedEnd, &angle))
        return false;
    return guide->SetPosition(horizontal ? mappedStart.y : mappedStart.x);
}

bool MapLine(CFLAbstractTracker* tracker, LineTrackerEnds* line, const FlRect& from, const FlRect& to)
{
    FlPoint start;
    FlPoint end;
    float angle = 0;
    if (!line->GetStartPoint(&start) || !line->GetEndPoint(&end) || !tracker->GetAngle(&angle))
        return false;
    FlPoint mappedStart;
    FlPoint mappedEnd;
    if (!MapLineBetweenFrames(&from, &to, kPageAngle, &start, &end, &mappedStart, &mappedEnd, &angle))
        return false;
    // Nothing is set before the mapping has succeeded, so a failure above leaves the line as it
    // was. The ends and the angle belong together: the new ends are right only with the new angle.
    line->SetStartPoint(mappedStart.x, mappedStart.y);
    line->SetEndPoint(mappedEnd.x, mappedEnd.y);
    tracker->SetAngle(angle);
    tracker->UpdateHandles();
    return true;
}

bool MapRect(CFLAbstractTracker* tracker, const FlRect& from, const FlRect& to)
{
    FlRect rect;
    float angle = 0;
    FlRect mapped;
    if (!tracker->GetRect(&rect) || !tracker->GetAngle(&angle)
        || !MapRectBetweenFrames(&from, &to, kPageAngle, &rect, &mapped, &angle))
        return false;
    tracker->SetAngle(angle);
    tracker->SetRect(mapped.left, mapped.top, mapped.right, mapped.bottom);
    tracker->UpdateHandles();
    return true;
}

}  // namespace

bool MapTrackerBetweenPages(CFLAbstractTracker* tracker, const FlRect& from, const FlRect& to)
{
    if (!tracker)
        return false;
    // Guides and lines return here, before the rectangle, member and photo window steps.
    if (GuideTrackerPosition* guide = GuideTrackerPosition::Of(tracker))
        return MapGuide(tracker, guide, from, to);
    if (LineTrackerEnds* line = LineTrackerEnds::Of(tracker))
        return MapLine(tracker, line, from, to);
    if (!MapRect(tracker, from, to))
        return false;
    for (CFLAbstractTracker* member : CFLItemGroup::MembersOf(tracker)) {
        // The first failure ends the loop, and later members keep their old geometry. A null
        // member counts as a failure.
        if (!MapTrackerBetweenPages(member, from, to))
            return false;
    }
    if (LayoutFrameMembers* frame = LayoutFrameMembers::Of(tracker))
        return frame->MapPhotoWindows(from, to, kPageAngle);
    return true;
}
