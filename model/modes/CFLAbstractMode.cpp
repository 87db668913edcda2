#include "model/modes/CFLAbstractMode.h"

#include "model/CFLJobController.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"

CFLAbstractMode::CFLAbstractMode(CFLJobController* controller)
    : controller_(controller)
{
}

CFLAbstractMode::~CFLAbstractMode() = default;

int CFLAbstractMode::OnLButtonDblClk(unsigned, int, int)
{
    return kCmdUnchanged;
}

bool CFLAbstractMode::GetDragState(bool* out) const
{
    if (out)
        *out = dragging_;
    return true;
}

bool CFLAbstractMode::IsDragging() const
{
    return dragging_;
}

short CFLAbstractMode::DeleteSelection()
{
    return 0;
}

short CFLAbstractMode::ChangeZOrder(int)
{
    return 0;
}

short CFLAbstractMode::GroupSelection()
{
    return 0;
}

short CFLAbstractMode::UngroupSelection()
{
    return 0;
}

short CFLAbstractMode::ArrangePosition(int)
{
    return 0;
}

short CFLAbstractMode::ArrangeSize(int)
{
    return 0;
}

int CFLAbstractMode::RotateFlip(float, int, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetPositionSize(int, int, int, int, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetFillStroke(const FillAttr&, const StrokeAttr&, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetShadow(const ShadowAttr&, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetTextStyle(const TextAttr&, int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetTransparency(int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::SetPhotoIndicate(int)
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::ExchangePhotos()
{
    return kCmdNotApplicable;
}

int CFLAbstractMode::RotatePhoto()
{
    return kCmdNotApplicable;
}

CFLAbstractTracker* CFLAbstractMode::GetPrimaryTracker()
{
    return nullptr;
}

int CFLAbstractMode::AssociateLayoutFrame(bool associate)
{
    return associate ? kCmdAssociationRefused : kCmdNotAssociated;
}

bool CFLAbstractMode::SetDragState(bool drag)
{
    dragging_ = drag;
    return true;
}

int CFLAbstractMode::SelectAll()
{
    return kCmdSelectAllUnsupported;
}

int CFLAbstractMode::RetouchBrightnessContrast()
{
    return kCmdMissing;
}

int CFLAbstractMode::RetouchCropCut()
{
    return kCmdMissing;
}

int CFLAbstractMode::RetouchSepiaMono()
{
    return kCmdMissing;
}

int CFLAbstractMode::RetouchSoftEdge()
{
    return kCmdMissing;
}

int CFLAbstractMode::RetouchTranslateColor()
{
    return kCmdMissing;
}

int CFLAbstractMode::ExecuteAndRecord(std::unique_ptr<CFLAbstractCommand> command)
{
    if (!command || !controller_)
        return kCmdMissing;
    bool ran = false;
    return AtCommandBoundary(
        [&]() -> int {
            if (command->Execute() != kCmdOk)
                return kCmdNotApplicable;
            ran = true;
            const int recorded = controller_->AddCommand(command);
            if (recorded != kCmdOk) {
                // A change nobody can undo must not stay on the page.
                ran = false;
                TakeBack(command, true);
            }
            return recorded;
        },
        [&] { TakeBack(command, ran); });
}

int CFLAbstractMode::EndTextEdit()
{
    if (!controller_ || !controller_->GetViewProxy())
        return kCmdMissing;
    return kCmdOk;
}
