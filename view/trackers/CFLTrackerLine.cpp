/*
 * Keeps a straight line as two unturned end points, their bounding rectangle and one angle, and
 * derives the turned picture of it when needed. HitTest turns copies of the ends, while
 * UpdateHandles hands the angle on with each end's offset from the rectangle's centre. Edits
 * therefore settle rectangle, ends and angle first and place the handles last. Scale and
 * RotateAbout work out the new rectangle first and then put the ends back on its corners, so the
 * line keeps its direction within the rectangle.
 */
#include "view/trackers/CFLTrackerLine.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"
#include "model/snapshots/CFLInfoTrackerLine.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/TrackerRules.h"

#include <algorithm>
#include <cmath>

namespace {

// The hit band reaches this much beyond the stroke, half on each side.
constexpr int kHitMargin = 100;

FlPoint BoxCentre(const CFLAbstractHandle& handle)
{
    FlRect box;
    handle.GetRect(&box);
    return GetRectCenter(box);
}

// The end points on the corners of `r` in their present order: the end with
// the smaller x on the left, the one with the smaller y at the top, the start
// first on a tie.
void PlaceEndsOnCorners(const FlRect& r, FlPoint* start, FlPoint* end)
{
    // Both comparisons are taken before the first write, since the assignments below overwrite the
    // coordinates they read. With start (10, 50), end (30, 20) and a rectangle from (0, 0) to (40,
    // 60), only endTop holds, so start becomes (0, 60) and end (40, 0).
    const bool endLeft = end->x < start->x;
    const bool endTop = end->y < start->y;
    start->x = endLeft ? r.right : r.left;
    end->x = endLeft ? r.left : r.right;
    start->y = endTop ? r.bottom : r.top;
    end->y = endTop ? r.top : r.bottom;
}

}  // namespace

CFLTrackerLine::CFLTrackerLine(int x1, int y1, int x2, int y2)
    : CFLTrackerLine(x1, y1, x2, y2, true)
{
}

// The base starts with an empty rectangle because the ends may come in either order. With `init`
// false the rectangle, type code, handles and stroke are left to the derived constructor. Virtual
// calls made here reach this class's versions, not a derived one's.
CFLTrackerLine::CFLTrackerLine(int x1, int y1, int x2, int y2, bool init)
    : CFLAbstractTracker(0, 0, 0, 0), start_{x1, y1}, end_{x2, y2}
{
    if (!init)
        return;
    // The rectangle has to fit before UpdateHandles runs, which measures both ends from its
    // centre.
    FitRectToEnds();
    typeCode_ = kTrackerLine;
    handleMask_ = kHandleMaskLine;
    CreateHandles(handleMask_);
    UpdateHandles();
    stroke_ = StrokeAttr{.needStroke = 1, .color = {0, 0, 0}, .thickness = 1, .type = kStrokeSolid};
}

// The copy constructor is protected, out of reach of std::make_unique, hence the plain new. The
// argument has no effect on a line.
std::unique_ptr<CFLAbstractTracker> CFLTrackerLine::Clone(int) const
{
    std::unique_ptr<CFLTrackerLine> copy(new CFLTrackerLine(*this));
    copy->PlaceCopyHandles();
    return copy;
}

int CFLTrackerLine::DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    if (!view)
        return kCmdMissing;
    if (selected_)
        DrawHandles(dc, view);
    return 1;
}

int CFLTrackerLine::HitTest(int x, int y, bool testHandles)
{
    if (!item_ || item_->GetKind() != kItemLine)
        return kHitNone;
    if (selected_ && testHandles) {
        // Handles are asked before the body, so where a handle lies over the line the handle wins.
        if (const int kind = HitHandle(x, y))
            return kind;
    }
    // The stored ends are unturned, so copies are turned about the rectangle's centre and the line
    // itself is not changed.
    std::vector<FlPoint> ends{start_, end_};
    const FlPoint c = GetRectCenter(rect_);
    RotatePoints(ends, angle_, c.x, c.y);
    const FlPoint p0 = ends[0];
    const FlPoint p1 = ends[1];

    StrokeAttr stroke;
    GetStroke(&stroke);
    // The half width is cut to a whole number: a stroke of 1 gives 101 / 2 = 50.5, so 50.
    const double halfWidth = std::trunc((double(stroke.thickness) + kHitMargin) / 2);
    // The band is measured at right angles to the line and the ends by
    // projecting onto it, so that its edges are exact at every slope.
    const double dx = double(p1.x) - p0.x;
    // The differences are taken in double, so that ends far apart cannot overflow an int.
    const double dy = double(p1.y) - p0.y;
    const double squaredLength = dx * dx + dy * dy;
    // Without length the line has no direction to measure against, and both tests below would pass
    // for every point.
    if (squaredLength == 0)
        return kHitNone;
    const double px = double(x) - p0.x;
    const double py = double(y) - p0.y;
    // The cross product is the distance from the line times its length, so comparing it with
    // halfWidth times the length needs no division. For a line from (0, 0) to (300, 400) and a
    // half width of 50 the limit is 50 * 500 = 25000. The point (190, 170) gives exactly 25000 and
    // still counts; its `along` of 125000 lies between 0 and 250000.
    const bool inBand = std::abs(dx * py - dy * px) <= halfWidth * std::sqrt(squaredLength);
    const double along = dx * px + dy * py;
    const bool betweenEnds = 0 <= along && along <= squaredLength;
    return inBand && betweenEnds ? kHitBody : kHitNone;
}

// The end points are this class's own and have to move together with the rectangle, or the
// rectangle would no longer be their bounds.
int CFLTrackerLine::Offset(int dx, int dy)
{
    start_ = {start_.x + dx, start_.y + dy};
    end_ = {end_.x + dx, end_.y + dy};
    return CFLAbstractTracker::Offset(dx, dy);
}

void CFLTrackerLine::UpdateHandles()
{
    const FlPoint c = GetRectCenter(rect_);
    for (auto& [kind, handle] : handles_) {
        FlPoint at;
        if (kind == kHandleLineStart)
            at = start_;
        else if (kind == kHandleLineEnd)
            at = end_;
        else
            continue;
        // The handle gets the unturned offset from the centre and the angle separately. Ends (0,
        // 0) and (200, 100) have the centre (100, 50) and the offsets (-100, -50) and (100, 50).
        PlaceHandle(handle.get(), c, {at.x - c.x, at.y - c.y}, angle_);
    }
}

// Old handles go first, and if they cannot be deleted none are added. The new ones are made at the
// unturned ends, so a turned line needs UpdateHandles afterwards.
bool CFLTrackerLine::CreateHandles(int mask)
{
    if (!handles_.empty() && !DeleteHandles())
        return false;
    if ((mask & kHandleLineStart) != 0)
        AddHandle(start_.x, start_.y, kHandleLineStart);
    if ((mask & kHandleLineEnd) != 0)
        AddHandle(end_.x, end_.y, kHandleLineEnd);
    return true;
}

std::unique_ptr<CFLInfo> CFLTrackerLine::CreateInfo()
{
    return std::make_unique<CFLInfoTrackerLine>(this, start_, end_, rect_, angle_);
}

bool CFLTrackerLine::RestoreFromInfo(const CFLInfo* info)
{
    // The cast also yields null for a null `info`, so both cases are refused before a member
    // changes.
    const auto* snapshot = dynamic_cast<const CFLInfoTrackerLine*>(info);
    if (!snapshot)
        return false;
    // Rectangle and ends come from the same snapshot and already match, so the rectangle is not
    // fitted again.
    angle_ = snapshot->GetAngle();
    rect_ = snapshot->GetRect();
    start_ = snapshot->GetStartPoint();
    end_ = snapshot->GetEndPoint();
    UpdateHandles();
    return true;
}

bool CFLTrackerLine::Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                           bool keepBottom)
{
    FlRect rect;
    FlPoint start;
    FlPoint end;
    // Written as a negated comparison so that NaN is refused too. The results go to locals because
    // GetScaledEndPoints may have filled them in before the job refuses the line.
    if (!(sx > 0) || !(sy > 0)
        || !GetScaledEndPoints(sx, sy, keepLeft, keepRight, keepTop, keepBottom, &rect, &start,
                               &end))
        return false;
    rect_ = rect;
    start_ = start;
    end_ = end;
    UpdateHandles();
    return true;
}

bool CFLTrackerLine::RotateAbout(float degrees, int px, int py, bool relative)
{
    // Settled before anything moves, so that a refused turn leaves the line
    // where it was.
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    // A turn that changes nothing counts as success; any other outcome but a real turn is a
    // failure.
    if (turn.outcome != AngleTurn::kTurn)
        return turn.outcome == AngleTurn::kNoTurn;
    // Only the centre travels about (px, py); the new angle does the rest. Ends (0, 0) and (200,
    // 100) turned by 180 about (0, 0) are stored as (-200, -100) and (0, 0), and with the angle of
    // 180 the start is drawn at (0, 0) again.
    rect_ = TurnRectCentreAbout(rect_, turn.delta, px, py);
    PlaceEndsOnCorners(rect_, &start_, &end_);
    angle_ = turn.angle;
    UpdateHandles();
    return true;
}

bool CFLTrackerLine::Rotate(float degrees, bool relative)
{
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    if (turn.outcome != AngleTurn::kTurn)
        return turn.outcome == AngleTurn::kNoTurn;
    angle_ = turn.angle;
    UpdateHandles();
    return true;
}

bool CFLTrackerLine::GetStartPoint(FlPoint* out)
{
    if (!out)
        return false;
    *out = start_;
    return true;
}

bool CFLTrackerLine::GetEndPoint(FlPoint* out)
{
    if (!out)
        return false;
    *out = end_;
    return true;
}

// The start is fetched first, so with a null `end` it is already written when false comes back.
bool CFLTrackerLine::GetEndPoints(FlPoint* start, FlPoint* end)
{
    return GetStartPoint(start) && GetEndPoint(end);
}

void CFLTrackerLine::SetStartPoint(int x, int y)
{
    start_ = {x, y};
    // Moving one end shifts the centre the line turns about, so on a turned line the other end is
    // drawn elsewhere too and both handles must be placed again.
    FitRectToEnds();
    UpdateHandles();
}

void CFLTrackerLine::SetEndPoint(int x, int y)
{
    end_ = {x, y};
    FitRectToEnds();
    UpdateHandles();
}

// Reads the ends where their handles stand, the turn included, whereas GetEndPoints gives the
// stored, unturned ends. Nothing is written unless both handles exist.
bool CFLTrackerLine::GetEndHandlePoints(FlPoint* start, FlPoint* end)
{
    HandleMap handles;
    CopyHandlesTo(&handles);
    const auto first = handles.find(kHandleLineStart);
    const auto last = handles.find(kHandleLineEnd);
    if (!start || !end || first == handles.end() || last == handles.end())
        return false;
    *start = BoxCentre(*first->second);
    *end = BoxCentre(*last->second);
    return true;
}

bool CFLTrackerLine::GetScaledEndPoints(double sx, double sy, bool keepLeft, bool keepRight,
                                        bool keepTop, bool keepBottom, FlRect* rect, FlPoint* start,
                                        FlPoint* end)
{
    // The job's rectangle check does not apply: a straight line's bounds
    // have no height or no width.
    if (!rect || !start || !end
        || !ComputeScaledRect(sx, sy, keepLeft, keepRight, keepTop, keepBottom, rect))
        return false;
    *start = start_;
    *end = end_;
    // The outputs were filled with the current ends just before because their order decides the
    // corners. They stay filled in even when the job then refuses the line.
    PlaceEndsOnCorners(*rect, start, end);
    CFLJobController* controller = Controller();
    return !controller || controller->IsAcceptableLine(start, end);
}

bool CFLTrackerLine::GetScaledEndPointsPacked(double sx, double sy, int flags, FlRect* rect,
                                              FlPoint* start, FlPoint* end)
{
    // Any bit set in a byte raises its flag: 0x00010001 keeps left and top.
    return GetScaledEndPoints(sx, sy, (flags & 0xFF) != 0, (flags & 0xFF00) != 0,
                              (flags & 0xFF0000) != 0, (flags & 0xFF000000) != 0, rect, start,
                              end);
}

// Judged from the stored ends alone, without the angle. A slope of 0.5, as from (0, 0) to (100,
// 50), gives 2, and one of -0.5 gives 0.
int CFLTrackerLine::GetSlopeClass() const
{
    double slope = 0;
    double intercept = 0;
    GetLineEquation(&start_, &end_, &slope, &intercept);
    return slope >= 0 ? 2 : 0;
}

// Has to follow every direct change of a single end. The minima and maxima keep the rectangle
// normalised whichever end comes first; a level line gets equal top and bottom.
void CFLTrackerLine::FitRectToEnds()
{
    rect_ = {std::min(start_.x, end_.x), std::min(start_.y, end_.y), std::max(start_.x, end_.x),
             std::max(start_.y, end_.y)};
}
