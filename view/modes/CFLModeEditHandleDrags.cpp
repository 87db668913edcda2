#include "view/modes/CFLModeEdit.h"

bool CFLModeEdit::ComputeResize(unsigned, const CFLPoint&, int, ResizeInfo*, FlRect*) const
{
    return false;
}

bool CFLModeEdit::ComputeResizeInfo(unsigned, const CFLPoint&, int, ResizeInfo*) const
{
    return false;
}

int CFLModeEdit::DragResize(unsigned, const CFLPoint&, CFLPoint*, int)
{
    return kCmdNotDragging;
}

int CFLModeEdit::EndResizeDrag(unsigned, const CFLPoint&, const CFLPoint&, int)
{
    return kCmdNotDragging;
}

bool CFLModeEdit::GetDragRotation(const CFLPoint&, float*) const
{
    return false;
}

int CFLModeEdit::DragRotate(unsigned, const CFLPoint&, CFLPoint*)
{
    return kCmdNotDragging;
}

int CFLModeEdit::EndRotateDrag(unsigned, const CFLPoint&, const CFLPoint&)
{
    return kCmdNotDragging;
}

int CFLModeEdit::DragLineHandle(unsigned, const CFLPoint&, CFLPoint*, int)
{
    return kCmdNotDragging;
}

int CFLModeEdit::EndLineHandleDrag(unsigned, const CFLPoint&, const CFLPoint&, int)
{
    return kCmdNotDragging;
}

bool CFLModeEdit::GetDragCurve(const CFLPoint&, int*) const
{
    return false;
}

int CFLModeEdit::DragTextCurve(unsigned, const CFLPoint&, CFLPoint*)
{
    return kCmdNotDragging;
}

int CFLModeEdit::EndTextCurveDrag(unsigned, const CFLPoint&, const CFLPoint&)
{
    return kCmdNotDragging;
}

int CFLModeEdit::DrawResizeFeedback(CFLAbstractTracker&, const std::optional<ResizeInfo>&,
                                    const std::optional<ResizeInfo>&)
{
    return kCmdNotDragging;
}

int CFLModeEdit::DrawRotateFeedback(CFLAbstractTracker&, std::optional<float>, std::optional<float>)
{
    return kCmdNotDragging;
}
