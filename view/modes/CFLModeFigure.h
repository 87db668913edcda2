#pragma once

#include "view/modes/DragRectOutline.h"
#include "view/modes/SinglePurposeMode.h"

// The mode in which a drag on the page draws a new rectangle (figure kind
// 1), rounded rectangle (2) or oval (3); Shift makes it a square or circle.
// Too small or too large shapes are refused quietly while dragging; at
// button up the last shape shown stands in for a refused one.
class CFLModeFigure : public SinglePurposeMode {
public:
    CFLModeFigure(CFLJobController* controller, int figureKind);

    // Starts the drag on the page; kCmdNotDragging outside it.
    int OnLButtonDown(unsigned keyFlags, int x, int y) override;
    // Adds the figure as one undoable step: 1, kCmdNotDragging when no
    // shape can be had, or the adding command's code (kCmdShapeLimit).
    int OnLButtonUp(unsigned keyFlags, int x, int y) override;
    // Shows the outline of the shape up to `current`.
    int OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current) override;
    // The cross over the page.
    int OnMouseMove(unsigned keyFlags, int x, int y) override;

    int GetFigureKind() const { return figureKind_; }

    // The shape from `start` to `*point`, normalised, and whether the page
    // accepts it. With Shift `*point` first moves to make it a square whose
    // side is the larger of the two differences, away from `start` on each
    // axis as the pointer is (a zero difference counts as positive).
    bool MakeFigureRect(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, FlRect* out) const;

protected:
    void EraseDragOutline() override;

private:
    int figureKind_;
    DragRectOutline outline_;
};
