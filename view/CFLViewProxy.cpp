#include "view/CFLViewProxy.h"

#include "view/CFLViewServices.h"

CFLViewProxy::CFLViewProxy(const ViewProxySetup& setup)
    : setup(setup)
{
}

CFLViewProxy::~CFLViewProxy() = default;

void CFLViewProxy::RedrawAreas(gfx::Dc*, std::vector<RedrawArea>)
{
    // Painting needs the view's maps and the drawing layer; until the adapter
    // draws, a repaint request has nothing to paint on.
}

bool CFLViewProxy::ResetZoom()
{
    if (!setup.viewWindow)
        return false;
    return setup.viewWindow->ResetZoom();
}
