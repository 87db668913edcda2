/*
 * Turns a drag on a handle of the selection into outlines while the button is down and into a
 * recorded command at release. Dispatch chooses the operation by the primary tracker's active
 * handle. Each operation computes a change from the primary's present geometry and applies it to
 * the selection, or to the one line whose end is dragged. Trackers stay unchanged until the
 * command runs, so each step starts from the same geometry. shown_ holds what is on screen, for
 * the next step or EraseShown to remove; accepted_ replaces the point of a refused resize, line or
 * curve step.
 */
#include "view/modes/EditHandleDrags.h"

#include "model/CFLJobController.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CFLCmdMoveLineHandle.h"
#include "model/commands/CFLCmdResize.h"
#include "model/commands/CFLCmdRotate.h"
#include "model/commands/CFLCmdTextCurve.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/modes/CFLAbstractMode.h"
#include "model/modes/ModeKeys.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "view/modes/EditPrimary.h"
#include "view/modes/HandleDragGeometry.h"
#include "view/modes/HandleDragOutlines.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

namespace {

bool IsCorner(int handle)
{
    return handle == kHandleTopLeft || handle == kHandleTopRight || handle == kHandleBottomRight
        || handle == kHandleBottomLeft;
}

bool IsTextFrame(const CFLAbstractTracker* tracker) { return tracker->GetTypeCode() == kTrackerTextFrame; }

// The result of GetCurve is ignored: a tracker that writes no curve counts as 0.
int CurveOf(const CFLAbstractTracker& tracker)
{
    int curve = 0;
    tracker.GetCurve(&curve);
    return curve;
}

// The 64-bit movement makes the additions 64-bit too, so a coordinate near the int limit cannot
// overflow before it is brought back to int.
FlPoint Sum(FlPoint a, std::int64_t dx, std::int64_t dy)
{
    return {ClampTruncToInt(double(a.x + dx)), ClampTruncToInt(double(a.y + dy))};
}

// The selection without the members of a selected layout frame, which
// follow their frame.
ItemArray WithoutLayoutFrameMembers(ItemArray trackers)
{
    LeaveOutLayoutFrameMembers(&trackers);
    return trackers;
}

// Where the grabbed handle of a curved text frame lies off the point of the
// rectangle it stands for, in the frame's own axes: its corner handles sit
// on the band and its top and bottom handles on the arc. The pointer moves
// that point as far as it moved from the handle. Nothing for other trackers,
// whose handles sit on their rectangles.
FlPoint GripOffset(const CFLAbstractTracker& tracker, const CFLAbstractHandle& grabbed, const FlRect& r, float angle)
{
    if (!IsCurvedText(tracker))
        return {};
    FlRect box;
    grabbed.GetRect(&box);
    const FlPoint c = GetRectCenter(r);
    const FlPoint centre = GetRectCenter(box);
    // The handle's centre relative to the rectangle's centre, then turned back by the frame's
    // angle, so that it can be compared with the sides of the unturned rectangle.
    FlPoint handle{ClampTruncToInt(double(centre.x) - c.x), ClampTruncToInt(double(centre.y) - c.y)};
    RotatePoint(&handle, -angle);
    const int kind = grabbed.GetKind();
    const bool left = kind == kHandleTopLeft || kind == kHandleLeft || kind == kHandleBottomLeft;
    const bool right = kind == kHandleTopRight || kind == kHandleRight || kind == kHandleBottomRight;
    const bool top = kind == kHandleTopLeft || kind == kHandleTop || kind == kHandleTopRight;
    const bool bottom = kind == kHandleBottomLeft || kind == kHandleBottom || kind == kHandleBottomRight;
    // A handle in the middle of a side stands for that side's midpoint, hence 0 on the other axis.
    // Example without rotation: in a rectangle from 0,0 to 100,40 the top edge is at -20 from the
    // centre. A top handle drawn at 50,-10 is at -30, so the offset is 0,10, and a pointer resting
    // on the handle gives the old top edge, 0.
    const std::int64_t x = left ? std::int64_t(r.left) - c.x : right ? std::int64_t(r.right) - c.x : 0;
    const std::int64_t y = top ? std::int64_t(r.top) - c.y : bottom ? std::int64_t(r.bottom) - c.y : 0;
    return {ClampTruncToInt(double(x - handle.x)), ClampTruncToInt(double(y - handle.y))};
}

}  // namespace

// Reads the selection afresh for each step, so no tracker pointer is kept between mouse messages.
// True also means that controller_ is set, which callers rely on when they use it without a check.
// On failure the primary is null.
bool EditHandleDrags::ReadSelection(ItemArray* selected, CFLAbstractTracker** primary) const
{
    *primary = nullptr;
    if (!controller_ || controller_->GetSelectedItems(selected) != kCmdOk)
        return false;
    *primary = primary_.Checked(*selected);
    return *primary != nullptr;
}

bool EditHandleDrags::ComputeResize(unsigned keyFlags, const CFLPoint& point, int handle, ResizeInfo* out,
                                    FlRect* resized) const
{
    if (!out)
        return false;
    *out = ResizeInfo{};
    // Factors of 1 stand for no change, which is what a caller finds if the computation stops
    // early.
    out->scaleX = out->scaleY = 1.0;
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadSelection(&selected, &primary))
        return false;
    CFLAbstractTracker::HandleMap handles;
    FlRect r;
    float angle = 0;
    if (!primary->CopyHandlesTo(&handles) || handles.count(handle) == 0 || !primary->GetRect(&r)
        || !primary->GetAngle(&angle))
        return false;
    // Measured without sign and in 64 bits, so a rectangle with swapped sides still has a positive
    // size and the difference cannot overflow.
    const std::int64_t w = std::llabs(std::int64_t(r.right) - r.left);
    const std::int64_t h = std::llabs(std::int64_t(r.bottom) - r.top);
    // A rectangle without width or height has no factor to scale by.
    if (w == 0 || h == 0)
        return false;

    // The sides that stay where they are. A corner handle frees one side on each axis. A side
    // handle keeps both sides of the other axis, so that axis comes out with factor 1.
    bool keepLeft = false, keepRight = false, keepTop = false, keepBottom = false;
    switch (handle) {
    case kHandleTopLeft: keepRight = keepBottom = true; break;
    case kHandleTop: keepLeft = keepRight = keepBottom = true; break;
    case kHandleTopRight: keepLeft = keepBottom = true; break;
    case kHandleRight: keepLeft = keepTop = keepBottom = true; break;
    case kHandleBottomRight: keepLeft = keepTop = true; break;
    case kHandleBottom: keepLeft = keepRight = keepTop = true; break;
    case kHandleBottomLeft: keepRight = keepTop = true; break;
    case kHandleLeft: keepRight = keepTop = keepBottom = true; break;
    default: return false;
    }

    const bool corner = IsCorner(handle);
    const FlPoint grip = GripOffset(*primary, *handles.at(handle), r, angle);
    const FlPoint c = GetRectCenter(r);
    // The pointer is turned back about the rectangle's centre into the rectangle's own axes, where
    // the sides are plain x and y values. The grip offset is added afterwards because it is
    // measured in those axes.
    FlPoint v{ClampTruncToInt(double(point.x) - c.x), ClampTruncToInt(double(point.y) - c.y)};
    RotatePoint(&v, -angle);
    const std::int64_t x = std::int64_t(c.x) + v.x + grip.x;
    const std::int64_t y = std::int64_t(c.y) + v.y + grip.y;

    std::int64_t left = r.left, right = r.right, top = r.top, bottom = r.bottom;
    if (!keepLeft)
        left = x;
    else if (!keepRight)
        right = x;
    if (!keepTop)
        top = y;
    else if (!keepBottom)
        bottom = y;
    // Factors have no sign, so dragging past the opposite side does not mirror. With left 0, width
    // 100 and the right handle pulled to -50, the factor is 0.5. Pulled to 150 it is 1.5, and the
    // other axis stays at 1.
    double sx = double(std::llabs(right - left)) / double(w);
    double sy = double(std::llabs(bottom - top)) / double(h);
    FlRect shape{ClampTruncToInt(double(left)), ClampTruncToInt(double(top)), ClampTruncToInt(double(right)),
                 ClampTruncToInt(double(bottom))};
    if ((keyFlags & kModeFlagShift) != 0) {
        // One factor for both axes. On a side handle the untouched axis has factor 1, so the
        // smaller factor is needed when shrinking (0.5 and 1 give 0.5) and the larger when growing
        // (1.5 and 1 give 1.5). A corner takes the larger in both cases: 0.5 and 0.8 give 0.8.
        const double s = !corner && (sx < 1.0 || sy < 1.0) ? std::min(sx, sy) : std::max(sx, sy);
        sx = sy = s;
        const FlPoint centre = GetRectCenter(shape);
        // The shape is rebuilt from the original size around the dragged shape's centre. Right and
        // bottom are derived from left and top, so rounding cannot change the size: height 25 with
        // factor 1.5 is 37 wherever the shape lies.
        const double width = std::trunc(double(w) * s);
        const double height = std::trunc(double(h) * s);
        shape.left = ClampTruncToInt(centre.x - width / 2);
        shape.right = ClampTruncToInt(shape.left + width);
        shape.top = ClampTruncToInt(centre.y - height / 2);
        shape.bottom = ClampTruncToInt(shape.top + height);
    }
    out->scaleX = sx;
    out->scaleY = sy;
    out->keepLeft = keepLeft;
    out->keepRight = keepRight;
    out->keepTop = keepTop;
    out->keepBottom = keepBottom;
    if (resized)
        *resized = shape;
    // The outputs are already filled here, so a refused shape still leaves its factors behind;
    // only the return value tells whether they may be used.
    return controller_->IsAcceptableRect(&shape);
}

bool EditHandleDrags::ComputeResizeInfo(unsigned keyFlags, const CFLPoint& point, int handle,
                                        ResizeInfo* out) const
{
    if (!ComputeResize(keyFlags, point, handle, out))
        return false;
    out->fromDrag = 1;
    return true;
}

int EditHandleDrags::DragResize(unsigned keyFlags, const CFLPoint&, CFLPoint* point, int handle)
{
    ResizeInfo info;
    if (!point || !ComputeResizeInfo(keyFlags, *point, handle, &info)) {
        // A refused step draws nothing, so the last accepted outline stays on screen and in
        // shown_.
        if (point)
            *point = accepted_;
        return kCmdNotApplicable;
    }
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadSelection(&selected, &primary))
        return kCmdNothingSelected;
    const ItemArray targets = WithoutLayoutFrameMembers(selected);
    // Tested for the whole selection before anything is drawn: either all outlines move on or none
    // does, and one shown_.resize can describe them all.
    if (!AllTakeResize(*controller_, targets, info)) {
        *point = accepted_;
        return kCmdNotApplicable;
    }
    for (CFLAbstractTracker* tracker : targets)
        DrawResizeFeedback(*tracker, info, shown_.resize);
    // Set only after the loop, since each tracker needs the previous factors to remove its own old
    // outline.
    shown_.resize = info;
    return kCmdOk;
}

int EditHandleDrags::EndResizeDrag(unsigned keyFlags, const CFLPoint&, const CFLPoint& end, int handle)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadSelection(&selected, &primary)) {
        // Without a selection there are no trackers to redraw the outlines from, so the record is
        // just dropped.
        shown_ = {};
        return kCmdNothingSelected;
    }
    // What was last shown is what a refused release commits.
    ResizeInfo info;
    std::optional<ResizeInfo> final;
    if (ComputeResizeInfo(keyFlags, end, handle, &info) && AllTakeResize(*controller_, selected, info))
        final = info;
    else if (shown_.resize)
        final = shown_.resize;
    // Must come after the choice above, because it empties shown_, and before the command, because
    // outlines are worked out from the trackers' geometry, which the command changes.
    EraseShown(selected);
    if (!final)
        return kCmdNotApplicable;
    // Nothing would change, so no undo step is recorded.
    if (final->scaleX == 1.0 && final->scaleY == 1.0)
        return kCmdOk;
    const ItemArray targets = WithoutLayoutFrameMembers(selected);
    return mode_.ExecuteAndRecord(std::make_unique<CFLCmdResize>(&targets, final->scaleX, final->scaleY,
                                                                 final->keepLeft, final->keepRight, final->keepTop,
                                                                 final->keepBottom, true));
}

bool EditHandleDrags::GetDragRotation(const CFLPoint& point, float* rotation) const
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    FlPoint c;
    float angle = 0;
    if (!rotation || !ReadSelection(&selected, &primary) || !primary->GetCenter(&c) || !primary->GetAngle(&angle))
        return false;
    // The direction from the centre to the pointer, measured against a fixed line. Subtracting the
    // primary's own angle gives the turn still to be made: pointer direction 100 with angle 30
    // gives 70.
    const float pointer = GetAngleBetweenLines(0, 0, 0, 1, c.x, c.y, point.x, point.y);
    // Keeps a value that is not a number, or is infinite, from reaching the outlines and the
    // command.
    if (!std::isfinite(pointer))
        return false;
    *rotation = pointer - angle;
    return true;
}

int EditHandleDrags::DragRotate(unsigned, const CFLPoint&, CFLPoint* point)
{
    float rotation = 0;
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!point || !GetDragRotation(*point, &rotation) || !ReadSelection(&selected, &primary))
        return kCmdNothingSelected;
    // Layout frames are not turned by dragging, so nothing shows a turn.
    if (HasLayoutFrame(selected))
        return kCmdOk;
    // The turn is computed from the primary alone, and each selected tracker is shown turned by
    // that same amount.
    for (CFLAbstractTracker* tracker : selected)
        DrawRotateFeedback(*tracker, rotation, shown_.rotation);
    shown_.rotation = rotation;
    return kCmdOk;
}

int EditHandleDrags::EndRotateDrag(unsigned, const CFLPoint&, const CFLPoint& end)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    float rotation = 0;
    // Kept in a flag instead of returning at once, so that the outlines are erased even when the
    // release gives no usable angle. Unlike a resize, a refused release does not fall back on the
    // last turn shown.
    const bool turned = GetDragRotation(end, &rotation);
    if (!ReadSelection(&selected, &primary)) {
        shown_ = {};
        return kCmdNothingSelected;
    }
    EraseShown(selected);
    if (!turned || HasLayoutFrame(selected))
        return kCmdNotApplicable;
    // Whole turns change nothing. The difference of two angles is not brought into one range
    // before, so 360 and -360 are caught here as well as 0.
    if (std::fmod(rotation, 360.0f) == 0.0f)
        return kCmdOk;
    return mode_.ExecuteAndRecord(std::make_unique<CFLCmdRotate>(&selected, rotation, true));
}

std::optional<std::pair<FlPoint, FlPoint>> EditHandleDrags::DraggedLine(unsigned keyFlags, const CFLPoint& start,
                                                                         const CFLPoint& point, int handle) const
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadSelection(&selected, &primary) || primary->GetTypeCode() != kTrackerLine
        || (handle != kHandleLineStart && handle != kHandleLineEnd))
        return std::nullopt;
    FlPoint a, b;
    if (!static_cast<CFLTrackerLine*>(primary)->GetEndHandlePoints(&a, &b))
        return std::nullopt;
    // A reference, so the sum and the constraint below work on the line's own end. The end moves
    // by the pointer's movement and keeps its distance from the grab point: end 100,50 grabbed at
    // 102,51 and dragged to 112,51 becomes 110,50.
    FlPoint& moved = handle == kHandleLineStart ? a : b;
    moved = Sum(moved, std::int64_t(point.x) - start.x, std::int64_t(point.y) - start.y);
    if ((keyFlags & kModeFlagShift) != 0)
        ConstrainLineTo45(&a, &b, handle);
    if (!controller_->IsAcceptableLine(&a, &b))
        return std::nullopt;
    return std::make_pair(a, b);
}

int EditHandleDrags::DragLineHandle(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, int handle)
{
    if (!point)
        return kCmdMissing;
    const auto line = DraggedLine(keyFlags, start, *point, handle);
    if (!line) {
        *point = accepted_;
        return kCmdNotApplicable;
    }
    const auto& shown = shown_.line;
    // On the first step nothing has been drawn yet, so kNoPoint stands in for the previous line.
    controller_->DrawLineFeedback(nullptr, line->first, line->second, shown ? shown->first : HandleDragOutlines::kNoPoint,
                                  shown ? shown->second : HandleDragOutlines::kNoPoint, 0, 0);
    shown_.line = line;
    return kCmdOk;
}

int EditHandleDrags::EndLineHandleDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end, int handle)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    FlPoint a, b;
    if (!ReadSelection(&selected, &primary) || primary->GetTypeCode() != kTrackerLine
        || !static_cast<CFLTrackerLine*>(primary)->GetEndHandlePoints(&a, &b)) {
        shown_ = {};
        return kCmdNothingSelected;
    }
    // A refused release keeps the line last shown, constrained or not.
    const auto kept = DraggedLine(keyFlags, start, end, handle).value_or(
        shown_.line.value_or(std::make_pair(a, b)));
    // The kept line has to be chosen before this call, which empties shown_.
    EraseShown(selected);
    const FlPoint from = handle == kHandleLineStart ? a : b;
    const FlPoint to = handle == kHandleLineStart ? kept.first : kept.second;
    // The command takes a movement, not a position: from 100,50 to 110,50 it gets 10,0. With no
    // line shown and the release refused, the kept line is the original one, and the drag ends
    // here without an undo step.
    if (to == from)
        return kCmdOk;
    return mode_.ExecuteAndRecord(
        std::make_unique<CFLCmdMoveLineHandle>(primary, handle, to.x - from.x, to.y - from.y));
}

bool EditHandleDrags::GetDragCurve(const CFLPoint& point, int* curve) const
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    FlRect r;
    float angle = 0;
    if (!curve || !ReadSelection(&selected, &primary) || !IsTextFrame(primary) || !primary->GetRect(&r)
        || !primary->GetAngle(&angle))
        return false;
    const FlPoint c = GetRectCenter(r);
    FlPoint v{ClampTruncToInt(double(point.x) - c.x), ClampTruncToInt(double(point.y) - c.y)};
    // In the frame's own axes the pointer's height below the centre is the curve wanted, and the
    // result is the change that leads to it. Centre at y 200, pointer at 260, no rotation and a
    // present curve of 45 give 60 - 45 = 15.
    RotatePoint(&v, -angle);
    *curve = ClampTruncToInt(double(v.y) - CurveOf(*primary));
    return true;
}

// Whether each selected text frame can take the change; other trackers have no say. The change is
// added to each frame's own curve, so differences remain: 15 turns 10 into 25 and 40 into 55. The
// trial is made on a copy, and the selected tracker keeps its curve.
bool EditHandleDrags::TextFramesTakeCurve(const ItemArray& selected, int change) const
{
    return std::all_of(selected.begin(), selected.end(), [change](CFLAbstractTracker* t) {
        if (!IsTextFrame(t))
            return true;
        const int curve = CurveOf(*t);
        return TextCopyStaysValid(*t, [&](CFLAbstractTracker& copy) { copy.SetCurve(curve + change); });
    });
}

int EditHandleDrags::DragTextCurve(unsigned, const CFLPoint&, CFLPoint* point)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    int change = 0;
    if (!point || !GetDragCurve(*point, &change) || !ReadSelection(&selected, &primary))
        return kCmdNothingSelected;
    // Curve steps draw no outline and leave shown_ alone; this only decides whether the pointer's
    // position may stand.
    if (!TextFramesTakeCurve(selected, change)) {
        *point = accepted_;
        return kCmdNotApplicable;
    }
    return kCmdOk;
}

int EditHandleDrags::EndTextCurveDrag(unsigned, const CFLPoint&, const CFLPoint& end)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadSelection(&selected, &primary))
        return kCmdNothingSelected;
    int change = 0;
    if (!GetDragCurve(end, &change) || !TextFramesTakeCurve(selected, change)) {
        // With no shown curve to fall back on, a refused release tries the accepted point instead.
        // It goes through the same computation and test, and overwrites the change.
        if (!GetDragCurve(accepted_, &change) || !TextFramesTakeCurve(selected, change))
            return kCmdNotApplicable;
    }
    if (change == 0)
        return kCmdOk;
    // The selection may hold other kinds of trackers, but the command is given text frames only.
    ItemArray targets;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(targets), IsTextFrame);
    return mode_.ExecuteAndRecord(std::make_unique<CFLCmdTextCurve>(&targets, change));
}

int EditHandleDrags::DrawResizeFeedback(CFLAbstractTracker& tracker, const std::optional<ResizeInfo>& now,
                                        const std::optional<ResizeInfo>& previous)
{
    if (!controller_)
        return kCmdMissing;
    // The helper is made anew for each call, so what was drawn before has to come in as
    // `previous`. An empty `now` removes the old outline without drawing another.
    return HandleDragOutlines(*controller_).DrawResized(tracker, now, previous);
}

int EditHandleDrags::DrawRotateFeedback(CFLAbstractTracker& tracker, std::optional<float> now,
                                        std::optional<float> previous)
{
    // The rotate command turns each tracker about the centre of its
    // rectangle, which for a curved text is not its own centre (the middle
    // of its arc).
    FlRect rect;
    if (!controller_ || !tracker.GetRect(&rect))
        return kCmdMissing;
    HandleDragOutlines(*controller_).DrawTurned(tracker, now, previous, GetRectCenter(rect));
    return kCmdOk;
}

void EditHandleDrags::EraseShown(const ItemArray& selected)
{
    // Emptied before drawing, so a second call finds nothing to do. The feedback inverts the
    // screen, and erasing twice would bring the outline back.
    const Shown shown = std::exchange(shown_, {});
    if (shown.resize) {
        // The same reduced list as in DragResize, so exactly the trackers that got an outline lose
        // it. Rotation below goes through the whole selection, as DragRotate does.
        for (CFLAbstractTracker* tracker : WithoutLayoutFrameMembers(selected))
            DrawResizeFeedback(*tracker, std::nullopt, shown.resize);
    }
    if (shown.rotation) {
        for (CFLAbstractTracker* tracker : selected)
            DrawRotateFeedback(*tracker, std::nullopt, shown.rotation);
    }
    if (shown.line)
        controller_->DrawLineFeedback(nullptr, HandleDragOutlines::kNoPoint, HandleDragOutlines::kNoPoint,
                                      shown.line->first, shown.line->second, 0, 0);
}

// Answers of the drag methods are dropped here. While dragging, the caller's point is passed on by
// address and may be set back to the accepted one; at release it is only read.
void EditHandleDrags::Dispatch(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, bool release)
{
    CFLAbstractTracker* primary = mode_.GetPrimaryTracker();
    int handle = 0;
    if (!primary || !primary->GetActiveHandle(&handle))
        return;
    switch (handle) {
    case 0:
        break;
    case kHandleRotate:
        release ? EndRotateDrag(keyFlags, start, *point) : DragRotate(keyFlags, start, point);
        break;
    case kHandleTextCurve:
        release ? EndTextCurveDrag(keyFlags, start, *point) : DragTextCurve(keyFlags, start, point);
        break;
    case kHandleLineStart:
    case kHandleLineEnd:
        release ? EndLineHandleDrag(keyFlags, start, *point, handle)
                : DragLineHandle(keyFlags, start, point, handle);
        break;
    // Any other handle is treated as a resize handle. ComputeResize refuses codes that are not one
    // of its eight, so an unknown handle changes nothing.
    default:
        release ? EndResizeDrag(keyFlags, start, *point, handle) : DragResize(keyFlags, start, point, handle);
        break;
    }
}
