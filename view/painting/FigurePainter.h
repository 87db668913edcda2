#pragma once

#include "view/proxy/ViewProxySetup.h"

class CFLItemFigure;
class CFLItemGuide;
class CFLItemLine;
namespace gfx {
class Dc;
}

// Figures, lines and guides, each drawn from its tracker's geometry and
// strokes, on the Dc given or the window's own. It draws for the adapter
// that owns it, with that adapter's setup. 1 when done (also when there is
// nothing to draw); kCmdMissing without window, maps, item, tracker or Dc;
// kCmdDrawingFailed when an attribute cannot be read or drawing fails.
class FigurePainter {
public:
    explicit FigurePainter(const ViewProxySetup& setup) : setup_(setup) {}

    FigurePainter(const FigurePainter&) = delete;
    FigurePainter& operator=(const FigurePainter&) = delete;

    // A rectangle, rounded rectangle or oval (`figureKind` the item kind),
    // its fill kept inside the middle of its pen.
    int DrawFigure(gfx::Dc* dc, CFLItemFigure* item, int figureKind) const;
    int DrawLine(gfx::Dc* dc, CFLItemLine* item) const;
    // With the editing aids only; the selected stroke over the plain one.
    int DrawGuide(gfx::Dc* dc, CFLItemGuide* item) const;

private:
    const ViewProxySetup& setup_;
};
