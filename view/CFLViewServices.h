#pragma once

#include "platform/FlGeometry.h"
#include "view/PageImageSaver.h"

#include <QRegion>

namespace gfx {
class Dc;
}

// What the engine asks of the page view window. The main view implements it
// and hands itself to the view adapter it builds; the engine reaches the
// window only through this interface, never through a widget. Regions and
// rectangles of the window are in device pixels of its client area.
class CFLViewServices : public PageImageSaver {
public:
    virtual ~CFLViewServices() = default;

    // Back to 100 % zoom with zero scroll sizes, the layout marked invalid;
    // the controller asks for it when it closes the job.
    virtual bool ResetZoom() = 0;
    // The main window's work palette marks again which of its photos the job
    // uses.
    virtual void RefreshPhotoPaletteMarks() = 0;

    // A Dc drawing on the window, already prepared with OnPrepareDC; null
    // while none can be had. Every Dc taken is given back.
    virtual gfx::Dc* GetWindowDc() = 0;
    virtual void ReleaseWindowDc(gfx::Dc* dc) = 0;
    // Sets the scroll origin on a Dc of the window or on a memory Dc that
    // composes the window's picture, so that both map view units alike.
    virtual void OnPrepareDC(gfx::Dc* dc) = 0;
    // What the window system still wants repainted; not made valid by asking.
    virtual QRegion GetUpdateRegion() const = 0;
    // The whole window needs repainting (its background erased first when
    // `erase`); it is repainted when the window next paints.
    virtual void InvalidateWindow(bool erase) = 0;
    // Paints what needs repainting now instead of later.
    virtual void UpdateWindowNow() = 0;
    // The window's logical pixels per inch, horizontally.
    virtual int GetLogPixelsX() const = 0;
    // Whether the Escape key is held down.
    virtual bool IsEscapeKeyDown() const = 0;
    // Scrolls so that the point (view units) is the top left of the window,
    // along the axes that have a scroll bar, and moves the rulers with it.
    virtual void ScrollToPoint(const FlPoint& viewPoint) = 0;
};
