#pragma once

#include "model/CFLAbstractViewProxy.h"

class CFLTrackerTextFrame;

// Drag feedback that only the view's own modes draw, through the adapter
// they are given; an adapter without it draws none.
class DragFeedbackDrawing {
public:
    // The feedback drawing of the adapter; null for one that has none.
    static DragFeedbackDrawing* Of(CFLAbstractViewProxy* view) { return dynamic_cast<DragFeedbackDrawing*>(view); }

    // The band outlines of two copies of a curved text frame, inverted on
    // `dc` or, when null, on the view window: the previous copy's erases
    // what the last call drew. A null copy draws nothing, so a first step
    // erases nothing and a last one draws nothing new. 1; 0 without window
    // or maps, or when no Dc can be had.
    virtual int DrawCurvedTextFeedback(gfx::Dc* dc, const CFLTrackerTextFrame* newFrame,
                                       const CFLTrackerTextFrame* previousFrame) = 0;

protected:
    ~DragFeedbackDrawing() = default;
};
