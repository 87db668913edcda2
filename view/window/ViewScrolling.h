#pragma once

#include "platform/FlGeometry.h"

class CFLViewServices;

// Scrolling the view window for the hand mode, which moves the page with the
// mouse: positions in view units, mouse movements in device pixels.
class ViewScrolling {
public:
    explicit ViewScrolling(CFLViewServices* window) : window_(window) {}

    // The window's scroll position; (0, 0) without window.
    FlPoint GetScrollPosition() const;
    // Scrolls to `position` moved by the mouse's movement `deviceDelta` (null
    // for none), converted on the window's Dc: right by its x, up by its y
    // (view units grow upwards, pixels downwards). Nothing without window or
    // when a movement cannot be converted.
    void ScrollBy(const FlPoint& position, const FlPoint* deviceDelta) const;
    // The mouse pointer's screen position in pixels; false without window.
    bool GetCursorScreenPos(FlPoint* out) const;

private:
    CFLViewServices* window_;
};
