#pragma once

#include "view/painting/WindowDcScope.h"

// The Dc one item is drawn on, as WindowDcScope finds it, with its state
// saved for the drawing and restored when the scope ends, before a window Dc
// is given back.
class ItemDcScope {
public:
    ItemDcScope(CFLViewServices* window, gfx::Dc* given);
    ~ItemDcScope();
    ItemDcScope(const ItemDcScope&) = delete;
    ItemDcScope& operator=(const ItemDcScope&) = delete;

    gfx::Dc* Get() const { return window_.Get(); }

private:
    WindowDcScope window_;
    int savedState_ = 0;
};
