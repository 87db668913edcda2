#pragma once

#include "model/commands/RedrawArea.h"
#include "view/ViewProxySetup.h"

#include <vector>

namespace gfx {
class Dc;
}

// The adapter between the page view window and the document model: the
// controller, the commands, the modes and the trackers reach the window and
// draw through it. It owns nothing of the model.
//
// This is the part the job controller relies on: the setup the view builds it
// from, the view window, repaint requests and the zoom reset. Drawing, the
// coordinate conversions and the text-editor, clipboard and cursor services
// come with the view adapter itself.
class CFLViewProxy {
public:
    explicit CFLViewProxy(const ViewProxySetup& setup);
    virtual ~CFLViewProxy();

    CFLViewProxy(const CFLViewProxy&) = delete;
    CFLViewProxy& operator=(const CFLViewProxy&) = delete;

    // Repaints the areas (page units) at once, on `dc` or, when NULL, on the
    // view window.
    void RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas);
    // The view's ResetZoom; false without a view window.
    bool ResetZoom();

private:
    ViewProxySetup setup;
};
