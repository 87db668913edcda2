/*
 * Passes the in-place editor's calls on to the view window, keeping nothing but a reference to the
 * adapter's setup. The setup is read anew at each call, so a window or map set there later takes
 * effect at once, and it must outlive this object. Move is the call that converts its rectangle
 * from page to view units on the way.
 */
#include "view/text/TextEditorForwarder.h"

#include "view/proxy/CFLViewServices.h"
#include "platform/gfx/GraphicsTools.h"
#include "view/text/DefaultTextFrame.h"
#include "view/window/ViewMapping.h"

short TextEditorForwarder::Show(bool show) const
{
    return setup_.viewWindow ? setup_.viewWindow->ShowTextEditor(show) : -20;
}

bool TextEditorForwarder::IsVisible() const
{
    // Only an answer of exactly 1 counts as visible; any other value reads as hidden.
    return setup_.viewWindow && setup_.viewWindow->IsTextEditorVisible() == 1;
}

int TextEditorForwarder::GetText(std::string* out) const
{
    if (!setup_.viewWindow || !out)
        return -20;
    return setup_.viewWindow->GetTextEditorText(out);
}

int TextEditorForwarder::SetFont(const gfx::Font& font) const
{
    return setup_.viewWindow ? setup_.viewWindow->SetTextEditorFont(font) : -20;
}

int TextEditorForwarder::SetText(const std::string& text) const
{
    return setup_.viewWindow ? setup_.viewWindow->SetTextEditorText(text) : -20;
}

int TextEditorForwarder::Move(const FlRect& pageRect) const
{
    if (!HasWindowAndMaps())
        return -20;
    FlRect rect = pageRect;
    // Too small an editor could not show a line of text; it grows from the
    // top left, where the frame made from it will start.
    if (rect.right - rect.left < kDefaultTextFrameWidth)
        rect.right = rect.left + kDefaultTextFrameWidth;
    // Width and height are raised independently: 1200 x 300 becomes 1200 x 1500. A reversed
    // rectangle has a negative extent and so ends up at the least size too.
    if (rect.bottom - rect.top < kDefaultTextFrameHeight)
        rect.bottom = rect.top + kDefaultTextFrameHeight;
    return setup_.viewWindow->MoveTextEditor(setup_.pageToView->MapRect(rect), true);
}

int TextEditorForwarder::GetRect(FlRect* out) const
{
    if (!HasWindowAndMaps() || !out)
        return -20;
    return setup_.viewWindow->GetTextEditorRect(out);
}

void TextEditorForwarder::SetAutoSize(bool autoSize) const
{
    // Without window or maps the flag is dropped silently, as there is no return value to tell the
    // caller.
    if (HasWindowAndMaps())
        setup_.viewWindow->SetTextEditorFlag(autoSize);
}

bool TextEditorForwarder::GetAutoSize() const { return HasWindowAndMaps() && setup_.viewWindow->GetTextEditorFlag(); }

bool TextEditorForwarder::ShowTextProperties() const
{
    return setup_.viewWindow && setup_.viewWindow->OnPropertyText();
}

int TextEditorForwarder::GetDefaultTextFrameSize(FlSize* out)
{
    if (!out)
        return -20;
    *out = {kDefaultTextFrameWidth, kDefaultTextFrameHeight};
    return 1;
}

int TextEditorForwarder::GetDefaultTextFrameViewSize(FlSize* out) const
{
    // The map alone is enough here, so this works without a window; failure is 0, not the -20 of
    // GetDefaultTextFrameSize.
    if (!setup_.pageToView || !out)
        return 0;
    *out = setup_.pageToView->ScaleSize(kDefaultTextFrameWidth, kDefaultTextFrameHeight);
    return 1;
}
