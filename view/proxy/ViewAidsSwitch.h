#pragma once

#include "view/proxy/ViewAidsShown.h"
#include "view/proxy/ViewProxySetup.h"

class CFLAbstractViewProxy;
class CurrentPageSource;
class ScreenComposer;

// Switching the editing aids of the page view: the grid and its pitch, the
// photo-frame numbers and the guides of either orientation. A switch that
// changes what is shown repaints it at once: the whole window for the grid,
// the labels for the frame numbers, the guides of the current page through
// the adapter for the guides.
class ViewAidsSwitch {
public:
    // `pageSource` is the adapter's current-page source as it stands at each
    // call.
    ViewAidsSwitch(const ViewProxySetup& setup, CFLAbstractViewProxy& adapter, CurrentPageSource* const& pageSource,
                   ViewAidsShown& shown, ScreenComposer& composer)
        : setup_(setup), adapter_(adapter), pageSource_(pageSource), shown_(shown), composer_(composer)
    {
    }

    ViewAidsSwitch(const ViewAidsSwitch&) = delete;
    ViewAidsSwitch& operator=(const ViewAidsSwitch&) = delete;

    // See the adapter's calls of the same names.
    bool ShowGrid(bool show);
    bool SetGridPitch(float inches);
    bool ShowFrameNumbers(bool show);
    void ShowGuides(int orientation, bool show);

private:
    void RepaintWindowNow();

    const ViewProxySetup& setup_;
    CFLAbstractViewProxy& adapter_;
    CurrentPageSource* const& pageSource_;
    ViewAidsShown& shown_;
    ScreenComposer& composer_;
};
