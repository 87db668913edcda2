/*
 * Decides whether trackers can take a resize, and supplies the mapped rectangles and changed
 * copies that the decision and the drag outlines share. AllTakeResize puts each tracker through
 * TakesResize, which tries the scaled geometry first, then a text frame's curve, then a layout
 * frame's members. The first refusal ends the check, so one tracker that cannot follow refuses the
 * resize for all. Trial changes are applied to clones, which are dropped after the question is
 * answered.
 */
#include "view/modes/HandleDragGeometry.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <algorithm>

namespace {

bool IsTextFrame(const CFLAbstractTracker& tracker) { return tracker.GetTypeCode() == kTrackerTextFrame; }

bool TakesResize(CFLJobController& controller, CFLAbstractTracker& tracker, const ResizeInfo& info)
{
    const int keeps = PackedKeeps(info);
    // Guides accept whatever the factors are, so they never hold back a mixed selection.
    if (IsGuideTracker(tracker.GetTypeCode()))
        return true;
    if (tracker.GetTypeCode() == kTrackerLine) {
        FlRect rect;
        FlPoint start, end;
        // A line is judged by its end points alone; the rectangle and points written here are
        // discarded.
        return static_cast<CFLTrackerLine&>(tracker).GetScaledEndPointsPacked(info.scaleX, info.scaleY, keeps, &rect,
                                                                              &start, &end);
    }
    FlRect scaled;
    if (!tracker.GetScaledRectPacked(info.scaleX, info.scaleY, keeps, &scaled))
        return false;
    if (IsTextFrame(tracker) && !TextCopyStaysValid(tracker, [&](CFLAbstractTracker& copy) {
            copy.Scale(info.scaleX, info.scaleY, info.keepLeft, info.keepRight, info.keepTop, info.keepBottom);
        }))
        return false;
    // The frame itself has passed by now; only its members can still refuse.
    const std::vector<CFLAbstractTracker*>* members = LayoutMembersOf(&tracker);
    FlRect frame;
    float frameAngle = 0;
    if (!members || !tracker.GetRect(&frame) || !tracker.GetAngle(&frameAngle))
        return true;
    return std::all_of(members->begin(), members->end(), [&](CFLAbstractTracker* member) {
        const std::optional<MappedRect> mapped = MapMemberRect(*member, frame, scaled, frameAngle);
        // A member is held to the job's limits at its mapped size, so a frame cannot shrink its
        // members below what the job accepts.
        if (!mapped || !controller.IsAcceptableRect(&mapped->rect))
            return false;
        const FlRect& r = mapped->rect;
        return !IsTextFrame(*member) || TextCopyStaysValid(*member, [&](CFLAbstractTracker& copy) {
            copy.SetRect(r.left, r.top, r.right, r.bottom);
        });
    });
}

}  // namespace

int PackedKeeps(const ResizeInfo& info)
{
    // Keeping left and top gives 0x1 | 0x10000 = 0x10001.
    return (info.keepLeft ? 0x1 : 0) | (info.keepRight ? 0x100 : 0) | (info.keepTop ? 0x10000 : 0)
        | (info.keepBottom ? 0x1000000 : 0);
}

const std::vector<CFLAbstractTracker*>* LayoutMembersOf(CFLAbstractTracker* frame)
{
    LayoutFrameMembers* members = LayoutFrameMembers::Of(frame);
    const std::vector<CFLAbstractTracker*>* list = nullptr;
    if (!members || members->GetPhotoFrames(&list) != kCmdOk)
        return nullptr;
    return list;
}

std::optional<MappedRect> MapMemberRect(CFLAbstractTracker& member, const FlRect& from, const std::optional<FlRect>& to,
                                        float frameAngle)
{
    FlRect rect;
    // An empty `to` is tested first, because it is dereferenced for the mapping below.
    if (!to || !member.GetRect(&rect))
        return std::nullopt;
    MappedRect out;
    if (!MapRectBetweenFrames(&from, &*to, frameAngle, &rect, &out.rect, &out.angle))
        return std::nullopt;
    return out;
}

std::unique_ptr<CFLTrackerTextFrame> ChangedTextCopy(const CFLAbstractTracker& frame,
                                                     const std::function<void(CFLAbstractTracker&)>& change)
{
    std::unique_ptr<CFLAbstractTracker> copy = frame.Clone(0);
    // The type is tested before `change` runs, and the static_cast below relies on it.
    if (!copy || !IsTextFrame(*copy))
        return nullptr;
    change(*copy);
    return std::unique_ptr<CFLTrackerTextFrame>(static_cast<CFLTrackerTextFrame*>(copy.release()));
}

bool TextCopyStaysValid(const CFLAbstractTracker& frame, const std::function<void(CFLAbstractTracker&)>& change)
{
    const std::unique_ptr<CFLTrackerTextFrame> copy = ChangedTextCopy(frame, change);
    // A frame that cannot be copied counts as not valid, so its resize is refused.
    return copy && copy->IsCurveValid();
}

bool IsCurvedText(const CFLAbstractTracker& tracker)
{
    int curve = 0;
    return IsTextFrame(tracker) && tracker.GetCurve(&curve) == 1 && curve != 0;
}

bool AllTakeResize(CFLJobController& controller, const ItemArray& trackers, const ResizeInfo& info)
{
    // With no trackers the answer is true.
    return std::all_of(trackers.begin(), trackers.end(),
                       [&](CFLAbstractTracker* t) { return TakesResize(controller, *t, info); });
}
