#pragma once

#include "platform/FlGeometry.h"

class CFLJobController;

// The rectangle outline a mode's drag shows on the view, inverted through
// the controller's feedback. Each step draws the new outline and again the
// one on screen, so exactly what the last step drew disappears, whatever the
// mode computed in between.
class DragRectOutline {
public:
    // `shapeKind`: 2 rounded rectangle, 3 oval, anything else a rectangle.
    explicit DragRectOutline(int shapeKind) : shapeKind_(shapeKind) {}

    void Show(CFLJobController* controller, const FlRect& rect);
    // Nothing stays on screen afterwards.
    void Erase(CFLJobController* controller);

private:
    int shapeKind_;
    // All zero while nothing is on screen: the feedback draws nothing for it.
    FlRect shown_;
};
