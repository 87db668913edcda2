/*
 * Picks `onPage` over the page and leaves the cursor unchanged elsewhere.
 */
#include "view/modes/ModeCursors.h"

#include "view/modes/ModeGeometry.h"

int CursorOverPage(const CFLJobController& controller, int x, int y, int onPage)
{
    return IsPointOnPage(controller, x, y) ? onPage : kCursorUnchanged;
}
