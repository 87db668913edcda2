/*
 * Forwards edit commands on the selection to the CFLAbstractMode implementations of the same
 * names. Arguments go through unchanged and the base result comes straight back, so the commands
 * add no checks, state or error handling at this level. A change to the shared behaviour therefore
 * belongs in the base class, while behaviour special to this mode can go in the forwarder.
 */
#include "view/modes/CFLModeEdit.h"

short CFLModeEdit::DeleteSelection()
{
    // The class qualifier is essential: a plain DeleteSelection() would find this same method
    // again and recurse without end. The same holds for the other forwarders.
    return CFLAbstractMode::DeleteSelection();
}

short CFLModeEdit::ChangeZOrder(int kind)
{
    return CFLAbstractMode::ChangeZOrder(kind);
}

short CFLModeEdit::GroupSelection()
{
    return CFLAbstractMode::GroupSelection();
}

short CFLModeEdit::UngroupSelection()
{
    return CFLAbstractMode::UngroupSelection();
}

short CFLModeEdit::ArrangePosition(int kind)
{
    return CFLAbstractMode::ArrangePosition(kind);
}

short CFLModeEdit::ArrangeSize(int kind)
{
    return CFLAbstractMode::ArrangeSize(kind);
}

int CFLModeEdit::RotateFlip(float angle, int flipFlags, int changeMask)
{
    // The base class alone interprets changeMask; no bits are filtered or added on the way.
    return CFLAbstractMode::RotateFlip(angle, flipFlags, changeMask);
}

int CFLModeEdit::SetPositionSize(const FlRect& dimensions, int changeMask)
{
    return CFLAbstractMode::SetPositionSize(dimensions, changeMask);
}

int CFLModeEdit::SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask)
{
    // Both attribute sets travel by reference, so no copy is made here.
    return CFLAbstractMode::SetFillStroke(fill, stroke, changeMask);
}

int CFLModeEdit::SetShadow(const ShadowAttr& shadow, int changeMask)
{
    return CFLAbstractMode::SetShadow(shadow, changeMask);
}

int CFLModeEdit::SetTextStyle(const TextAttr& style, int changeMask)
{
    return CFLAbstractMode::SetTextStyle(style, changeMask);
}

int CFLModeEdit::SetTransparency(int percent)
{
    return CFLAbstractMode::SetTransparency(percent);
}

int CFLModeEdit::SetPhotoIndicate(int indicateType)
{
    return CFLAbstractMode::SetPhotoIndicate(indicateType);
}

int CFLModeEdit::ExchangePhotos()
{
    return CFLAbstractMode::ExchangePhotos();
}

int CFLModeEdit::RotatePhoto()
{
    return CFLAbstractMode::RotatePhoto();
}

int CFLModeEdit::AssociateLayoutFrame(bool associate)
{
    return CFLAbstractMode::AssociateLayoutFrame(associate);
}

int CFLModeEdit::RetouchBrightnessContrast()
{
    return CFLAbstractMode::RetouchBrightnessContrast();
}

int CFLModeEdit::RetouchCropCut()
{
    return CFLAbstractMode::RetouchCropCut();
}

int CFLModeEdit::RetouchSepiaMono()
{
    return CFLAbstractMode::RetouchSepiaMono();
}

int CFLModeEdit::RetouchSoftEdge()
{
    return CFLAbstractMode::RetouchSoftEdge();
}

int CFLModeEdit::RetouchTranslateColor()
{
    // The base result code is the caller's only report from this layer.
    return CFLAbstractMode::RetouchTranslateColor();
}
