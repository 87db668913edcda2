#pragma once

#include "model/handles/CFLAbstractHandle.h"

// The resize handles of the sides and corners and the two line ends.
class CFLHandleSize : public CFLAbstractHandle {
public:
    CFLHandleSize(CFLAbstractTracker* owner, int left, int top, int right, int bottom, int kind);

    void Draw(gfx::Dc* dc, CFLAbstractViewProxy* view) override;
};
