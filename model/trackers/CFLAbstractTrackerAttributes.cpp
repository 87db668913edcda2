#include "model/trackers/CFLAbstractTracker.h"

#include "model/CmdResult.h"
#include "model/items/CFLAbstractItem.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"

int CFLAbstractTracker::SetIndicateType(int) { return 0; }
int CFLAbstractTracker::GetIndicateType(int*) const { return 0; }

void CFLAbstractTracker::GetOutlineColor(ColorRGB* out) const
{
    if (out)
        *out = outlineColor_;
}

void CFLAbstractTracker::GetPrimaryOutlineColor(ColorRGB* out) const
{
    if (out)
        *out = primaryOutlineColor_;
}

int CFLAbstractTracker::GetAttributeMask() const { return item_ ? item_->GetAttributeMask() : 0; }

int CFLAbstractTracker::SetStroke(StrokeAttr value)
{
    if (!HasAttribute(kAttrStroke) && !IsGuideTracker(typeCode_))
        return 0;
    stroke_ = value;
    return 1;
}

int CFLAbstractTracker::GetStroke(StrokeAttr* out) const
{
    if (!out || (!HasAttribute(kAttrStroke) && !IsGuideTracker(typeCode_)))
        return 0;
    *out = stroke_;
    return 1;
}

int CFLAbstractTracker::SetFlip(int flipWord)
{
    if (!HasAttribute(kAttrFlip))
        return 0;
    flip_ = flipWord;
    return 1;
}

int CFLAbstractTracker::GetFlip(int* out) const
{
    if (!out)
        return 0;
    *out = 0;
    if (!HasAttribute(kAttrFlip))
        return 0;
    *out = flip_;
    return 1;
}

int CFLAbstractTracker::SetFill(FillAttr value)
{
    if (!HasAttribute(kAttrFill))
        return 0;
    fill_ = value;
    return 1;
}

int CFLAbstractTracker::GetFill(FillAttr* out) const
{
    if (!out || !HasAttribute(kAttrFill))
        return 0;
    *out = fill_;
    return 1;
}

bool CFLAbstractTracker::SetShadow(ShadowAttr value, bool rebuild)
{
    if (!HasAttribute(kAttrShadow))
        return false;
    if (!shadowItem_)
        return CreateShadow(value, rebuild) == 1;
    shadowItem_->SetShadowAttr(value);
    return rebuild ? RebuildShadow() == 1 : true;
}

int CFLAbstractTracker::GetShadow(ShadowAttr* out, int* status) const
{
    int code = 1;
    if (!HasAttribute(kAttrShadow))
        code = kCmdShadowNotSupported;
    else if (!shadowItem_)
        code = kCmdNoShadow;
    if (status)
        *status = code;
    if (code != 1 || !out)
        return 0;
    shadowItem_->GetShadowAttr(out, nullptr);
    return 1;
}

int CFLAbstractTracker::SetTransparency(std::int16_t percent)
{
    if (!HasAttribute(kAttrTransparency))
        return 0;
    transparency_ = percent;
    return 1;
}

int CFLAbstractTracker::GetTransparency(std::int16_t* out) const
{
    if (!out || !HasAttribute(kAttrTransparency))
        return 0;
    *out = transparency_;
    return 1;
}

int CFLAbstractTracker::SetTextStyle(TextAttr) { return 0; }
int CFLAbstractTracker::GetTextStyle(TextAttr*) const { return 0; }
bool CFLAbstractTracker::IsCaptionText() const { return false; }
void CFLAbstractTracker::SetCaptionText(bool) {}
int CFLAbstractTracker::SetCutOut(std::string, std::int16_t) { return 0; }
int CFLAbstractTracker::GetCutOut(CutOutAttr*) const { return 0; }
int CFLAbstractTracker::SetBrightnessContrast(std::int16_t, std::int16_t) { return 0; }
int CFLAbstractTracker::GetBrightnessContrast(std::int16_t*, std::int16_t*) const { return 0; }
int CFLAbstractTracker::SetCropRect(const CropAttr&) { return 0; }
int CFLAbstractTracker::GetCropRect(CropAttr*) const { return 0; }
int CFLAbstractTracker::SetSepiaMono(int, std::int16_t) { return 0; }
int CFLAbstractTracker::GetSepiaMono(int*, std::int16_t*) const { return 0; }
int CFLAbstractTracker::SetSoftEdge(std::int16_t) { return 0; }
int CFLAbstractTracker::GetSoftEdge(std::int16_t*) const { return 0; }
int CFLAbstractTracker::SetColorBalance(std::int16_t, std::int16_t, std::int16_t) { return 0; }

int CFLAbstractTracker::GetColorBalance(std::int16_t*, std::int16_t*, std::int16_t*) const
{
    return 0;
}

int CFLAbstractTracker::CreateShadow(const ShadowAttr&, bool) { return kCmdShadowFailed; }

int CFLAbstractTracker::RebuildShadow()
{
    if (!HasAttribute(kAttrShadow))
        return kCmdShadowFailed;
    if (!shadowItem_)
        return kCmdMissing;
    ShadowAttr values;
    shadowItem_->GetShadowAttr(&values, nullptr);
    // The old shadow stays alive until the new one is made: callers that undo
    // after running out of memory expect the tracker as it was.
    std::unique_ptr<CFLItemShadow> old = std::move(shadowItem_);
    if (values.dropShadow != 1)
        return 1;
    try {
        return CreateShadow(values, true);
    } catch (...) {
        shadowItem_ = std::move(old);
        throw;
    }
}

bool CFLAbstractTracker::ReplaceShadow(CFLItemShadow* shadow)
{
    if (!HasAttribute(kAttrShadow))
        return false;
    // Handing back the shadow the tracker already holds must not delete it.
    if (shadow == shadowItem_.get())
        return true;
    shadowItem_.reset(shadow);
    if (shadowItem_)
        shadowItem_->SetTracker(this);
    return true;
}

CFLItemShadow* CFLAbstractTracker::GetShadowItem() const
{
    return HasAttribute(kAttrShadow) ? shadowItem_.get() : nullptr;
}

int CFLAbstractTracker::DeleteShadow()
{
    shadowItem_.reset();
    return 1;
}

bool CFLAbstractTracker::ReleaseBitmaps()
{
    if (shadowItem_)
        shadowItem_->ReleaseBitmap();
    return true;
}

bool CFLAbstractTracker::RestoreBitmaps() { return shadowItem_ && RebuildShadow() == 1; }
