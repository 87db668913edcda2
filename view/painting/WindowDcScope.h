#pragma once

namespace gfx {
class Dc;
}
class CFLViewServices;

// The Dc a drawing routine works on: the one it was given or, when none, the
// view window's own, prepared by the view with its scroll origin and set to
// 0.01 mm units, and given back when the scope ends.
class WindowDcScope {
public:
    // What a drawing routine answers when it had no Dc to draw on (or
    // nothing to draw), as the painters' callers read it.
    static constexpr int kNothingDrawn = 0;

    WindowDcScope(CFLViewServices* window, gfx::Dc* given);
    ~WindowDcScope();
    WindowDcScope(const WindowDcScope&) = delete;
    WindowDcScope& operator=(const WindowDcScope&) = delete;

    // Null when no Dc was given and the window has none to give.
    gfx::Dc* Get() const { return dc_; }

private:
    CFLViewServices* window_;
    gfx::Dc* dc_;
    bool taken_ = false;
};
