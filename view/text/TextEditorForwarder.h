#pragma once

#include "platform/FlGeometry.h"
#include "view/proxy/ViewProxySetup.h"

#include <string>

namespace gfx {
struct Font;
}

// The in-place text editor as the model reaches it through the view adapter
// that owns this: each call goes to the view window, which keeps the
// editor's state. Without window the int answers are -20 and the bool
// answers false; the calls in page units also need the adapter's maps.
class TextEditorForwarder {
public:
    explicit TextEditorForwarder(const ViewProxySetup& setup) : setup_(setup) {}

    TextEditorForwarder(const TextEditorForwarder&) = delete;
    TextEditorForwarder& operator=(const TextEditorForwarder&) = delete;

    short Show(bool show) const;
    bool IsVisible() const;
    int GetText(std::string* out) const;
    int SetText(const std::string& text) const;
    // The page rectangle grown from its top left to at least the default
    // text frame size (1000 x 1500), mapped to view units for the window.
    int Move(const FlRect& pageRect) const;
    int GetRect(FlRect* out) const;
    void SetAutoSize(bool autoSize) const;
    // The font in view units, for the window to show the text in.
    int SetFont(const gfx::Font& font) const;
    bool GetAutoSize() const;
    // The window's text-properties command.
    bool ShowTextProperties() const;

    // The default text frame, whose size is the editor's least: 1000 x 1500
    // page units; 1.
    static int GetDefaultTextFrameSize(FlSize* out);
    // The same in view units, truncated (its height negative); 0 without
    // the page-to-view map.
    int GetDefaultTextFrameViewSize(FlSize* out) const;

private:
    bool HasWindowAndMaps() const { return setup_.viewWindow && setup_.HasMaps(); }

    const ViewProxySetup& setup_;
};
