#include "view/modes/DragLineOutline.h"

#include "model/CFLJobController.h"

void DragLineOutline::Show(CFLJobController* controller, const FlPoint& start, const FlPoint& end)
{
    // A call that drew nothing left the old line where it was.
    if (controller && controller->DrawLineFeedback(nullptr, start, end, shownStart_, shownEnd_, 0, 0) != 0) {
        shownStart_ = start;
        shownEnd_ = end;
    }
}

void DragLineOutline::Erase(CFLJobController* controller)
{
    Show(controller, FlPoint{}, FlPoint{});
}
