#pragma once

#include "platform/FlGeometry.h"

class CFLAbstractTracker;
class CFLJobController;
class CFLTrackerGroup;
class CFLTrackerLine;

// The outlines of one tracker moved by two offsets (either may be missing,
// which draws nothing on that side), by kind: a line by its ends, a guide
// across the page, a curved text frame by moved copies, anything else by its
// turned rectangle; a group's members and a layout frame's photo frames show
// with their parent. Inverted through the controller's feedback forwarders,
// so the previous outline disappears.
class MoveOutline {
public:
    MoveOutline(CFLJobController& controller, const FlPoint* now, const FlPoint* previous)
        : controller_(controller), now_(now), previous_(previous)
    {
    }

    void Draw(CFLAbstractTracker& tracker);

private:
    void DrawLines(const FlPoint& start, const FlPoint& end, const FlPoint& shiftNow, const FlPoint& shiftPrevious);
    void DrawLine(CFLTrackerLine& tracker);
    // A guide runs across the page and moves only across itself.
    void DrawGuide(CFLTrackerLine& guide, bool horizontal);
    void DrawChildren(CFLTrackerGroup& group);
    // Copies of the frame at each offset; they die with the step.
    void DrawCurvedText(CFLAbstractTracker& tracker);
    void DrawRect(CFLAbstractTracker& tracker);

    static FlPoint Offset(const FlPoint* offset) { return offset ? *offset : FlPoint{}; }

    CFLJobController& controller_;
    const FlPoint* now_;
    const FlPoint* previous_;
};
