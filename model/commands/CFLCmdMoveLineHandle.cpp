/*
 * Computes new end points for a line from one dragged handle and sets them, keeping the old ones
 * for undo. Execute reads the old ends, lets ComputeNewEnds work out the new ones without touching
 * the line, and only then calls SetEnds. Undo and Redo just set a recorded pair, so they depend on
 * an Execute that got that far. Sums are made in 64 bits and checked before they are narrowed to
 * page units.
 */
#include "model/commands/CFLCmdMoveLineHandle.h"

#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LineTrackerEnds.h"
#include "model/trackers/TrackerType.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

bool FitsInt(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// `x` and `y` as a point; false when either lies beyond page units.
bool MakePoint(std::int64_t x, std::int64_t y, FlPoint* out)
{
    if (!FitsInt(x) || !FitsInt(y))
        return false;
    *out = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    return true;
}

bool Shift(FlPoint* p, std::int32_t dx, std::int32_t dy)
{
    // Widened before adding, so that 2147483647 + 1 is refused instead of overflowing. On false
    // the point keeps its old value.
    return MakePoint(std::int64_t(p->x) + dx, std::int64_t(p->y) + dy, p);
}

}  // namespace

CFLCmdMoveLineHandle::CFLCmdMoveLineHandle(CFLAbstractTracker* line, int handleKind, int dx, int dy)
    : dx_(dx), dy_(dy), handleKind_(handleKind), line_(line)
{
}

int CFLCmdMoveLineHandle::Execute()
{
    LineTrackerEnds* ends = LineTrackerEnds::Of(line_);
    if (!ends || (handleKind_ & (kHandleLineStart | kHandleLineEnd)) == 0)
        return kCmdNotApplicable;
    if (dx_ == 0 && dy_ == 0)
        return kCmdOk;
    // Both ends are needed: Undo puts both back.
    if (!ends->GetStartPoint(&oldStart_) || !ends->GetEndPoint(&oldEnd_))
        return kCmdNotApplicable;
    // Recorded while the line is still in its old place; the second call, after SetEnds, adds the
    // new place.
    AddLineAreas();
    if (!ComputeNewEnds())
        return kCmdNotApplicable;
    SetEnds(newStart_, newEnd_);
    return RevertOnThrow(
        [this] {
            AddLineAreas();
            return int(kCmdOk);
        },
        [this] { SetEnds(oldStart_, oldEnd_); });
}

int CFLCmdMoveLineHandle::Undo()
{
    return SetEnds(oldStart_, oldEnd_) ? kCmdOk : kCmdCannotUndo;
}

int CFLCmdMoveLineHandle::Redo()
{
    return SetEnds(newStart_, newEnd_) ? kCmdOk : kCmdCannotRedo;
}

bool CFLCmdMoveLineHandle::ComputeNewEnds()
{
    // Not tested for null here: Execute has already made sure that the line has ends.
    LineTrackerEnds* ends = LineTrackerEnds::Of(line_);
    float angle = 0.0f;
    FlPoint p1;
    FlPoint p2;
    if (!line_->GetAngle(&angle) || !ends->GetEndHandlePoints(&p1, &p2))
        return false;
    if ((handleKind_ & kHandleLineStart) != 0 && !Shift(&p1, dx_, dy_))
        return false;
    if ((handleKind_ & kHandleLineEnd) != 0 && !Shift(&p2, dx_, dy_))
        return false;
    // Integer halves truncate toward zero, as everywhere on the page.
    FlPoint c;
    if (!MakePoint(p1.x + (std::int64_t(p2.x) - p1.x) / 2, p1.y + (std::int64_t(p2.y) - p1.y) / 2, &c))
        return false;
    FlPoint v;
    if (!MakePoint(std::int64_t(p2.x) - c.x, std::int64_t(p2.y) - c.y, &v))
        return false;
    // The handles are the ends turned by the angle about the middle, so turning back by the same
    // angle gives the unturned ends. Placing them at c - v and c + v keeps c as the middle. At
    // angle 0 with p1.x = 0 and p2.x = 100, c.x and v.x are 50 and the ends get x = 0 and x = 100.
    RotatePoint(&v, -double(angle));
    return MakePoint(std::int64_t(c.x) - v.x, std::int64_t(c.y) - v.y, &newStart_)
        && MakePoint(std::int64_t(c.x) + v.x, std::int64_t(c.y) + v.y, &newEnd_);
}

bool CFLCmdMoveLineHandle::SetEnds(const FlPoint& start, const FlPoint& end)
{
    LineTrackerEnds* ends = LineTrackerEnds::Of(line_);
    if (!ends)
        return false;
    // A command without offset recorded no ends: there is nothing to put back.
    if (dx_ == 0 && dy_ == 0)
        return true;
    ends->SetStartPoint(start.x, start.y);
    ends->SetEndPoint(end.x, end.y);
    return true;
}

void CFLCmdMoveLineHandle::AddLineAreas()
{
    std::vector<RedrawArea> areas;
    if (line_->GetInvalidRects(&areas))
        AddInvalidRects(std::move(areas));
}
