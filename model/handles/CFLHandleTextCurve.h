#pragma once

#include "model/handles/CFLAbstractHandle.h"

// The curve handle in the middle of a text frame.
class CFLHandleTextCurve : public CFLAbstractHandle {
public:
    CFLHandleTextCurve(CFLAbstractTracker* owner, int left, int top, int right, int bottom, int kind);

    void Draw(gfx::Dc* dc, CFLAbstractViewProxy* view) override;
};
