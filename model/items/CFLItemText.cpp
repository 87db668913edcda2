/*
 * Keeps a text, its style and a line layout that is computed elsewhere and handed back through
 * SetTextLayout. The layout and its stale flag are separate: storing a layout does not clear the
 * flag, so whoever stores it must also call SetLayoutDirty(false). Drawing depends on the tracker
 * for fill, border and curve, and on the view for the text itself.
 */
#include "model/items/CFLItemText.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerContext.h"
#include "platform/Units.h"

#include <string>
#include <utility>

CFLItemText::CFLItemText(const TrackerContext* context)
    : CFLAbstractItem(kItemText, kAttrFill | kAttrStroke | kAttrRotate | kAttrShadow |
                                     kAttrTextStyle | kAttrTransparency | kAttrPosition |
                                     kAttrSize)
{
    style_.fontSize = kDefaultFontSize;
    std::string face;
    if (context && context->Controller().GetDefaultFontName(&face) == 1)
        style_.fontName = CFLString(face.c_str());
}

// The layout is not copied: the copy lays itself out when first drawn.
CFLItemText::CFLItemText(const CFLItemText& other)
    : CFLAbstractItem(other),
      text_(other.text_ ? std::make_unique<CFLString>(*other.text_) : nullptr),
      style_(other.style_)
{
}

// The copy constructor names only text_ and style_, so the copy starts with the in-class defaults:
// an empty layout, a set stale flag and no link.
std::unique_ptr<CFLAbstractItem> CFLItemText::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemText(*this));
}

int CFLItemText::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    if (!view)
        return kCmdMissing;
    if (CFLAbstractTracker* frame = GetTracker()) {
        FillAttr fill;
        StrokeAttr stroke;
        // A getter's answer other than 1 counts as no fill or no border; with neither, the frame
        // figure is skipped altogether.
        const bool filled = frame->GetFill(&fill) == 1 && fill.needFill;
        const bool stroked = frame->GetStroke(&stroke) == 1 && stroke.needStroke;
        if (filled || stroked) {
            int curve = 0;
            // The answer is not tested: if GetCurve leaves `curve` at 0, the frame is drawn as a
            // straight one.
            frame->GetCurve(&curve);
            CFLAbstractItem* figure = nullptr;
            if (curve != 0)
                view->DrawCurvedTextFrame(dc, this);
            else if (CFLAbstractTracker* figureTracker = frame->GetFrameFigureTracker();
                     figureTracker && figureTracker->GetItem(&figure) && figure)
                figure->Draw(dc, view, 0);
        }
    }
    // Comes last so that the text lies on top of the fill and border.
    return view->DrawText(dc, this);
}

// On success the caller's pointer is left empty and the previous text is destroyed, which
// invalidates pointers obtained from GetText. On -20 both texts stay as they were.
int CFLItemText::SetText(std::unique_ptr<CFLString>& text)
{
    if (!text)
        return -20;
    text_ = std::move(text);
    return 1;
}

// The item keeps ownership; the pointer holds only until the next SetText or the item's end.
int CFLItemText::GetText(CFLString** out)
{
    if (out == nullptr)
        return -20;
    *out = text_.get();
    return 1;
}

int CFLItemText::SetTextStyle(TextAttr style)
{
    style_ = std::move(style);
    layoutDirty_ = true;
    return 1;
}

int CFLItemText::GetTextStyle(TextAttr* out) const
{
    if (out == nullptr)
        return -20;
    *out = style_;
    return 1;
}

void CFLItemText::SetTextLayout(std::vector<std::int32_t> layout) { layout_ = std::move(layout); }

int CFLItemText::GetTextLayout(std::vector<std::int32_t>* out) const
{
    if (out == nullptr)
        return -20;
    *out = layout_;
    return 1;
}

void CFLItemText::SetLayoutDirty(bool dirty) { layoutDirty_ = dirty; }
bool CFLItemText::IsLayoutDirty() const { return layoutDirty_; }

int CFLItemText::GetFontHeight(float* out) const
{
    if (out == nullptr)
        return -20;
    // Even the 0 answer comes with a usable height. A size of 12 points gives 12 * 2540 / 72,
    // about 423.3 page units, while a size of 1 falls back to 24 points, about 846.7.
    if (style_.fontSize < kMinFontSize || style_.fontSize > kMaxFontSize) {
        *out = kDefaultFontSize * float(kPageUnitsPerInch) / float(kPointsPerInch);
        return 0;
    }
    *out = style_.fontSize * float(kPageUnitsPerInch) / float(kPointsPerInch);
    return 1;
}
