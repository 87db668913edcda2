/*
 * Brackets one item's drawing with SaveDC and RestoreDC, skipping both when no Dc was found.
 */
#include "view/painting/ItemDcScope.h"

#include "platform/gfx/Dc.h"

ItemDcScope::ItemDcScope(CFLViewServices* window, gfx::Dc* given) : window_(window, given)
{
    if (window_.Get())
        savedState_ = window_.Get()->SaveDC();
}

ItemDcScope::~ItemDcScope()
{
    if (savedState_ > 0)
        window_.Get()->RestoreDC(savedState_);
}
