// The modes, and the input and edits the controller hands to the current mode.
#include "model/CFLJobController.h"

#include "model/CFLJob.h"
#include "model/commands/CommandBoundary.h"
#include "model/modes/CFLAbstractMode.h"
#include "model/modes/CFLModeFactory.h"

namespace {

// The mode's answer to `call`, or `withoutMode` when there is no mode. The
// mode builds, runs and records commands here: this is where running out of
// memory stops.
template <typename Result, typename Call>
Result Forward(CFLAbstractMode* mode, Result withoutMode, Call call)
{
    // Checked before the boundary is entered, so a call without a mode costs nothing and gives the
    // caller's own fallback.
    if (!mode)
        return withoutMode;
    // The call finishes before Forward returns. That is what allows the attribute setters below to
    // capture their arguments by reference.
    return AtCommandBoundary([&]() -> Result { return call(*mode); });
}

}  // namespace

// Switches modes by tearing the old one down first and only then looking for the new one. Asking
// for the mode already in place returns 1 and keeps both it and the selection. An unknown id, no
// installed factory or a failed creation returns 0, and by then the previous mode is gone, so a
// refused switch leaves the controller without a mode.
short CFLJobController::SetMode(int id)
{
    if (mode_ && id == modeId_)
        return 1;
    if (mode_) {
        // Runs while the old mode still exists, so the selection notice goes out before the mode
        // is destroyed.
        DeselectAll();
        mode_.reset();
        // Reset here so that an early return below, or an exception while the new mode is made,
        // does not leave the old id behind.
        modeId_ = kModeNone;
    }
    CFLModeFactory* factory = CFLModeFactory::Installed();
    if (!IsKnownModeId(id) || !factory)
        return 0;
    // The new mode is handed this controller. The id is stored only after creation has succeeded.
    mode_ = factory->CreateMode(id, this);
    if (!mode_)
        return 0;
    modeId_ = id;
    return 1;
}

// Goes by mode_ itself, so an id is reported only while a mode exists.
int CFLJobController::GetModeId() const
{
    return mode_ ? modeId_ : kModeNone;
}

// The two drag state calls go straight to the mode, without the command boundary that Forward puts
// around the others.
bool CFLJobController::SetDragState(bool drag)
{
    return mode_ && mode_->SetDragState(drag);
}

bool CFLJobController::GetDragState(bool* out) const
{
    return mode_ && mode_->GetDragState(out);
}

int CFLJobController::EndTextEdit()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.EndTextEdit(); });
}

// Mouse and key input needs a job with a current page as well as a mode; lacking any of them, the
// handlers below answer kCmdMissing. The edit calls further down pass mode_ directly, so they
// reach the mode even when there is no page.
CFLAbstractMode* CFLJobController::InputMode() const
{
    return job_ && job_->GetCurrentPage() ? mode_.get() : nullptr;
}

int CFLJobController::OnLButtonDown(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnLButtonDown(keyFlags, x, y); });
}

int CFLJobController::OnLButtonDblClk(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnLButtonDblClk(keyFlags, x, y); });
}

int CFLJobController::OnLButtonUp(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnLButtonUp(keyFlags, x, y); });
}

int CFLJobController::OnRButtonDown(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnRButtonDown(keyFlags, x, y); });
}

int CFLJobController::OnRButtonUp(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnRButtonUp(keyFlags, x, y); });
}

// One mouse move becomes one of two calls, depending on whether the mode says it is dragging. With
// a drag begun at (10, 10) and the mouse now at (40, 25), the mode gets OnDrag with both points;
// otherwise it gets OnMouseMove with (40, 25) alone. The start point comes from the mode, as the
// controller keeps none.
int CFLJobController::OnMouseMove(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing, [=](CFLAbstractMode& mode) {
        if (mode.IsDragging())
            return mode.OnDrag(keyFlags, mode.GetDragStart(), CFLPoint {x, y});
        return mode.OnMouseMove(keyFlags, x, y);
    });
}

int CFLJobController::OnKeyDown(unsigned virtualKey, unsigned flags)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnKeyDown(virtualKey, flags); });
}

int CFLJobController::OnKeyUp(unsigned virtualKey, unsigned flags)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnKeyUp(virtualKey, flags); });
}

// Any nonzero answer from the mode counts as success here, whereas SelectAll below accepts kCmdOk
// alone. Keep the two tests apart when changing either. False can also mean that there is no mode.
bool CFLJobController::DeleteSelection()
{
    return Forward(mode_.get(), false, [](CFLAbstractMode& mode) { return mode.DeleteSelection() != 0; });
}

bool CFLJobController::SelectAll()
{
    return Forward(mode_.get(), false, [](CFLAbstractMode& mode) { return mode.SelectAll() == kCmdOk; });
}

// The result type is spelled out because the fallback 0 is an int, from which Forward would
// otherwise deduce int. This and the other short edits below give 0 when there is no mode.
short CFLJobController::ChangeZOrder(int kind)
{
    return Forward<short>(mode_.get(), 0, [=](CFLAbstractMode& mode) { return mode.ChangeZOrder(kind); });
}

short CFLJobController::GroupSelection()
{
    return Forward<short>(mode_.get(), 0, [](CFLAbstractMode& mode) { return mode.GroupSelection(); });
}

short CFLJobController::UngroupSelection()
{
    return Forward<short>(mode_.get(), 0, [](CFLAbstractMode& mode) { return mode.UngroupSelection(); });
}

short CFLJobController::ArrangePosition(int kind)
{
    return Forward<short>(mode_.get(), 0, [=](CFLAbstractMode& mode) { return mode.ArrangePosition(kind); });
}

short CFLJobController::ArrangeSize(int kind)
{
    return Forward<short>(mode_.get(), 0, [=](CFLAbstractMode& mode) { return mode.ArrangeSize(kind); });
}

int CFLJobController::RotateFlip(float angle, int flipFlags, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.RotateFlip(angle, flipFlags, changeMask); });
}

// The capture by value copies the rectangle, unlike the attribute setters that follow.
int CFLJobController::SetPositionSize(const FlRect& dimensions, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.SetPositionSize(dimensions, changeMask); });
}

// Fill and stroke are captured by reference, which avoids copying them and is sound only because
// Forward runs the call at once. A version that deferred the call would need copies; SetShadow and
// SetTextStyle depend on the same thing.
int CFLJobController::SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [&](CFLAbstractMode& mode) { return mode.SetFillStroke(fill, stroke, changeMask); });
}

int CFLJobController::SetShadow(const ShadowAttr& shadow, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [&](CFLAbstractMode& mode) { return mode.SetShadow(shadow, changeMask); });
}

int CFLJobController::SetTextStyle(const TextAttr& style, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [&](CFLAbstractMode& mode) { return mode.SetTextStyle(style, changeMask); });
}

int CFLJobController::SetTransparency(int percent)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.SetTransparency(percent); });
}

int CFLJobController::SetPhotoIndicate(int indicateType)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.SetPhotoIndicate(indicateType); });
}

int CFLJobController::ExchangePhotos()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.ExchangePhotos(); });
}

int CFLJobController::RotatePhoto()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.RotatePhoto(); });
}

int CFLJobController::AssociateLayoutFrame(bool associate)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.AssociateLayoutFrame(associate); });
}

int CFLJobController::RetouchBrightnessContrast()
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [](CFLAbstractMode& mode) { return mode.RetouchBrightnessContrast(); });
}

int CFLJobController::RetouchCropCut()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.RetouchCropCut(); });
}

int CFLJobController::RetouchSepiaMono()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.RetouchSepiaMono(); });
}

int CFLJobController::RetouchSoftEdge()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.RetouchSoftEdge(); });
}

int CFLJobController::RetouchTranslateColor()
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [](CFLAbstractMode& mode) { return mode.RetouchTranslateColor(); });
}
