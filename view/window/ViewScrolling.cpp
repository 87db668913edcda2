/*
 * Scrolls a view window to a position in view units, adding a mouse movement given in device
 * pixels once it is converted; without a window the calls give zeros or false and move nothing.
 */
#include "view/window/ViewScrolling.h"

#include "platform/gfx/Dc.h"
#include "view/proxy/CFLViewServices.h"
#include "view/painting/WindowDcScope.h"

FlPoint ViewScrolling::GetScrollPosition() const { return window_ ? window_->GetScrollPosition() : FlPoint{0, 0}; }

bool ViewScrolling::GetCursorScreenPos(FlPoint* out) const
{
    if (!window_ || !out)
        return false;
    *out = window_->GetCursorScreenPos();
    return true;
}

void ViewScrolling::ScrollBy(const FlPoint& position, const FlPoint* deviceDelta) const
{
    if (!window_)
        return;
    FlSize delta{0, 0};
    if (deviceDelta) {
        WindowDcScope dc(window_, nullptr);
        if (!dc.Get())
            return;
        // A distance, not a point: the scroll origin of the Dc must not join in.
        delta = dc.Get()->DPtoLP(FlSize{deviceDelta->x, deviceDelta->y});
    }
    // From position (100, 200) a converted delta of (5, 8) scrolls to (105, 192).
    window_->ScrollToPoint({position.x + delta.cx, position.y - delta.cy});
}
