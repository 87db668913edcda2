#include "view/modes/DragRectOutline.h"

#include "model/CFLJobController.h"

void DragRectOutline::Show(CFLJobController* controller, const FlRect& rect)
{
    // A call that drew nothing left the old outline where it was.
    if (controller && controller->DrawRectFeedback(nullptr, rect, shown_, shapeKind_, 0, 0) != 0)
        shown_ = rect;
}

void DragRectOutline::Erase(CFLJobController* controller)
{
    Show(controller, FlRect{});
}
