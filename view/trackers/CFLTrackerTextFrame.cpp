/*
 * Keeps a text frame's rectangle, angle and curve in step with its handles and with the separate
 * figure that paints fill and border. A change is written to the frame first, then UpdateHandles
 * recomputes the curve geometry and the handles, and last the figure, if there is one, is given
 * the angle or refitted. That order matters because the later steps read the values stored by the
 * earlier ones.
 */
#include "view/trackers/CFLTrackerTextFrame.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/snapshots/CFLInfoTrackerText.h"
#include "model/trackers/TrackerType.h"
#include "view/painting/SelectionOutlineDrawing.h"
#include "view/trackers/CFLTrackerFigure.h"

CFLTrackerTextFrame::CFLTrackerTextFrame(int left, int top, int right, int bottom)
    : CFLAbstractTracker(left, top, right, bottom)
{
    typeCode_ = kTrackerTextFrame;
    handleMask_ = kHandleMaskTextFrame;
    CreateHandles(handleMask_);
    // Inside the constructor this runs this class's own version, which also sets curveCentre_ to
    // the rectangle's centre while the frame is straight.
    UpdateHandles();
}

CFLTrackerTextFrame::CFLTrackerTextFrame(const CFLTrackerTextFrame& other)
    : CFLAbstractTracker(other),
      curve_(other.curve_),
      sweep_(other.sweep_),
      startAngle_(other.startAngle_),
      caption_(other.caption_),
      shadow_(other.shadow_)
{
    // The figure is cloned so that each frame owns its own; the released pointer is taken over at
    // once by reset.
    if (other.frameFigure_)
        frameFigure_.reset(static_cast<CFLTrackerFigure*>(other.frameFigure_->Clone(1).release()));
}

CFLTrackerTextFrame::~CFLTrackerTextFrame()
{
    // The photo frame may outlive its caption; it must not be left pointing
    // at freed memory. A frame that has since taken another caption keeps it.
    if (photoFrame_ && photoFrame_->GetLinkedTracker() == this)
        photoFrame_->SetLinkedTracker(nullptr);
}

void CFLTrackerTextFrame::SetContext(const TrackerContext* context)
{
    // A figure made later gets its context in CreateFrameFigure instead.
    CFLAbstractTracker::SetContext(context);
    if (frameFigure_)
        frameFigure_->SetContext(context);
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerTextFrame::Clone(int) const
{
    std::unique_ptr<CFLTrackerTextFrame> copy(new CFLTrackerTextFrame(*this));
    copy->PlaceCopyHandles();
    return copy;
}

int CFLTrackerTextFrame::DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    SelectionOutlineDrawing* proxy = SelectionOutlineDrawing::Of(view);
    if (!proxy)
        return kCmdMissing;
    if (selected_) {
        proxy->DrawTextFrameOutline(dc, this, flag);
        DrawHandles(dc, view);
    }
    return 1;
}

int CFLTrackerTextFrame::HitTest(int x, int y, bool testHandles)
{
    if (selected_ && testHandles) {
        if (const int kind = HitHandle(x, y))
            return kind;
    }
    const FlPoint p = RotatePointAbout(x, y, -angle_, GetRectCenter(rect_));
    // Without an item the body cannot be hit, although the handles above still can.
    if (!item_)
        return kHitNone;
    return HitTestCurve(p.x, p.y);
}

int CFLTrackerTextFrame::SetRect(int left, int top, int right, int bottom)
{
    CFLAbstractTracker::SetRect(left, top, right, bottom);
    FitFrameFigure();
    return 1;
}

int CFLTrackerTextFrame::SetAngle(float degrees)
{
    // The handles and the arc's start both depend on the angle: with a positive curve, a sweep of
    // 90 and an angle of 30, the start is 270 - 45 - 30 = 195.
    angle_ = degrees;
    UpdateHandles();
    if (frameFigure_)
        frameFigure_->SetAngle(angle_);
    return 1;
}

bool CFLTrackerTextFrame::GetCenter(FlPoint* out) const
{
    // The handle has already been turned with the frame, so its centre needs no further rotation.
    const auto handle = handles_.find(kHandleTextCurve);
    FlRect box;
    if (!out || handle == handles_.end() || !handle->second->GetRect(&box))
        return false;
    *out = GetRectCenter(box);
    return true;
}

int CFLTrackerTextFrame::Offset(int dx, int dy)
{
    CFLAbstractTracker::Offset(dx, dy);
    // This also recomputes curveCentre_, from which HitTestCurve measures a curved frame.
    UpdateHandles();
    FitFrameFigure();
    return 1;
}

std::unique_ptr<CFLInfo> CFLTrackerTextFrame::CreateInfo()
{
    // Radius, circle centre, sweep and start angle are left out because UpdateHandles derives them
    // again from these values.
    return std::make_unique<CFLInfoTrackerText>(this, rect_, angle_, IsAutoSize(), curve_);
}

bool CFLTrackerTextFrame::RestoreFromInfo(const CFLInfo* info)
{
    const auto* snapshot = dynamic_cast<const CFLInfoTrackerText*>(info);
    if (!snapshot)
        return false;
    angle_ = snapshot->GetAngle();
    rect_ = snapshot->GetRect();
    SetAutoSize(snapshot->IsAutoSize());
    curve_ = snapshot->GetCurve();
    UpdateHandles();
    if (frameFigure_) {
        frameFigure_->SetAngle(angle_);
        frameFigure_->SetFill(fill_);
        // The stroke goes in before FitFrameFigure, which asks the figure whether its stroke is
        // on.
        frameFigure_->SetStroke(stroke_);
        frameFigure_->SetTransparency(transparency_);
        FitFrameFigure();
    }
    return true;
}

bool CFLTrackerTextFrame::Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                                bool keepBottom)
{
    FlRect scaled;
    if (!(sx > 0) || !(sy > 0)
        || !GetScaledRect(sx, sy, keepLeft, keepRight, keepTop, keepBottom, &scaled))
        return false;
    rect_ = scaled;
    // The curve amount is not scaled, only the radius follows: for a curve of 200, a width of 1000
    // gives 625 + 100 = 725, and a width of 2000 gives 2500 + 100 = 2600.
    UpdateHandles();
    FitFrameFigure();
    return true;
}

bool CFLTrackerTextFrame::Rotate(float degrees, bool relative)
{
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    if (turn.outcome != AngleTurn::kTurn)
        return turn.outcome == AngleTurn::kNoTurn;
    SetAngle(turn.angle);
    return true;
}

bool CFLTrackerTextFrame::RotateAbout(float degrees, int px, int py, bool relative)
{
    // The turn is settled before anything moves, so a refused one leaves the
    // frame where it was.
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    if (turn.outcome != AngleTurn::kTurn)
        return turn.outcome == AngleTurn::kNoTurn;
    rect_ = TurnRectCentreAbout(rect_, turn.delta, px, py);
    SetAngle(turn.angle);
    // SetAngle turns the figure but does not move it, so the new rectangle is passed on here.
    FitFrameFigure();
    return true;
}
