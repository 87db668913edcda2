#pragma once

#include "platform/FlGeometry.h"

class CFLJobController;

// The line a mode's drag shows on the view, inverted through the
// controller's feedback; each step erases exactly what the last one drew.
class DragLineOutline {
public:
    void Show(CFLJobController* controller, const FlPoint& start, const FlPoint& end);
    // Nothing stays on screen afterwards.
    void Erase(CFLJobController* controller);

private:
    // Both zero while nothing is on screen: the feedback draws nothing for it.
    FlPoint shownStart_;
    FlPoint shownEnd_;
};
