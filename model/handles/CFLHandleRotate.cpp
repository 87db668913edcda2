/*
 * A green handle with a black line, coloured alike for normal and primary selection, that the view
 * adapter draws; without a view nothing happens.
 */
#include "model/handles/CFLHandleRotate.h"

#include "model/CFLAbstractViewProxy.h"

CFLHandleRotate::CFLHandleRotate(CFLAbstractTracker* owner, int left, int top,
                                 int right, int bottom, int kind)
    : CFLAbstractHandle(owner, left, top, right, bottom, kind)
{
    SetColors({50, 200, 100}, {0, 0, 0}, {50, 200, 100}, {0, 0, 0});
}

void CFLHandleRotate::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    if (view)
        view->DrawRotateHandle(dc, this);
}
