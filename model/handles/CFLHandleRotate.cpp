#include "model/handles/CFLHandleRotate.h"

#include "view/CFLViewProxy.h"

CFLHandleRotate::CFLHandleRotate(CFLAbstractTracker* owner, int left, int top, int right,
                               int bottom, int kind)
    : CFLAbstractHandle(owner, left, top, right, bottom, kind)
{
    fillColor = {50, 200, 100};
    lineColor = {0, 0, 0};
    primaryFillColor = {50, 200, 100};
    primaryLineColor = {0, 0, 0};
}

void CFLHandleRotate::Draw(gfx::Dc* dc, CFLViewProxy* view)
{
    if (view)
        view->DrawRotateHandle(dc, this);
}
