#pragma once

#include "model/CFLAbstractViewProxy.h"

class CFLTrackerTextFrame;

// What a selected tracker asks the view adapter to draw around itself. The
// trackers find it on the adapter they are given; an adapter without it
// cannot draw selections.
class SelectionOutlineDrawing {
public:
    // The outline drawing of the adapter; null for one that has none.
    static SelectionOutlineDrawing* Of(CFLAbstractViewProxy* view)
    {
        return dynamic_cast<SelectionOutlineDrawing*>(view);
    }

    // Of the rectangle-based trackers, and of groups and photo frames.
    virtual int DrawRectOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker, int flag) = 0;
    virtual int DrawFrameOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker) = 0;
    // Of a text frame, following the band of curved text.
    virtual int DrawTextFrameOutline(gfx::Dc* dc, const CFLTrackerTextFrame* frame, int flag) = 0;

protected:
    ~SelectionOutlineDrawing() = default;
};
