/*
 * Draws the inverted outlines of a handle drag from two optional states, the new one and the
 * previous one. DrawResized and DrawTurned pick a shape by tracker type, compute it once for each
 * side, and pass both to DrawLines, DrawRects or DrawCurved, which turn an empty side into zero
 * values or a null copy. Nothing is remembered between calls: the previous outline is computed
 * again from the tracker's present geometry. It therefore covers the one on screen only if the
 * tracker has not changed since and the caller passes the same record or rotation as in the step
 * before.
 */
#include "view/modes/HandleDragOutlines.h"

#include "model/CFLJobController.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "view/painting/DragFeedbackDrawing.h"
#include "view/modes/HandleDragGeometry.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <memory>
#include <vector>

namespace {

// Stands for the side of a rectangle outline that draws nothing.
constexpr FlRect kNoRect{};

float AngleOf(const CFLAbstractTracker& tracker)
{
    float angle = 0;
    tracker.GetAngle(&angle);
    return angle;
}

// Copies of a curved text frame for its outlines; null for an empty side.
std::unique_ptr<CFLTrackerTextFrame> ScaledTextCopy(const CFLAbstractTracker& frame,
                                                    const std::optional<ResizeInfo>& info)
{
    if (!info)
        return nullptr;
    // The factors apply to a fresh clone of the unchanged frame, so the steps of a drag do not
    // build on one another.
    return ChangedTextCopy(frame, [&](CFLAbstractTracker& copy) {
        copy.Scale(info->scaleX, info->scaleY, info->keepLeft, info->keepRight, info->keepTop, info->keepBottom);
    });
}

std::unique_ptr<CFLTrackerTextFrame> TurnedTextCopy(const CFLAbstractTracker& frame, std::optional<float> rotation,
                                                    FlPoint pivot)
{
    if (!rotation)
        return nullptr;
    return ChangedTextCopy(frame,
                           [&](CFLAbstractTracker& copy) { copy.RotateAbout(*rotation, pivot.x, pivot.y, true); });
}

std::unique_ptr<CFLTrackerTextFrame> MappedTextCopy(const CFLAbstractTracker& frame, const std::optional<FlRect>& rect)
{
    if (!rect)
        return nullptr;
    // Used for members of a layout frame, which follow a mapped rectangle rather than scale
    // factors.
    return ChangedTextCopy(frame, [&](CFLAbstractTracker& copy) {
        copy.SetRect(rect->left, rect->top, rect->right, rect->bottom);
    });
}

std::optional<FlRect> ScaledRect(CFLAbstractTracker& tracker, const std::optional<ResizeInfo>& info)
{
    if (!info)
        return std::nullopt;
    FlRect out;
    tracker.GetScaledRectPacked(info->scaleX, info->scaleY, PackedKeeps(*info), &out);
    return out;
}

std::optional<FlRect> RectOf(const std::optional<MappedRect>& mapped)
{
    return mapped ? std::optional<FlRect>(mapped->rect) : std::nullopt;
}

}  // namespace

int HandleDragOutlines::DrawLines(const std::optional<LineEnds>& now, const std::optional<LineEnds>& previous,
                                  float angle) const
{
    // A missing side passes zero for its angle as well as its points, whatever `angle` holds.
    return controller_.DrawLineFeedback(nullptr, now ? now->start : kNoPoint, now ? now->end : kNoPoint,
                                        previous ? previous->start : kNoPoint, previous ? previous->end : kNoPoint,
                                        now ? angle : 0, previous ? angle : 0);
}

int HandleDragOutlines::DrawRects(const std::optional<FlRect>& now, const std::optional<FlRect>& previous, int kind,
                                  float nowAngle, float previousAngle) const
{
    return controller_.DrawRectFeedback(nullptr, now.value_or(kNoRect), previous.value_or(kNoRect), kind,
                                        now ? nowAngle : 0, previous ? previousAngle : 0);
}

int HandleDragOutlines::DrawCurved(const CFLTrackerTextFrame* now, const CFLTrackerTextFrame* previous) const
{
    DragFeedbackDrawing* drawing = DragFeedbackDrawing::Of(controller_.GetViewProxy());
    // Without a drawing interface behind the view proxy, nothing is drawn and the answer is 0.
    return drawing ? drawing->DrawCurvedTextFeedback(nullptr, now, previous) : 0;
}

int HandleDragOutlines::DrawResized(CFLAbstractTracker& tracker, const std::optional<ResizeInfo>& now,
                                    const std::optional<ResizeInfo>& previous) const
{
    const int type = tracker.GetTypeCode();
    // These types have no resize outline and answer 1 without drawing.
    if (IsGuideTracker(type) || type == kTrackerGroup)
        return 1;
    const float angle = AngleOf(tracker);
    if (type == kTrackerLine) {
        auto& line = static_cast<CFLTrackerLine&>(tracker);
        // Called once for each side, always from the line's own end points, so `now` is not scaled
        // on top of `previous`.
        auto scaled = [&line](const std::optional<ResizeInfo>& info) -> std::optional<LineEnds> {
            if (!info)
                return std::nullopt;
            FlRect rect;
            LineEnds out;
            line.GetScaledEndPointsPacked(info->scaleX, info->scaleY, PackedKeeps(*info), &rect, &out.start,
                                          &out.end);
            return out;
        };
        return DrawLines(scaled(now), scaled(previous), angle);
    }
    if (IsCurvedText(tracker)) {
        // Both copies must outlive the drawing call, which gets bare pointers to them.
        const auto copyNow = ScaledTextCopy(tracker, now);
        const auto copyPrevious = ScaledTextCopy(tracker, previous);
        return DrawCurved(copyNow.get(), copyPrevious.get());
    }
    const std::optional<FlRect> rectNow = ScaledRect(tracker, now);
    const std::optional<FlRect> rectPrevious = ScaledRect(tracker, previous);
    // Scaling does not turn the tracker, so both sides share its angle.
    const int drawn = DrawRects(rectNow, rectPrevious, tracker.GetItemKind(), angle, angle);
    FlRect frame;
    const std::vector<CFLAbstractTracker*>* members = LayoutMembersOf(&tracker);
    // Members are mapped from the frame's unscaled rectangle to each scaled one. Their outlines
    // come after the frame's own and do not affect the answer, which stays that of the frame.
    if (members && tracker.GetRect(&frame)) {
        for (CFLAbstractTracker* member : *members)
            DrawMember(*member, frame, angle, rectNow, rectPrevious);
    }
    return drawn;
}

// A member is not scaled by the drag's factors; it follows the frame's change from `frame` to
// `now` and to `previous`. A side that is empty or cannot be mapped draws nothing, while the other
// side is still drawn.
void HandleDragOutlines::DrawMember(CFLAbstractTracker& member, const FlRect& frame, float frameAngle,
                                    const std::optional<FlRect>& now, const std::optional<FlRect>& previous) const
{
    if (member.GetTypeCode() == kTrackerLine) {
        auto& line = static_cast<CFLTrackerLine&>(member);
        auto mapped = [&](const std::optional<FlRect>& to) -> std::optional<LineEnds> {
            FlPoint start, end;
            LineEnds out;
            float angle = 0;
            // The test for an empty `to` must come first, since the mapping dereferences it.
            if (!to || !line.GetEndPoints(&start, &end)
                || !MapLineBetweenFrames(&frame, &*to, frameAngle, &start, &end, &out.start, &out.end, &angle))
                return std::nullopt;
            return out;
        };
        // The feedback gets the member's own angle; the one the mapping returns is not used.
        DrawLines(mapped(now), mapped(previous), AngleOf(member));
        return;
    }
    const std::optional<MappedRect> mappedNow = MapMemberRect(member, frame, now, frameAngle);
    const std::optional<MappedRect> mappedPrevious = MapMemberRect(member, frame, previous, frameAngle);
    if (IsCurvedText(member)) {
        // Only the mapped rectangle goes into the copy; the mapped angle is left out here, unlike
        // for the plain rectangles below.
        const auto copyNow = MappedTextCopy(member, RectOf(mappedNow));
        const auto copyPrevious = MappedTextCopy(member, RectOf(mappedPrevious));
        DrawCurved(copyNow.get(), copyPrevious.get());
        return;
    }
    // Each side has its own angle, because the mapping yields one for each frame rectangle.
    DrawRects(RectOf(mappedNow), RectOf(mappedPrevious), member.GetItemKind(), mappedNow ? mappedNow->angle : 0,
              mappedPrevious ? mappedPrevious->angle : 0);
}

void HandleDragOutlines::DrawTurned(CFLAbstractTracker& tracker, std::optional<float> now,
                                    std::optional<float> previous, FlPoint pivot) const
{
    const int type = tracker.GetTypeCode();
    if (IsGuideTracker(type))
        return;
    if (type == kTrackerGroup) {
        // Members turn about the same pivot as the group, so they swing round together as one
        // shape. A group inside a group is handled by the recursion.
        std::vector<CFLAbstractTracker*> members;
        if (static_cast<CFLTrackerGroup&>(tracker).GetChildren(&members)) {
            for (CFLAbstractTracker* member : members)
                DrawTurned(*member, now, previous, pivot);
        }
        return;
    }
    if (type == kTrackerLine) {
        FlPoint start, end;
        if (!static_cast<CFLTrackerLine&>(tracker).GetEndHandlePoints(&start, &end))
            return;
        // Both ends are rotated about the pivot, so the points already carry the turn and the
        // angle passed to DrawLines is 0.
        auto turned = [&](std::optional<float> rotation) -> std::optional<LineEnds> {
            if (!rotation)
                return std::nullopt;
            return LineEnds{RotatePointAbout(start, *rotation, pivot), RotatePointAbout(end, *rotation, pivot)};
        };
        DrawLines(turned(now), turned(previous), 0);
        return;
    }
    if (IsCurvedText(tracker)) {
        // The copy is rotated about the pivot as a whole, so no separate angle is passed on.
        const auto copyNow = TurnedTextCopy(tracker, now, pivot);
        const auto copyPrevious = TurnedTextCopy(tracker, previous, pivot);
        DrawCurved(copyNow.get(), copyPrevious.get());
        return;
    }
    FlRect rect;
    if (!tracker.GetRect(&rect))
        return;
    const float angle = AngleOf(tracker);
    // Only the position is worked out here: the rectangle's centre swings about the pivot, and the
    // turn itself is passed as an angle.
    auto turned = [&](std::optional<float> rotation) -> std::optional<FlRect> {
        if (!rotation)
            return std::nullopt;
        return TurnRectCentreAbout(rect, *rotation, pivot.x, pivot.y);
    };
    // The rotation adds to the tracker's own angle: with an angle of 30, a rotation of 15 now and
    // 10 before, the sides are drawn at 45 and 40. For an empty side the sum does not matter, as
    // DrawRects passes 0 instead.
    DrawRects(turned(now), turned(previous), tracker.GetItemKind(), angle + now.value_or(0),
              angle + previous.value_or(0));
}
