#pragma once

#include "model/handles/CFLAbstractHandle.h"

// The rotate handle above the tracker, joined to it by a line.
class CFLHandleRotate : public CFLAbstractHandle {
public:
    CFLHandleRotate(CFLAbstractTracker* owner, int left, int top, int right, int bottom, int kind);

    void Draw(gfx::Dc* dc, CFLAbstractViewProxy* view) override;
};
