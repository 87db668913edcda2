#pragma once

#include "view/modes/DragLineOutline.h"
#include "view/modes/SinglePurposeMode.h"

// The mode in which a drag on the page draws a new straight line; Shift
// keeps it horizontal, vertical or diagonal. Too short or too long lines are
// refused while dragging; at button up the last line shown stands in for a
// refused one.
class CFLModeLine : public SinglePurposeMode {
public:
    explicit CFLModeLine(CFLJobController* controller);

    // Starts the drag on the page; kCmdNotDragging outside it.
    int OnLButtonDown(unsigned keyFlags, int x, int y) override;
    // Adds the line as one undoable step: 1, kCmdNotDragging when no line
    // can be had, or the adding command's code (kCmdShapeLimit).
    int OnLButtonUp(unsigned keyFlags, int x, int y) override;
    // Shows the line up to `current`; kCmdNotDragging for a refused line.
    int OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current) override;
    // The cross over the page.
    int OnMouseMove(unsigned keyFlags, int x, int y) override;

protected:
    void EraseDragOutline() override;

private:
    // The line from the drag's start to `*end`, the end moved by Shift;
    // false when the page refuses it.
    bool MakeLine(unsigned keyFlags, FlPoint* end) const;

    DragLineOutline outline_;
};
