// Fill, stroke, transparency and shadow (through the frame figure), text style, and the caption link.
#include "view/trackers/CFLTrackerTextFrame.h"

#include "model/items/CFLAbstractItem.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/ItemKind.h"
#include "view/trackers/CFLTrackerFigure.h"

#include <cstdint>
#include <utility>

int CFLTrackerTextFrame::SetFill(FillAttr value)
{
    // The frame's own copy is set first; if the base refuses the value, the figure is neither
    // changed nor created.
    const int result = CFLAbstractTracker::SetFill(value);
    if (result != 1)
        return result;
    if (frameFigure_)
        return frameFigure_->SetFill(value);
    // The new figure takes its fill from fill_, so the value is not passed on a second time.
    return CreateFrameFigure() ? 1 : 0;
}

int CFLTrackerTextFrame::GetFill(FillAttr* out) const
{
    return frameFigure_ ? frameFigure_->GetFill(out) : CFLAbstractTracker::GetFill(out);
}

int CFLTrackerTextFrame::SetStroke(StrokeAttr value)
{
    const int result = CFLAbstractTracker::SetStroke(value);
    if (result != 1)
        return result;
    if (!frameFigure_)
        return CreateFrameFigure() ? 1 : 0;
    const int taken = frameFigure_->SetStroke(value);
    // The figure's size depends on its stroke, so it is refitted after the change: a thickness of
    // 5 grows it by 2 on the left and top and by 3 on the right and bottom.
    FitFrameFigure();
    return taken;
}

int CFLTrackerTextFrame::GetStroke(StrokeAttr* out) const
{
    return frameFigure_ ? frameFigure_->GetStroke(out) : CFLAbstractTracker::GetStroke(out);
}

int CFLTrackerTextFrame::SetTransparency(std::int16_t percent)
{
    const int result = CFLAbstractTracker::SetTransparency(percent);
    // Transparency alone does not create a figure; one made later picks up the stored value. The
    // figure's own result is ignored.
    if (result == 1 && frameFigure_)
        frameFigure_->SetTransparency(percent);
    return result;
}

int CFLTrackerTextFrame::GetTransparency(std::int16_t* out) const
{
    return frameFigure_ ? frameFigure_->GetTransparency(out)
                        : CFLAbstractTracker::GetTransparency(out);
}

bool CFLTrackerTextFrame::SetShadow(ShadowAttr value, bool)
{
    shadow_ = value;
    return true;
}

int CFLTrackerTextFrame::GetShadow(ShadowAttr* out, int* status) const
{
    // Either output may be null and is then skipped.
    if (status)
        *status = 1;
    if (out)
        *out = shadow_;
    return 1;
}

int CFLTrackerTextFrame::SetTextStyle(TextAttr style)
{
    return item_ ? item_->SetTextStyle(std::move(style)) : 0;
}

int CFLTrackerTextFrame::GetTextStyle(TextAttr* out) const
{
    return item_ ? item_->GetTextStyle(out) : 0;
}

bool CFLTrackerTextFrame::IsCaptionText() const { return caption_; }
void CFLTrackerTextFrame::SetCaptionText(bool value) { caption_ = value; }
CFLAbstractTracker* CFLTrackerTextFrame::GetLinkedTracker() const { return photoFrame_; }
CFLAbstractTracker* CFLTrackerTextFrame::GetLinkOwner() const { return photoFrame_; }

bool CFLTrackerTextFrame::SetLinkedTracker(CFLAbstractTracker* tracker)
{
    // Only this side of the link is written here; the photo frame is not called.
    photoFrame_ = tracker;
    if (tracker)
        caption_ = true;
    return true;
}

CFLAbstractTracker* CFLTrackerTextFrame::GetFrameFigureTracker() const { return frameFigure_.get(); }

bool CFLTrackerTextFrame::CreateFrameFigure()
{
    // An existing figure is kept as it is, and the false result tells the caller that nothing was
    // made.
    if (frameFigure_)
        return false;
    auto figure = std::make_unique<CFLTrackerFigure>(rect_.left, rect_.top, rect_.right, rect_.bottom);
    figure->SetContext(GetContext());
    figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    figure->SetTransparency(transparency_);
    figure->SetFill(fill_);
    figure->SetStroke(stroke_);
    figure->SetAngle(angle_);
    frameFigure_ = std::move(figure);
    // This must follow the assignment above, since FitFrameFigure returns at once while
    // frameFigure_ is null. It replaces the plain rectangle from construction with one grown for
    // the stroke.
    FitFrameFigure();
    return true;
}

int CFLTrackerTextFrame::GetTextAlignment(int* out) const
{
    TextAttr style;
    // On failure the caller's value is left untouched.
    if (!out || !item_ || item_->GetTextStyle(&style) != 1)
        return 0;
    *out = style.alignment;
    return 1;
}

int CFLTrackerTextFrame::SetTextAlignment(int alignment)
{
    // The whole style is read, changed in one field and written back, so its other settings
    // survive.
    TextAttr style;
    if (!item_ || item_->GetTextStyle(&style) != 1)
        return 0;
    style.alignment = alignment;
    return item_->SetTextStyle(std::move(style)) == 1 ? 1 : 0;
}

StrokeAttr CFLTrackerTextFrame::FrameStroke() const
{
    StrokeAttr stroke;
    // The figure's stroke takes precedence, as in GetStroke; the frame's own copy serves until a
    // figure exists or when the figure's read fails.
    if (frameFigure_ && frameFigure_->GetStroke(&stroke) == 1)
        return stroke;
    return stroke_;
}
