/*
 * Stores which editing aids are shown and brings the window up to date. The flags sit in a
 * ViewAidsShown shared with the painting code, so a switch stores the new value before it starts a
 * repaint that reads it. Without a window, the grid and frame-number switches still keep the
 * setting but answer false.
 */
#include "view/proxy/ViewAidsSwitch.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLPage.h"
#include "model/CurrentPageSource.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "platform/Units.h"
#include "view/ViewLog.h"
#include "view/painting/WindowDcScope.h"
#include "view/proxy/CFLViewServices.h"
#include "view/proxy/ScreenComposer.h"

void ViewAidsSwitch::RepaintWindowNow()
{
    setup_.viewWindow->InvalidateWindow(true);
    setup_.viewWindow->UpdateWindowNow();
}

bool ViewAidsSwitch::ShowGrid(bool show)
{
    shown_.grid = show;
    if (!setup_.viewWindow)
        return false;
    RepaintWindowNow();
    return true;
}

bool ViewAidsSwitch::SetGridPitch(float inches)
{
    // Adding 0.5 before truncating rounds a positive pitch to the nearest page unit: 499.6 units
    // become 500.1 and are stored as 500.
    if (!TryTruncToInt(inches * float(kPageUnitsPerInch) + 0.5f, &shown_.gridPitch)) {
        qCWarning(lcView) << "grid pitch" << inches << "inch refused";
        return false;
    }
    if (shown_.grid && setup_.viewWindow)
        RepaintWindowNow();
    return true;
}

bool ViewAidsSwitch::ShowFrameNumbers(bool show)
{
    if (!setup_.viewWindow) {
        shown_.frameNumbers = show;
        return false;
    }
    if (shown_.frameNumbers == show)
        return true;
    WindowDcScope scope(setup_.viewWindow, nullptr);
    shown_.frameNumbers = show;
    gfx::Dc* dc = scope.Get();
    if (!dc)
        return false;
    composer_.RedrawFrameNumbers(*dc);
    return true;
}

void ViewAidsSwitch::ShowGuides(int orientation, bool show)
{
    bool* flag = nullptr;
    if (orientation == kGuideHorizontal)
        flag = &shown_.horizontalGuides;
    else if (orientation == kGuideVertical)
        flag = &shown_.verticalGuides;
    // An orientation that is neither of the two leaves `flag` null and changes nothing.
    if (!flag || *flag == show)
        return;
    *flag = show;
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    ItemArray guides;
    if (!page || !page->GetGuides(&guides))
        return;
    // Guides of both orientations are invalidated, not just those whose flag changed.
    for (CFLAbstractTracker* guide : guides)
        guide->Invalidate(nullptr, &adapter_);
}
