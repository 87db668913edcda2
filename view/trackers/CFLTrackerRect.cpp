/*
 * Implements drawing, hit testing, snapshots, scaling and turning for a tracker whose geometry is
 * an upright rectangle plus an angle. rect_ is kept unrotated: the angle is applied about its
 * centre when handles are placed, and a hit test turns the point back instead of the shape. Handle
 * positions are derived from both values, so the methods here that change either one finish with
 * UpdateHandles.
 */
#include "view/trackers/CFLTrackerRect.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/handles/RectHandleOffsets.h"
#include "model/items/ItemKind.h"
#include "model/snapshots/CFLInfoTrackerRect.h"
#include "model/trackers/TrackerType.h"
#include "view/painting/SelectionOutlineDrawing.h"
#include "view/trackers/TrackerRules.h"

namespace {

// The hit tolerance's stroke width for an item drawn without stroke.
constexpr int kUnstrokedHitWidth = 20;

}  // namespace

CFLTrackerRect::CFLTrackerRect(int left, int top, int right, int bottom)
    : CFLAbstractTracker(left, top, right, bottom)
{
    typeCode_ = kTrackerRect;
    handleMask_ = kHandleMaskRect;
    CreateHandles(handleMask_);
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerRect::Clone(int) const
{
    // The copy constructor is protected, so std::make_unique could not reach it; a plain new
    // inside the class can.
    std::unique_ptr<CFLTrackerRect> copy(new CFLTrackerRect(*this));
    copy->PlaceCopyHandles();
    return copy;
}

int CFLTrackerRect::DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    SelectionOutlineDrawing* proxy = SelectionOutlineDrawing::Of(view);
    if (!proxy)
        return kCmdMissing;
    // An unselected tracker draws nothing and still reports 1.
    if (selected_) {
        proxy->DrawRectOutline(dc, this, flag);
        DrawHandles(dc, view);
    }
    return 1;
}

int CFLTrackerRect::HitTest(int x, int y, bool testHandles)
{
    // Handles are placed already turned, so they are tested with the point as given, and before
    // the body so that a handle lying over it wins.
    if (selected_ && testHandles) {
        if (const int kind = HitHandle(x, y))
            return kind;
    }
    const FlPoint p = RotatePointAbout({x, y}, -angle_, GetRectCenter(rect_));
    StrokeAttr stroke;
    int tolerance = kUnstrokedHitWidth / 2;
    // A stroke 30 thick reaches 15 beyond the edge, or 30 on a photo frame; the division drops an
    // odd unit.
    if (GetStroke(&stroke) == 1 && stroke.needStroke == 1)
        tolerance = stroke.thickness / 2;
    if (GetTypeCode() == kTrackerPhotoFrame)
        tolerance *= 2;
    const FlRect r{rect_.left - tolerance, rect_.top - tolerance, rect_.right + tolerance,
                   rect_.bottom + tolerance};
    bool inside = false;
    switch (GetItemKind()) {
    case kItemRoundRect: inside = IsPointInRoundRect(p.x, p.y, r.left, r.top, r.right, r.bottom); break;
    case kItemOval: inside = IsPointInEllipse(p.x, p.y, r.left, r.top, r.right, r.bottom); break;
    default:
        inside = r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
        break;
    }
    return inside ? kHitBody : kHitNone;
}

std::unique_ptr<CFLInfo> CFLTrackerRect::CreateInfo()
{
    return std::make_unique<CFLInfoTrackerRect>(this, rect_, angle_);
}

bool CFLTrackerRect::RestoreFromInfo(const CFLInfo* info)
{
    // A null info also casts to null, so it is refused before anything changes.
    const auto* snapshot = dynamic_cast<const CFLInfoTrackerRect*>(info);
    if (!snapshot)
        return false;
    angle_ = snapshot->GetAngle();
    rect_ = snapshot->GetRect();
    UpdateHandles();
    return true;
}

bool CFLTrackerRect::Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                           bool keepBottom)
{
    FlRect scaled;
    // Written as a negated comparison so that a NaN factor is refused as well as zero and negative
    // ones.
    if (!(sx > 0) || !(sy > 0)
        || !GetScaledRect(sx, sy, keepLeft, keepRight, keepTop, keepBottom, &scaled))
        return false;
    rect_ = scaled;
    UpdateHandles();
    return true;
}

bool CFLTrackerRect::RotateAbout(float degrees, int px, int py, bool relative)
{
    // The turn is settled before anything moves, so a refused one leaves the
    // rectangle where it was.
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    if (turn.outcome != AngleTurn::kTurn)
        return turn.outcome == AngleTurn::kNoTurn;
    // The centre travels round the pivot by the delta, while angle_ takes the resulting angle.
    rect_ = TurnRectCentreAbout(rect_, turn.delta, px, py);
    angle_ = turn.angle;
    UpdateHandles();
    return true;
}

bool CFLTrackerRect::Rotate(float degrees, bool relative)
{
    // The rectangle turns about its own centre, so rect_ needs no change; a turn that comes to
    // nothing counts as success.
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    if (turn.outcome != AngleTurn::kTurn)
        return turn.outcome == AngleTurn::kNoTurn;
    angle_ = turn.angle;
    UpdateHandles();
    return true;
}

void CFLTrackerRect::UpdateHandles()
{
    const FlPoint c = GetRectCenter(rect_);
    const int d = RotateHandleDistanceOrDefault(ViewProxy());
    for (auto& [kind, handle] : handles_) {
        FlPoint offset;
        // A kind without an offset keeps its handle where it was.
        if (GetRectHandleOffset(kind, rect_, d, &offset))
            PlaceHandle(handle.get(), c, offset, angle_);
    }
}
