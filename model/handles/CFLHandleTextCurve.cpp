/*
 * A yellow handle with a black line in both selection states, drawn by the view's size-handle
 * routine; without a view nothing is drawn.
 */
#include "model/handles/CFLHandleTextCurve.h"

#include "model/CFLAbstractViewProxy.h"

CFLHandleTextCurve::CFLHandleTextCurve(CFLAbstractTracker* owner, int left, int top,
                                       int right, int bottom, int kind)
    : CFLAbstractHandle(owner, left, top, right, bottom, kind)
{
    SetColors({255, 255, 0}, {0, 0, 0}, {255, 255, 0}, {0, 0, 0});
}

void CFLHandleTextCurve::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    if (view)
        view->DrawSizeHandle(dc, this);
}
