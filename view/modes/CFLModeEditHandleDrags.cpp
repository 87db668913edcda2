/*
 * Turns the pointer position on a handle of the primary tracker into scale factors, a rotation, a
 * moved line end or a curve change, and applies it to the selection, or for a line end to the
 * primary alone. Steps compute from the unchanged trackers, not from the step before; handleShown_
 * remembers just what is drawn, so that the next step or the release can erase it. Resize, line
 * and curve steps that are refused hand dragCurrent_ back as the pointer. A release computes once
 * more, erases the feedback and then records one command; the erase must come first, since old
 * outlines are derived from the trackers' present geometry.
 */
#include "view/modes/CFLModeEdit.h"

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
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "view/DragFeedbackDrawing.h"
#include "view/trackers/CFLTrackerGroup.h"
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

constexpr unsigned kKeyShift = 0x4;
// Empty values that stand for a missing side in a pair of new and previous outlines.
constexpr FlRect kNoRect{};
constexpr FlPoint kNoPoint{};

// Shift scales differently for corners and sides; see ComputeResize.
bool IsCorner(int handle)
{
    return handle == kHandleTopLeft || handle == kHandleTopRight || handle == kHandleBottomRight
        || handle == kHandleBottomLeft;
}

bool IsLayoutFrame(const CFLAbstractTracker* tracker) { return tracker->GetTypeCode() == kTrackerLayoutFrame; }

bool IsTextFrame(const CFLAbstractTracker* tracker) { return tracker->GetTypeCode() == kTrackerTextFrame; }

// Stays 0 when the tracker fills in no curve, so a non-zero result is the test for drawing a text
// frame as curved text instead of a rectangle.
int CurveOf(const CFLAbstractTracker& tracker)
{
    int curve = 0;
    tracker.GetCurve(&curve);
    return curve;
}

float AngleOf(const CFLAbstractTracker& tracker)
{
    float angle = 0;
    tracker.GetAngle(&angle);
    return angle;
}

// Packs the four flags one to a byte, as the packed geometry calls take them: the top left handle
// keeps right and bottom, which gives 0x100 + 0x1000000 = 0x1000100.
int PackedKeeps(const ResizeInfo& info)
{
    return (info.keepLeft ? 0x1 : 0) | (info.keepRight ? 0x100 : 0) | (info.keepTop ? 0x10000 : 0)
        | (info.keepBottom ? 0x1000000 : 0);
}

// Adds in 64 bits, so that a large pointer travel cannot overflow an int before the result is
// brought back to one.
FlPoint Sum(FlPoint a, std::int64_t dx, std::int64_t dy)
{
    return {ClampTruncToInt(double(a.x + dx)), ClampTruncToInt(double(a.y + dy))};
}

// The selection without the members of a selected layout frame, which
// follow their frame.
ItemArray WithoutLayoutFrameMembers(ItemArray trackers)
{
    // Works on the by-value parameter; the caller's array keeps its members.
    LeaveOutLayoutFrameMembers(&trackers);
    return trackers;
}

// Null when the tracker has no member list to offer or the query fails. The list is borrowed, not
// the caller's to delete.
const std::vector<CFLAbstractTracker*>* MembersOf(CFLAbstractTracker* frame)
{
    LayoutFrameMembers* members = LayoutFrameMembers::Of(frame);
    const std::vector<CFLAbstractTracker*>* list = nullptr;
    if (!members || members->GetPhotoFrames(&list) != kCmdOk)
        return nullptr;
    return list;
}

// A copy of the text frame, changed by `change`, for drawing or for asking
// whether its curve stays valid; null when it cannot be copied.
template <typename Change>
std::unique_ptr<CFLTrackerTextFrame> ChangedTextCopy(const CFLAbstractTracker& frame, Change change)
{
    std::unique_ptr<CFLAbstractTracker> copy = frame.Clone(0);
    // The type is checked before the cast below; a clone of another type is destroyed on return.
    if (!copy || !IsTextFrame(copy.get()))
        return nullptr;
    change(*copy);
    return std::unique_ptr<CFLTrackerTextFrame>(static_cast<CFLTrackerTextFrame*>(copy.release()));
}

// A frame that cannot be copied counts as not valid, so the change is refused rather than tried on
// the page.
template <typename Change>
bool TextCopyStaysValid(const CFLAbstractTracker& frame, Change change)
{
    const std::unique_ptr<CFLTrackerTextFrame> copy = ChangedTextCopy(frame, change);
    return copy && copy->IsCurveValid();
}

// A scaled copy of a text frame, null for no factors.
std::unique_ptr<CFLTrackerTextFrame> ScaledTextCopy(const CFLAbstractTracker& frame,
                                                    const std::optional<ResizeInfo>& info)
{
    if (!info)
        return nullptr;
    return ChangedTextCopy(frame, [&](CFLAbstractTracker& copy) {
        copy.Scale(info->scaleX, info->scaleY, info->keepLeft, info->keepRight, info->keepTop, info->keepBottom);
    });
}

// Null for no rotation, which leaves that side of the drawn pair empty.
std::unique_ptr<CFLTrackerTextFrame> TurnedTextCopy(const CFLAbstractTracker& frame, std::optional<float> rotation,
                                                    FlPoint pivot)
{
    if (!rotation)
        return nullptr;
    return ChangedTextCopy(frame,
                           [&](CFLAbstractTracker& copy) { copy.RotateAbout(*rotation, pivot.x, pivot.y, true); });
}

// A layout frame's member has a mapped rectangle and no factors of its own, hence SetRect here
// where ScaledTextCopy scales.
std::unique_ptr<CFLTrackerTextFrame> MappedTextCopy(const CFLAbstractTracker& frame, const std::optional<FlRect>& rect)
{
    if (!rect)
        return nullptr;
    return ChangedTextCopy(frame,
                           [&](CFLAbstractTracker& copy) { copy.SetRect(rect->left, rect->top, rect->right, rect->bottom); });
}

// The frame's rectangle at the factors; empty when the factors are.
std::optional<FlRect> ScaledRect(CFLAbstractTracker& tracker, const std::optional<ResizeInfo>& info)
{
    if (!info)
        return std::nullopt;
    FlRect out;
    tracker.GetScaledRectPacked(info->scaleX, info->scaleY, PackedKeeps(*info), &out);
    return out;
}

// A member's rectangle and angle after its layout frame went from `from` to
// `to`.
struct MappedRect {
    FlRect rect;
    // Comes out of the mapping and is drawn in place of the member's own angle.
    float angle = 0;
};
// Empty when there is no target rectangle, the member has no rectangle, or the mapping fails.
// TakesResize reads empty as a refusal, the drawing as nothing to show.
std::optional<MappedRect> MapMember(CFLAbstractTracker& member, const FlRect& from, const std::optional<FlRect>& to,
                                    float frameAngle)
{
    FlRect rect;
    if (!to || !member.GetRect(&rect))
        return std::nullopt;
    MappedRect out;
    if (!MapRectBetweenFrames(&from, &*to, frameAngle, &rect, &out.rect, &out.angle))
        return std::nullopt;
    return out;
}

// The line's end points as the scaled line's, or as the line's own ends
// after its layout frame went from `from` to `to`.
struct LineEnds {
    FlPoint start;
    FlPoint end;
};
std::optional<LineEnds> ScaledLine(CFLTrackerLine& line, const std::optional<ResizeInfo>& info)
{
    if (!info)
        return std::nullopt;
    // Filled by the call but not needed; the two end points are the result.
    FlRect rect;
    LineEnds out;
    line.GetScaledEndPointsPacked(info->scaleX, info->scaleY, PackedKeeps(*info), &rect, &out.start, &out.end);
    return out;
}
// The line counterpart of MapMember. The angle from the mapping is not passed on; the drawing uses
// the member's own.
std::optional<LineEnds> MapMemberLine(CFLTrackerLine& line, const FlRect& from, const std::optional<FlRect>& to,
                                      float frameAngle)
{
    FlPoint start, end;
    if (!to || !line.GetEndPoints(&start, &end))
        return std::nullopt;
    LineEnds out;
    float angle = 0;
    if (!MapLineBetweenFrames(&from, &*to, frameAngle, &start, &end, &out.start, &out.end, &angle))
        return std::nullopt;
    return out;
}

// A missing side is passed as zero points with angle 0. The first step of a drag has no previous
// side, and an erase has no new one.
int DrawLinePair(CFLJobController& controller, const std::optional<LineEnds>& now,
                 const std::optional<LineEnds>& previous, float angle)
{
    return controller.DrawLineFeedback(nullptr, now ? now->start : kNoPoint, now ? now->end : kNoPoint,
                                       previous ? previous->start : kNoPoint, previous ? previous->end : kNoPoint,
                                       now ? angle : 0, previous ? angle : 0);
}

// Also blanks the angle of a missing side, so callers may pass any angle for it.
int DrawRectPair(CFLJobController& controller, const std::optional<FlRect>& now, const std::optional<FlRect>& previous,
                 int kind, float nowAngle, float previousAngle)
{
    return controller.DrawRectFeedback(nullptr, now.value_or(kNoRect), previous.value_or(kNoRect), kind,
                                       now ? nowAngle : 0, previous ? previousAngle : 0);
}

// Either frame may be null for a missing side. Answers 0 when the view proxy offers no such
// drawing.
int DrawCurvedPair(CFLJobController& controller, const CFLTrackerTextFrame* now, const CFLTrackerTextFrame* previous)
{
    DragFeedbackDrawing* drawing = DragFeedbackDrawing::Of(controller.GetViewProxy());
    return drawing ? drawing->DrawCurvedTextFeedback(nullptr, now, previous) : 0;
}

// Whether the tracker takes the factors: its scaled size must be one the job
// accepts, a text frame's curve must stay valid, and a layout frame's
// members must fit their mapped places.
bool TakesResize(CFLJobController& controller, CFLAbstractTracker& tracker, const ResizeInfo& info)
{
    const int keeps = PackedKeeps(info);
    // Guides show no resize outline and do not stand in the way of the others.
    if (IsGuideTracker(tracker.GetTypeCode()))
        return true;
    // A line is judged by its scaled end points; the rectangle tests below do not apply to it.
    if (tracker.GetTypeCode() == kTrackerLine) {
        FlRect rect;
        FlPoint start, end;
        return static_cast<CFLTrackerLine&>(tracker).GetScaledEndPointsPacked(info.scaleX, info.scaleY, keeps, &rect,
                                                                              &start, &end);
    }
    FlRect scaled;
    if (!tracker.GetScaledRectPacked(info.scaleX, info.scaleY, keeps, &scaled))
        return false;
    // Tried on a scaled copy, since whether the curve still fits can be asked only of a frame that
    // has the new size.
    if (IsTextFrame(&tracker) && !TextCopyStaysValid(tracker, [&](CFLAbstractTracker& copy) {
            copy.Scale(info.scaleX, info.scaleY, info.keepLeft, info.keepRight, info.keepTop, info.keepBottom);
        }))
        return false;
    if (!IsLayoutFrame(&tracker))
        return true;
    const std::vector<CFLAbstractTracker*>* members = MembersOf(&tracker);
    FlRect frame;
    // Without a member list the factors are refused; with a list but no frame rectangle there is
    // nothing to map from and they are accepted.
    if (!members || !tracker.GetRect(&frame))
        return members != nullptr;
    const float frameAngle = AngleOf(tracker);
    // One member that does not fit refuses the resize of the whole layout frame.
    for (CFLAbstractTracker* member : *members) {
        const std::optional<MappedRect> mapped = MapMember(*member, frame, scaled, frameAngle);
        if (!mapped || !controller.IsAcceptableRect(&mapped->rect))
            return false;
        // The member is tried with SetRect, the same change that MappedTextCopy makes for its
        // outline.
        if (IsTextFrame(member) && !TextCopyStaysValid(*member, [&](CFLAbstractTracker& copy) {
                copy.SetRect(mapped->rect.left, mapped->rect.top, mapped->rect.right, mapped->rect.bottom);
            }))
            return false;
    }
    return true;
}

// The selection is scaled together or not at all: one tracker's refusal refuses the factors for
// the rest.
bool AllTakeResize(CFLJobController& controller, const ItemArray& trackers, const ResizeInfo& info)
{
    return std::all_of(trackers.begin(), trackers.end(),
                       [&](CFLAbstractTracker* t) { return TakesResize(controller, *t, info); });
}

// A layout frame member's outline at the frame's new and previous sizes.
void DrawMemberResize(CFLJobController& controller, CFLAbstractTracker& member, const FlRect& frame, float frameAngle,
                      const std::optional<FlRect>& now, const std::optional<FlRect>& previous)
{
    // `frame` is the layout frame's present rectangle; both the new and the previous place are
    // mapped from it, as the drag has not changed the model.
    if (member.GetTypeCode() == kTrackerLine) {
        auto& line = static_cast<CFLTrackerLine&>(member);
        DrawLinePair(controller, MapMemberLine(line, frame, now, frameAngle),
                     MapMemberLine(line, frame, previous, frameAngle), AngleOf(member));
        return;
    }
    const std::optional<MappedRect> mappedNow = MapMember(member, frame, now, frameAngle);
    const std::optional<MappedRect> mappedPrevious = MapMember(member, frame, previous, frameAngle);
    auto rectOf = [](const std::optional<MappedRect>& m) { return m ? std::optional<FlRect>(m->rect) : std::nullopt; };
    // Curved text is drawn as text from two changed copies; text without a curve falls through to
    // the rectangle.
    if (IsTextFrame(&member) && CurveOf(member) != 0) {
        const auto copyNow = MappedTextCopy(member, rectOf(mappedNow));
        const auto copyPrevious = MappedTextCopy(member, rectOf(mappedPrevious));
        DrawCurvedPair(controller, copyNow.get(), copyPrevious.get());
        return;
    }
    DrawRectPair(controller, rectOf(mappedNow), rectOf(mappedPrevious), member.GetItemKind(),
                 mappedNow ? mappedNow->angle : 0, mappedPrevious ? mappedPrevious->angle : 0);
}

// The tracker turned by each rotation about `pivot`: rectangles about their
// own centres, which swing about the pivot, groups member by member.
void DrawTurned(CFLJobController& controller, CFLAbstractTracker& tracker, std::optional<float> now,
                std::optional<float> previous, FlPoint pivot)
{
    const int type = tracker.GetTypeCode();
    if (IsGuideTracker(type))
        return;
    // The pivot is handed down unchanged, so members swing about the group's centre instead of
    // turning in place. Nested groups go the same way.
    if (type == kTrackerGroup) {
        std::vector<CFLAbstractTracker*> members;
        if (static_cast<CFLTrackerGroup&>(tracker).GetChildren(&members)) {
            for (CFLAbstractTracker* member : members)
                DrawTurned(controller, *member, now, previous, pivot);
        }
        return;
    }
    if (type == kTrackerLine) {
        FlPoint start, end;
        if (!static_cast<CFLTrackerLine&>(tracker).GetEndHandlePoints(&start, &end))
            return;
        // Turns both end points about the pivot, which is why the pair is drawn with angle 0: the
        // turn is already in the points.
        auto turned = [&](std::optional<float> rotation) -> std::optional<LineEnds> {
            if (!rotation)
                return std::nullopt;
            return LineEnds{RotatePointAbout(start, *rotation, pivot), RotatePointAbout(end, *rotation, pivot)};
        };
        DrawLinePair(controller, turned(now), turned(previous), 0);
        return;
    }
    if (IsTextFrame(&tracker) && CurveOf(tracker) != 0) {
        const auto copyNow = TurnedTextCopy(tracker, now, pivot);
        const auto copyPrevious = TurnedTextCopy(tracker, previous, pivot);
        DrawCurvedPair(controller, copyNow.get(), copyPrevious.get());
        return;
    }
    FlRect rect;
    if (!tracker.GetRect(&rect))
        return;
    const float angle = AngleOf(tracker);
    // Moves the rectangle to where its centre swings, but leaves it upright; the turn itself goes
    // into the angle passed along.
    auto turned = [&](std::optional<float> rotation) -> std::optional<FlRect> {
        if (!rotation)
            return std::nullopt;
        return TurnRectCentreAbout(rect, *rotation, pivot.x, pivot.y);
    };
    // A tracker at 30 degrees turned by 45 is drawn at 75. The 0 used for a missing rotation has
    // no effect, because DrawRectPair blanks that side's angle.
    DrawRectPair(controller, turned(now), turned(previous), tracker.GetItemKind(), angle + now.value_or(0),
                 angle + previous.value_or(0));
}

// Where the grabbed handle of a curved text frame lies off the point of the
// rectangle it stands for, in the frame's own axes: its corner handles sit
// on the band and its top and bottom handles on the arc. The pointer moves
// that point as far as it moved from the handle. Nothing for other trackers,
// whose handles sit on their rectangles.
FlPoint GripOffset(const CFLAbstractTracker& tracker, const CFLAbstractHandle& grabbed, const FlRect& r, float angle)
{
    // Without a curve the handles sit on the rectangle, and no correction is needed.
    if (CurveOf(tracker) == 0)
        return {};
    FlRect box;
    grabbed.GetRect(&box);
    const FlPoint c = GetRectCenter(r);
    const FlPoint centre = GetRectCenter(box);
    // The handle's place relative to the frame's centre; turning it by the negative angle undoes
    // the frame's own turn, so it can be compared with the upright edges.
    FlPoint handle{ClampTruncToInt(double(centre.x) - c.x), ClampTruncToInt(double(centre.y) - c.y)};
    RotatePoint(&handle, -angle);
    const int kind = grabbed.GetKind();
    // A corner counts on both axes, a side handle on one; on the other axis the reference point is
    // the centre, 0.
    const bool left = kind == kHandleTopLeft || kind == kHandleLeft || kind == kHandleBottomLeft;
    const bool right = kind == kHandleTopRight || kind == kHandleRight || kind == kHandleBottomRight;
    const bool top = kind == kHandleTopLeft || kind == kHandleTop || kind == kHandleTopRight;
    const bool bottom = kind == kHandleBottomLeft || kind == kHandleBottom || kind == kHandleBottomRight;
    const std::int64_t x = left ? std::int64_t(r.left) - c.x : right ? std::int64_t(r.right) - c.x : 0;
    const std::int64_t y = top ? std::int64_t(r.top) - c.y : bottom ? std::int64_t(r.bottom) - c.y : 0;
    // With the right edge 500 from the centre and its handle 530 from it, x is -30. A pointer
    // resting on the handle then stands for the edge itself, so the frame does not jump when
    // grabbed.
    return {ClampTruncToInt(double(x - handle.x)), ClampTruncToInt(double(y - handle.y))};
}

}  // namespace

// True promises a controller, a readable selection and a primary tracker, which the callers then
// use unchecked.
bool CFLModeEdit::ReadHandleSelection(ItemArray* selected, CFLAbstractTracker** primary) const
{
    *primary = nullptr;
    if (!controller_ || controller_->GetSelectedItems(selected) != kCmdOk)
        return false;
    *primary = CheckedPrimary(*selected);
    return *primary != nullptr;
}

// Works out the factors for the primary tracker; the callers apply the same factors to the rest of
// the selection. The pointer is brought into the primary's unrotated axes, the grabbed edges move
// to it, and the new size is divided by the old one. False with the factors filled in means the
// resulting rectangle was not acceptable; the earlier failures leave them at 1.
bool CFLModeEdit::ComputeResize(unsigned keyFlags, const CFLPoint& point, int handle, ResizeInfo* out,
                                FlRect* resized) const
{
    if (!out)
        return false;
    *out = ResizeInfo{};
    out->scaleX = out->scaleY = 1.0;
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadHandleSelection(&selected, &primary))
        return false;
    CFLAbstractTracker::HandleMap handles;
    FlRect r;
    float angle = 0;
    // The handle must be one the primary tracker has at present; GripOffset needs the handle
    // object itself.
    if (!primary->CopyHandlesTo(&handles) || handles.count(handle) == 0 || !primary->GetRect(&r)
        || !primary->GetAngle(&angle))
        return false;
    // Widened to 64 bits before subtracting, so that edges far apart cannot overflow.
    const std::int64_t w = std::llabs(std::int64_t(r.right) - r.left);
    const std::int64_t h = std::llabs(std::int64_t(r.bottom) - r.top);
    // A rectangle without width or height has no factor to scale by.
    if (w == 0 || h == 0)
        return false;

    bool keepLeft = false, keepRight = false, keepTop = false, keepBottom = false;
    // The edges kept are those the handle does not move: a corner keeps the two opposite ones, a
    // side keeps the other three, which leaves the second axis at factor 1.
    switch (handle) {
    case kHandleTopLeft: keepRight = keepBottom = true; break;
    case kHandleTop: keepLeft = keepRight = keepBottom = true; break;
    case kHandleTopRight: keepLeft = keepBottom = true; break;
    case kHandleRight: keepLeft = keepTop = keepBottom = true; break;
    case kHandleBottomRight: keepLeft = keepTop = true; break;
    case kHandleBottom: keepLeft = keepRight = keepTop = true; break;
    case kHandleBottomLeft: keepRight = keepTop = true; break;
    case kHandleLeft: keepRight = keepTop = keepBottom = true; break;
    // Kinds that do not resize, such as the rotate handle, end here.
    default: return false;
    }

    const bool corner = IsCorner(handle);
    const FlPoint grip = GripOffset(*primary, *handles.at(handle), r, angle);
    const FlPoint c = GetRectCenter(r);
    // The pointer relative to the centre, turned back by the tracker's angle. Without this,
    // dragging an edge of a turned item would mix width and height.
    FlPoint v{ClampTruncToInt(double(point.x) - c.x), ClampTruncToInt(double(point.y) - c.y)};
    RotatePoint(&v, -angle);
    // Back to page coordinates, but in the tracker's own axes, with the curved text correction
    // added.
    const std::int64_t x = std::int64_t(c.x) + v.x + grip.x;
    const std::int64_t y = std::int64_t(c.y) + v.y + grip.y;

    std::int64_t left = r.left, right = r.right, top = r.top, bottom = r.bottom;
    // With both flags set neither edge moves. For a rectangle from 0 to 1000 and the right handle
    // at x 1500, right becomes 1500 and left stays 0.
    if (!keepLeft)
        left = x;
    else if (!keepRight)
        right = x;
    if (!keepTop)
        top = y;
    else if (!keepBottom)
        bottom = y;
    // That example gives 1500 / 1000 = 1.5. The absolute value keeps the factor from going
    // negative when the pointer crosses the kept edge: x -500 gives 0.5, not a mirrored item.
    double sx = double(std::llabs(right - left)) / double(w);
    double sy = double(std::llabs(bottom - top)) / double(h);
    FlRect shape{ClampTruncToInt(double(left)), ClampTruncToInt(double(top)), ClampTruncToInt(double(right)),
                 ClampTruncToInt(double(bottom))};
    if ((keyFlags & kKeyShift) != 0) {
        // Shift scales both axes alike. A corner takes the larger factor: 0.6 and 0.9 give 0.9. A
        // side handle has 1 on its other axis, so the larger one would hide any shrinking; with
        // 0.6 and 1 it takes 0.6, and when growing, with 1.5 and 1, it takes 1.5.
        const double s = !corner && (sx < 1.0 || sy < 1.0) ? std::min(sx, sy) : std::max(sx, sy);
        sx = sy = s;
        // The even-sided shape is laid around the centre of the freely dragged one.
        const FlPoint centre = GetRectCenter(shape);
        // Whole units: a width of 333 at factor 1.5 is 499.5 and becomes 499.
        const double width = std::trunc(double(w) * s);
        const double height = std::trunc(double(h) * s);
        shape.left = ClampTruncToInt(centre.x - width / 2);
        // Taken from the left edge already rounded, so rounding cannot change the width; the
        // bottom edge follows the top in the same way.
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
    // Handed out before the acceptance test, so a caller gets the rectangle even when the answer
    // is false.
    if (resized)
        *resized = shape;
    return controller_->IsAcceptableRect(&shape);
}

// ComputeResize plus the mark that the factors come from a drag. The mark is set on success only.
bool CFLModeEdit::ComputeResizeInfo(unsigned keyFlags, const CFLPoint& point, int handle, ResizeInfo* out) const
{
    if (!ComputeResize(keyFlags, point, handle, out))
        return false;
    out->fromDrag = 1;
    return true;
}

// Shows one resize step, or changes nothing when the factors are refused.
int CFLModeEdit::DragResize(unsigned keyFlags, const CFLPoint&, CFLPoint* point, int handle)
{
    ResizeInfo info;
    if (!point || !ComputeResizeInfo(keyFlags, *point, handle, &info)) {
        // Handing dragCurrent_ back makes OnDrag store the position it already had, so the last
        // outline shown and the last accepted pointer stay together.
        if (point)
            *point = dragCurrent_;
        return kCmdNotApplicable;
    }
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadHandleSelection(&selected, &primary))
        return kCmdNothingSelected;
    // Members of a selected layout frame are drawn and tested through their frame; scaled on their
    // own as well, they would appear twice.
    const ItemArray targets = WithoutLayoutFrameMembers(selected);
    if (!AllTakeResize(*controller_, targets, info)) {
        *point = dragCurrent_;
        return kCmdNotApplicable;
    }
    // handleShown_.resize is replaced after the loop, so that every target replaces an outline
    // drawn with the same old factors.
    for (CFLAbstractTracker* tracker : targets)
        DrawResizeFeedback(*tracker, info, handleShown_.resize);
    handleShown_.resize = info;
    return kCmdOk;
}

// Commits the factors at the release point or, if those are refused, the last ones shown. When
// neither exists nothing is recorded.
int CFLModeEdit::EndResizeDrag(unsigned keyFlags, const CFLPoint&, const CFLPoint& end, int handle)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadHandleSelection(&selected, &primary)) {
        // Without a selection there is nothing to redraw, but the state must be dropped, or the
        // next drag would erase outlines that are not its own.
        handleShown_ = {};
        return kCmdNothingSelected;
    }
    // What was last shown is what a refused release commits.
    ResizeInfo info;
    std::optional<ResizeInfo> final;
    if (ComputeResizeInfo(keyFlags, end, handle, &info) && AllTakeResize(*controller_, selected, info))
        final = info;
    else if (handleShown_.resize)
        final = handleShown_.resize;
    // Has to precede the command: the old outline is the trackers' present rectangle scaled by the
    // shown factors, and after the resize it would come out elsewhere.
    EraseHandleFeedback(selected);
    if (!final)
        return kCmdNotApplicable;
    // Exact comparison works here, as an unchanged width or height divided by itself is exactly 1.
    // No undo step is recorded for it.
    if (final->scaleX == 1.0 && final->scaleY == 1.0)
        return kCmdOk;
    const ItemArray targets = WithoutLayoutFrameMembers(selected);
    return ExecuteAndRecord(std::make_unique<CFLCmdResize>(&targets, final->scaleX, final->scaleY, final->keepLeft,
                                                           final->keepRight, final->keepTop, final->keepBottom,
                                                           true));
}

// The angle from the upright direction to the line from the primary's centre to the pointer, less
// the angle the tracker has already. A pointer at 120 degrees and a tracker at 30 give 90. The
// result is not brought into one turn: 10 and 350 give -340.
bool CFLModeEdit::GetDragRotation(const CFLPoint& point, float* rotation) const
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    FlPoint c;
    float angle = 0;
    if (!rotation || !ReadHandleSelection(&selected, &primary) || !primary->GetCenter(&c) || !primary->GetAngle(&angle))
        return false;
    const float pointer = GetAngleBetweenLines(0, 0, 0, 1, c.x, c.y, point.x, point.y);
    // A value that is not finite would otherwise spread into the outlines and the command.
    if (!std::isfinite(pointer))
        return false;
    *rotation = pointer - angle;
    return true;
}

// The primary tracker's rotation is shown on the whole selection, with each tracker turning about
// its own centre.
int CFLModeEdit::DragRotate(unsigned, const CFLPoint&, CFLPoint* point)
{
    float rotation = 0;
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!point || !GetDragRotation(*point, &rotation) || !ReadHandleSelection(&selected, &primary))
        return kCmdNothingSelected;
    // Layout frames are not turned by dragging, so nothing shows a turn.
    if (HasLayoutFrame(selected))
        return kCmdOk;
    // Draws the full selection, with no members taken out; EraseHandleFeedback does the same for
    // rotations.
    for (CFLAbstractTracker* tracker : selected)
        DrawRotateFeedback(*tracker, rotation, handleShown_.rotation);
    handleShown_.rotation = rotation;
    return kCmdOk;
}

// Takes the rotation from the release point alone and does not fall back to the one last shown.
int CFLModeEdit::EndRotateDrag(unsigned, const CFLPoint&, const CFLPoint& end)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    float rotation = 0;
    const bool turned = GetDragRotation(end, &rotation);
    if (!ReadHandleSelection(&selected, &primary)) {
        handleShown_ = {};
        return kCmdNothingSelected;
    }
    EraseHandleFeedback(selected);
    if (!turned || HasLayoutFrame(selected))
        return kCmdNotApplicable;
    // Whole turns, such as 360 or -360, leave the item as it is and are not recorded.
    if (std::fmod(rotation, 360.0f) == 0.0f)
        return kCmdOk;
    return ExecuteAndRecord(std::make_unique<CFLCmdRotate>(&selected, rotation, true));
}

// The primary line's end points, start first, with the grabbed end moved by the pointer's travel.
// Empty when the primary is not a line, the handle is not a line end, or the line is not
// acceptable.
std::optional<std::pair<FlPoint, FlPoint>> CFLModeEdit::DraggedLine(unsigned keyFlags, const CFLPoint& start,
                                                                     const CFLPoint& point, int handle) const
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadHandleSelection(&selected, &primary) || primary->GetTypeCode() != kTrackerLine
        || (handle != kHandleLineStart && handle != kHandleLineEnd))
        return std::nullopt;
    FlPoint a, b;
    if (!static_cast<CFLTrackerLine*>(primary)->GetEndHandlePoints(&a, &b))
        return std::nullopt;
    // A reference, so that the move lands in whichever of the two ends was grabbed.
    FlPoint& moved = handle == kHandleLineStart ? a : b;
    // Adds the travel instead of placing the end on the pointer, which keeps a grab beside the
    // handle's middle from jerking the line: an end at 1000 grabbed at 1010 and dragged to 1510
    // goes to 1500.
    moved = Sum(moved, std::int64_t(point.x) - start.x, std::int64_t(point.y) - start.y);
    // Comes after the move, because the constraint applies to the line as dragged, and before the
    // acceptance test, which must see the final line.
    if ((keyFlags & kKeyShift) != 0)
        ConstrainLineTo45(&a, &b, handle);
    if (!controller_->IsAcceptableLine(&a, &b))
        return std::nullopt;
    return std::make_pair(a, b);
}

// Moves the end of the primary line; other selected items show nothing.
int CFLModeEdit::DragLineHandle(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, int handle)
{
    if (!point)
        return kCmdMissing;
    const auto line = DraggedLine(keyFlags, start, *point, handle);
    if (!line) {
        *point = dragCurrent_;
        return kCmdNotApplicable;
    }
    // A reference into handleShown_, so the drawing must come before the new line is stored there.
    const auto& shown = handleShown_.line;
    controller_->DrawLineFeedback(nullptr, line->first, line->second, shown ? shown->first : kNoPoint,
                                  shown ? shown->second : kNoPoint, 0, 0);
    handleShown_.line = line;
    return kCmdOk;
}

// The present ends `a` and `b` serve twice: as the last fallback when no line was ever shown, and
// as the origin the committed travel is measured from.
int CFLModeEdit::EndLineHandleDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end, int handle)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    FlPoint a, b;
    if (!ReadHandleSelection(&selected, &primary) || primary->GetTypeCode() != kTrackerLine
        || !static_cast<CFLTrackerLine*>(primary)->GetEndHandlePoints(&a, &b)) {
        handleShown_ = {};
        return kCmdNothingSelected;
    }
    // A refused release keeps the line last shown, constrained or not.
    const auto kept = DraggedLine(keyFlags, start, end, handle).value_or(
        handleShown_.line.value_or(std::make_pair(a, b)));
    // `kept` is a copy and survives the clearing of handleShown_ here.
    EraseHandleFeedback(selected);
    const FlPoint from = handle == kHandleLineStart ? a : b;
    const FlPoint to = handle == kHandleLineStart ? kept.first : kept.second;
    // The end came back to where it was, or nothing was accepted during the drag; no command is
    // recorded.
    if (to == from)
        return kCmdOk;
    return ExecuteAndRecord(std::make_unique<CFLCmdMoveLineHandle>(primary, handle, to.x - from.x, to.y - from.y));
}

// The change to add to the primary's curve so that it equals the pointer's vertical distance from
// the frame's centre, measured in the frame's own axes. A distance of 300 with a curve of 120
// gives 180. Fails when the primary is not a text frame.
bool CFLModeEdit::GetDragCurve(const CFLPoint& point, int* curve) const
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    FlRect r;
    float angle = 0;
    if (!curve || !ReadHandleSelection(&selected, &primary) || !IsTextFrame(primary) || !primary->GetRect(&r)
        || !primary->GetAngle(&angle))
        return false;
    const FlPoint c = GetRectCenter(r);
    FlPoint v{ClampTruncToInt(double(point.x) - c.x), ClampTruncToInt(double(point.y) - c.y)};
    RotatePoint(&v, -angle);
    *curve = ClampTruncToInt(double(v.y) - CurveOf(*primary));
    return true;
}

// Tries the change on a copy of each selected text frame, added to that frame's own curve: a
// change of 180 tests curves of 120 and 0 at 300 and 180. Other items do not object.
bool CFLModeEdit::TextFramesTakeCurve(const ItemArray& selected, int change) const
{
    return std::all_of(selected.begin(), selected.end(), [change](CFLAbstractTracker* t) {
        if (!IsTextFrame(t))
            return true;
        const int curve = CurveOf(*t);
        return TextCopyStaysValid(*t, [&](CFLAbstractTracker& copy) { copy.SetCurve(curve + change); });
    });
}

// Draws nothing and stores nothing in handleShown_; it just tests the pointer. Accepted pointers
// reach dragCurrent_ through OnDrag, and that is what EndTextCurveDrag falls back to.
int CFLModeEdit::DragTextCurve(unsigned, const CFLPoint&, CFLPoint* point)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    int change = 0;
    if (!point || !GetDragCurve(*point, &change) || !ReadHandleSelection(&selected, &primary))
        return kCmdNothingSelected;
    if (!TextFramesTakeCurve(selected, change)) {
        *point = dragCurrent_;
        return kCmdNotApplicable;
    }
    return kCmdOk;
}

int CFLModeEdit::EndTextCurveDrag(unsigned, const CFLPoint&, const CFLPoint& end)
{
    ItemArray selected;
    CFLAbstractTracker* primary = nullptr;
    if (!ReadHandleSelection(&selected, &primary))
        return kCmdNothingSelected;
    int change = 0;
    // A refused release point is replaced by the last accepted one, which overwrites `change`; if
    // that fails too, nothing is committed.
    if (!GetDragCurve(end, &change) || !TextFramesTakeCurve(selected, change)) {
        if (!GetDragCurve(dragCurrent_, &change) || !TextFramesTakeCurve(selected, change))
            return kCmdNotApplicable;
    }
    if (change == 0)
        return kCmdOk;
    ItemArray targets;
    // Items that are not text frames passed the test without being tried, so they are kept out of
    // the command.
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(targets), IsTextFrame);
    return ExecuteAndRecord(std::make_unique<CFLCmdTextCurve>(&targets, change));
}

// Replaces the outline at the previous factors by the one at the new factors; either may be
// missing. Both are computed from the tracker as it is now.
int CFLModeEdit::DrawResizeFeedback(CFLAbstractTracker& tracker, const std::optional<ResizeInfo>& now,
                                    const std::optional<ResizeInfo>& previous)
{
    if (!controller_)
        return kCmdMissing;
    const int type = tracker.GetTypeCode();
    // Guides and groups show no outline during a resize.
    if (IsGuideTracker(type) || type == kTrackerGroup)
        return kCmdOk;
    const float angle = AngleOf(tracker);
    if (type == kTrackerLine) {
        auto& line = static_cast<CFLTrackerLine&>(tracker);
        return DrawLinePair(*controller_, ScaledLine(line, now), ScaledLine(line, previous), angle);
    }
    if (IsTextFrame(&tracker) && CurveOf(tracker) != 0) {
        const auto copyNow = ScaledTextCopy(tracker, now);
        const auto copyPrevious = ScaledTextCopy(tracker, previous);
        return DrawCurvedPair(*controller_, copyNow.get(), copyPrevious.get());
    }
    const std::optional<FlRect> rectNow = ScaledRect(tracker, now);
    const std::optional<FlRect> rectPrevious = ScaledRect(tracker, previous);
    // This answer is the one returned; those of the members' outlines below are not looked at.
    const int drawn = DrawRectPair(*controller_, rectNow, rectPrevious, tracker.GetItemKind(), angle, angle);
    FlRect frame;
    const std::vector<CFLAbstractTracker*>* members = IsLayoutFrame(&tracker) ? MembersOf(&tracker) : nullptr;
    // The members follow the frame's two scaled rectangles, each mapped from the frame's present
    // one.
    if (members && tracker.GetRect(&frame)) {
        for (CFLAbstractTracker* member : *members)
            DrawMemberResize(*controller_, *member, frame, angle, rectNow, rectPrevious);
    }
    return drawn;
}

// Passes the tracker's own centre as the pivot, so several selected items turn in place and do not
// circle the primary one.
int CFLModeEdit::DrawRotateFeedback(CFLAbstractTracker& tracker, std::optional<float> now,
                                    std::optional<float> previous)
{
    FlPoint centre;
    if (!controller_ || !tracker.GetCenter(&centre))
        return kCmdMissing;
    DrawTurned(*controller_, tracker, now, previous, centre);
    return kCmdOk;
}

// Takes the state out and clears it first, so a second call draws nothing. The resize part leaves
// out layout frame members and the rotation part does not, matching what DragResize and DragRotate
// drew. Callers must have a controller and must not yet have changed the trackers.
void CFLModeEdit::EraseHandleFeedback(const ItemArray& selected)
{
    const HandleFeedbackShown shown = std::exchange(handleShown_, {});
    if (shown.resize) {
        for (CFLAbstractTracker* tracker : WithoutLayoutFrameMembers(selected))
            DrawResizeFeedback(*tracker, std::nullopt, shown.resize);
    }
    if (shown.rotation) {
        for (CFLAbstractTracker* tracker : selected)
            DrawRotateFeedback(*tracker, std::nullopt, shown.rotation);
    }
    if (shown.line)
        controller_->DrawLineFeedback(nullptr, kNoPoint, kNoPoint, shown.line->first, shown.line->second, 0, 0);
}
