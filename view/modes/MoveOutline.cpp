/*
 * Draws the inverted outlines of a moving tracker at its new and previous offsets. Draw chooses
 * the shape by type and calls itself for group members and photo frames, so nested trackers are
 * drawn by the same rules. Offsets count from the tracker's present position, which must stay the
 * same during the drag for the previous outline to be erased. The offsets are held as pointers, so
 * they must outlive this object, and null means that side is missing.
 */
#include "view/modes/MoveOutline.h"

#include "model/CFLJobController.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "view/painting/DragFeedbackDrawing.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <memory>
#include <vector>

namespace {

FlRect Shifted(const FlRect& r, const FlPoint& d) { return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y}; }

}  // namespace

void MoveOutline::Draw(CFLAbstractTracker& tracker)
{
    const int type = tracker.GetTypeCode();
    int curve = 0;
    if (type == kTrackerLine)
        DrawLine(static_cast<CFLTrackerLine&>(tracker));
    else if (IsGuideTracker(type))
        DrawGuide(static_cast<CFLTrackerLine&>(tracker), type == kTrackerHorizontalGuide);
    else if (type == kTrackerGroup)
        DrawChildren(static_cast<CFLTrackerGroup&>(tracker));
    else if (type == kTrackerTextFrame && tracker.GetCurve(&curve) == kCmdOk && curve != 0)
        DrawCurvedText(tracker);
    else
        DrawRect(tracker);
    // A layout frame has already drawn its own rectangle above; its photo frames follow as
    // separate outlines.
    const std::vector<CFLAbstractTracker*>* frames = nullptr;
    if (type == kTrackerLayoutFrame
        && static_cast<CFLTrackerLayoutFrame&>(tracker).GetPhotoFrames(&frames) == kCmdOk && frames) {
        for (CFLAbstractTracker* frame : *frames) {
            if (frame)
                Draw(*frame);
        }
    }
}

void MoveOutline::DrawLines(const FlPoint& start, const FlPoint& end, const FlPoint& shiftNow,
                            const FlPoint& shiftPrevious)
{
    // The pointer decides whether a side is drawn, not the shift: a missing offset and a move by
    // zero both give a zero shift, but only the missing one must yield zero points.
    const auto at = [&](const FlPoint* offset, const FlPoint& shift, const FlPoint& p) {
        return offset ? FlPoint{p.x + shift.x, p.y + shift.y} : FlPoint{};
    };
    controller_.DrawLineFeedback(nullptr, at(now_, shiftNow, start), at(now_, shiftNow, end),
                                 at(previous_, shiftPrevious, start), at(previous_, shiftPrevious, end), 0, 0);
}

void MoveOutline::DrawLine(CFLTrackerLine& tracker)
{
    FlPoint start;
    FlPoint end;
    if (tracker.GetEndHandlePoints(&start, &end))
        DrawLines(start, end, Offset(now_), Offset(previous_));
}

void MoveOutline::DrawGuide(CFLTrackerLine& guide, bool horizontal)
{
    FlPoint start;
    FlPoint end;
    if (!guide.GetEndPoints(&start, &end))
        return;
    // The part of the move along the guide is dropped: an offset of (5, 8) shifts a horizontal
    // guide by (0, 8) and a vertical one by (5, 0).
    const auto across = [horizontal](FlPoint d) { return horizontal ? FlPoint{0, d.y} : FlPoint{d.x, 0}; };
    DrawLines(start, end, across(Offset(now_)), across(Offset(previous_)));
}

void MoveOutline::DrawChildren(CFLTrackerGroup& group)
{
    std::vector<CFLAbstractTracker*> children;
    if (!group.GetChildren(&children))
        return;
    for (CFLAbstractTracker* child : children) {
        if (child)
            Draw(*child);
    }
}

void MoveOutline::DrawCurvedText(CFLAbstractTracker& tracker)
{
    DragFeedbackDrawing* drawing = DragFeedbackDrawing::Of(controller_.GetViewProxy());
    if (!drawing)
        return;
    // A missing offset or a failed clone gives null for that side. The tracker itself is never
    // moved.
    const auto copyAt = [&tracker](const FlPoint* offset) {
        std::unique_ptr<CFLAbstractTracker> copy = offset ? tracker.Clone(0) : nullptr;
        if (copy)
            copy->Offset(offset->x, offset->y);
        return copy;
    };
    const std::unique_ptr<CFLAbstractTracker> now = copyAt(now_);
    const std::unique_ptr<CFLAbstractTracker> previous = copyAt(previous_);
    // The casts rely on Draw sending only text frames here and on a clone having its original's
    // type.
    drawing->DrawCurvedTextFeedback(nullptr, static_cast<const CFLTrackerTextFrame*>(now.get()),
                                    static_cast<const CFLTrackerTextFrame*>(previous.get()));
}

void MoveOutline::DrawRect(CFLAbstractTracker& tracker)
{
    FlRect rect;
    float angle = 0;
    if (!tracker.GetRect(&rect) || !tracker.GetAngle(&angle))
        return;
    // Moving shifts all four edges alike: {10, 10, 50, 30} by (5, -2) becomes {15, 8, 55, 28}. The
    // angle is the same on both sides.
    const auto at = [&rect](const FlPoint* offset) { return offset ? Shifted(rect, *offset) : FlRect{}; };
    controller_.DrawRectFeedback(nullptr, at(now_), at(previous_), tracker.GetItemKind(), angle, angle);
}
