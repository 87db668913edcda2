#pragma once

#include "model/commands/RedrawArea.h"
#include "platform/FlGeometry.h"
#include "view/proxy/ViewAidsShown.h"
#include "view/proxy/ViewProxySetup.h"
#include "view/window/RepaintRegion.h"

#include <QImage>

#include <vector>

class CFLAbstractViewProxy;
class CFLPage;
class CurrentPageSource;
class EditingAidsPainter;
class PageBackgroundPainter;
namespace gfx {
class Dc;
}

// The page on screen: repaint requests collect device areas in the pending
// region, and the page is composed in an image of the client area, kept
// between paints, and copied to the window in one go, limited to that
// region. Items, guides and selections are drawn through the adapter, so
// that they reach the window the way every other caller's drawing does; the
// current page is painted through the adapter's DrawPage.
class ScreenComposer {
public:
    // `pageSource` is the adapter's current-page source as it stands at each
    // call.
    ScreenComposer(const ViewProxySetup& setup, CFLAbstractViewProxy& adapter, CurrentPageSource* const& pageSource,
                   const ViewAidsShown& shown, const EditingAidsPainter& aids, PageBackgroundPainter& background)
        : setup_(setup),
          adapter_(adapter),
          pageSource_(pageSource),
          shown_(shown),
          aids_(aids),
          background_(background)
    {
    }

    ScreenComposer(const ScreenComposer&) = delete;
    ScreenComposer& operator=(const ScreenComposer&) = delete;

    // See the adapter's calls of the same names.
    void RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas);
    void RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points);
    void RedrawAll();
    bool DrawPage(CFLPage* page, gfx::Dc* dc);
    // The number labels of the current page's photo frames, repainted at
    // once on `dc`.
    void RedrawFrameNumbers(gfx::Dc& dc);

private:
    bool HasMaps() const { return setup_.HasMaps(); }
    CFLPage* CurrentPage() const;
    // The device rectangle a repaint area stands for, before growing; false
    // for an area that repaints nothing.
    bool AreaToDevice(const gfx::Dc& dc, const RedrawArea& area, FlRect* out) const;
    // Paints the current page at once on the Dc.
    void DrawCurrentPage(gfx::Dc* dc);
    // The client-sized composition image, kept between paints; false when
    // none can be had.
    bool PrepareComposition();
    void ComposePage(gfx::Dc& memory, CFLPage* page, const FlRect& clientRect, bool spread);

    const ViewProxySetup& setup_;
    CFLAbstractViewProxy& adapter_;
    CurrentPageSource* const& pageSource_;
    const ViewAidsShown& shown_;
    const EditingAidsPainter& aids_;
    PageBackgroundPainter& background_;
    RepaintRegion repaint_;
    QImage composition_;
};
