/*
 * Chooses the Dc to draw on; only a Dc taken from the window is switched to HiMetric and released,
 * a given one stays untouched.
 */
#include "view/painting/WindowDcScope.h"

#include "platform/gfx/Dc.h"
#include "view/proxy/CFLViewServices.h"

WindowDcScope::WindowDcScope(CFLViewServices* window, gfx::Dc* given) : window_(window), dc_(given)
{
    if (dc_ || !window_)
        return;
    dc_ = window_->GetWindowDc();
    if (!dc_)
        return;
    taken_ = true;
    dc_->SetMapMode(gfx::MapMode::HiMetric);
}

WindowDcScope::~WindowDcScope()
{
    if (taken_)
        window_->ReleaseWindowDc(dc_);
}
