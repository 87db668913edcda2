#include "view/CFLViewProxy.h"

#include "view/CFLViewServices.h"

CFLViewProxy::CFLViewProxy(const ViewProxySetup& setup)
    : setup(setup)
{
}

CFLViewProxy::~CFLViewProxy() = default;

void CFLViewProxy::RedrawAreas(gfx::Dc*, std::vector<RedrawArea>)
{
}

bool CFLViewProxy::ResetZoom()
{
    if (!setup.viewWindow)
        return false;
    return setup.viewWindow->ResetZoom();
}
