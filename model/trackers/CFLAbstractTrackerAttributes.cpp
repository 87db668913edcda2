// The tracker's attributes: its style records, shadow and the retouch and
// text operations that only some kinds of item take.
#include "model/trackers/CFLAbstractTracker.h"

#include "model/CmdResult.h"
#include "model/items/CFLAbstractItem.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"

// Does nothing with the type it is given and answers 0; GetIndicateType likewise leaves its output
// unwritten, so a caller has to look at the result before reading the value.
int CFLAbstractTracker::SetIndicateType(int) { return 0; }
int CFLAbstractTracker::GetIndicateType(int*) const { return 0; }

void CFLAbstractTracker::GetOutlineColor(ColorRGB* out) const
{
    if (out)
        *out = style_.outline;
}

void CFLAbstractTracker::GetPrimaryOutlineColor(ColorRGB* out) const
{
    if (out)
        *out = style_.primaryOutline;
}

// Without an item the mask is 0, which means no attribute bit is set.
int CFLAbstractTracker::GetAttributeMask() const { return item_ ? item_->GetAttributeMask() : 0; }

// A guide passes on its type code alone, so it takes a stroke even when the stroke attribute is
// not there. SetStroke and GetStroke both go through this test, so what can be set can also be
// read back.
bool CFLAbstractTracker::StrokeAllowed() const { return HasAttribute(kAttrStroke) || IsGuideTracker(typeCode_); }
int CFLAbstractTracker::SetStroke(StrokeAttr value) { return style_.SetStroke(value, StrokeAllowed()); }
int CFLAbstractTracker::GetStroke(StrokeAttr* out) const { return style_.GetStroke(out, StrokeAllowed()); }
int CFLAbstractTracker::SetFlip(int flipWord) { return style_.SetFlip(flipWord, HasAttribute(kAttrFlip)); }
int CFLAbstractTracker::GetFlip(int* out) const { return style_.GetFlip(out, HasAttribute(kAttrFlip)); }
int CFLAbstractTracker::SetFill(FillAttr value) { return style_.SetFill(value, HasAttribute(kAttrFill)); }
int CFLAbstractTracker::GetFill(FillAttr* out) const { return style_.GetFill(out, HasAttribute(kAttrFill)); }

int CFLAbstractTracker::SetTransparency(std::int16_t percent)
{
    return style_.SetTransparency(percent, HasAttribute(kAttrTransparency));
}

int CFLAbstractTracker::GetTransparency(std::int16_t* out) const
{
    return style_.GetTransparency(out, HasAttribute(kAttrTransparency));
}

// Takes one of three paths: refuses without the shadow attribute, makes a first shadow through
// CreateShadow, or stores the values in the shadow already there. In the last case `rebuild`
// decides whether the shadow is made anew at once; without it only the stored values change and
// the answer is true.
bool CFLAbstractTracker::SetShadow(ShadowAttr value, bool rebuild)
{
    if (!HasAttribute(kAttrShadow))
        return false;
    if (!shadowItem_)
        return CreateShadow(value, rebuild) == 1;
    shadowItem_->SetShadowAttr(value);
    return rebuild ? RebuildShadow() == 1 : true;
}

// The reason for a failure goes to `status`, which is written on every path and may be null. A
// null `out` gives 0 even when the shadow exists, so `status` can then hold 1 while the answer is
// 0; that serves a caller who only wants to know whether there is a shadow.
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

// From here to GetColorBalance the text and retouch operations change nothing: the setters drop
// their arguments and the getters answer 0 without writing their outputs, which therefore hold
// nothing to rely on.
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

// Makes no shadow and reports failure, whatever the values.
int CFLAbstractTracker::CreateShadow(const ShadowAttr&, bool) { return kCmdShadowFailed; }

// Makes the shadow anew from its own stored values: they are read first, then the shadow is taken
// out of the tracker, so that CreateShadow starts from an empty place.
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
    std::unique_ptr<CFLItemShadow> old = shadowItem_.Take();
    // Values that say there is no drop shadow count as success: the old shadow is freed when `old`
    // goes out of scope, and the tracker is left without one.
    if (values.dropShadow != 1)
        return 1;
    try {
        return CreateShadow(values, true);
    } catch (...) {
        shadowItem_ = std::move(old);
        throw;
    }
}

// On false the pointer has not been touched, so the shadow is still the caller's.
bool CFLAbstractTracker::ReplaceShadow(CFLItemShadow* shadow)
{
    if (!HasAttribute(kAttrShadow))
        return false;
    shadowItem_.Adopt(shadow, this);
    return true;
}

// A shadow that is held while the attribute is missing stays hidden from callers, in line with
// GetShadow.
CFLItemShadow* CFLAbstractTracker::GetShadowItem() const
{
    return HasAttribute(kAttrShadow) ? shadowItem_.get() : nullptr;
}

// Answers 1 whether or not there was a shadow, and does not ask for the shadow attribute.
int CFLAbstractTracker::DeleteShadow()
{
    shadowItem_ = nullptr;
    return 1;
}

// Only the bitmap goes; the shadow item stays with its values, which is what lets RestoreBitmaps
// build it again later.
bool CFLAbstractTracker::ReleaseBitmaps()
{
    if (shadowItem_)
        shadowItem_->ReleaseBitmap();
    return true;
}

// A tracker without a shadow answers false as well, so false does not by itself mean that a
// rebuild failed.
bool CFLAbstractTracker::RestoreBitmaps() { return shadowItem_ && RebuildShadow() == 1; }

bool CFLAbstractTracker::RestoreBitmapsForOutput() { return RestoreBitmaps(); }
