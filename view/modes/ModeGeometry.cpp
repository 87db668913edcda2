/*
 * Tests points against the current page and puts drag corners in order.
 */
#include "view/modes/ModeGeometry.h"

#include "model/CFLJobController.h"

#include <algorithm>

bool IsPointOnPage(const CFLJobController& controller, int x, int y)
{
    FlSize page;
    if (!controller.GetPageSize(&page))
        return false;
    return x >= 0 && x <= page.cx && y >= 0 && y <= page.cy;
}

// Points (30, 5) and (10, 20) give {10, 5, 30, 20}.
FlRect SpannedRect(const CFLPoint& a, const CFLPoint& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
