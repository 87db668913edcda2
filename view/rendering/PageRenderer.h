#pragma once

#include "platform/FlGeometry.h"
#include "view/rendering/PiecePlan.h"
#include "view/rendering/RenderLog.h"
#include "view/proxy/ViewProxySetup.h"

#include <QSize>

#include <vector>

class CFLAbstractTracker;
class CFLAbstractViewProxy;
class CFLPage;
class PageBackgroundPainter;
struct BgInfo;
struct JobPaperInfo;
namespace gfx {
class Dc;
}
namespace platform {
class ProgressSink;
class RenderedRowsSink;
}

// Which guides go into the output, as the adapter shows them.
struct GuideVisibility {
    bool horizontal = true;
    bool vertical = true;
};

// What the last rendering in pieces made and delivered: memory is bounded by
// the canvas, whatever the page's size.
struct PieceRenderCounts {
    int canvasesMade = 0;
    QSize largestCanvas;
    int piecesDelivered = 0;
};

// Draws one page of a job at output quality for the adapter that owns it:
// straight onto the output (page pictures), or in pieces of bounded size on
// a white canvas of its own, each piece then stretched onto the output
// (printing, export). While it draws it puts the adapter's maps, output
// rectangle and scale in place of the caller's, and puts them back, with
// the output's clip, on every way out.
//
// Results: 1 done; kCmdMissing without window, page, maps, output, page or
// job attributes or paper, or when the canvas cannot be made; -36 page size
// unknown, no background record, or a piece that cannot be delivered;
// kCmdImageOutputFailed when the page mapping cannot be computed;
// kCmdDrawingFailed without item array; kCmdBackgroundDrawFailed when the
// background fails; else the failing item's own result.
class PageRenderer {
public:
    PageRenderer(ViewProxySetup& setup, CFLAbstractViewProxy& host, PageBackgroundPainter& background)
        : setup_(setup), host_(host), background_(background)
    {
    }
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    // Background and items straight onto the output, 0.5 % enlarged.
    int RenderDirect(CFLPage* page, gfx::Dc* output, GuideVisibility guides);
    // In pieces at the print resolution the settings choose, onto the output
    // rectangle.
    int RenderForPrint(CFLPage* page, gfx::Dc* output, platform::ProgressSink* progress, GuideVisibility guides);
    // In pieces of the given size at `dpi` (-1: the output's); `finished`
    // (null for none) hears of the output's rows as each row of pieces
    // completes them.
    int RenderForExport(CFLPage* page, gfx::Dc* output, int dpi, const FlSize& pieceSize,
                        platform::ProgressSink* progress, GuideVisibility guides,
                        platform::RenderedRowsSink* finished = nullptr);

    const PieceRenderCounts& GetLastCounts() const { return counts_; }

private:
    struct PageFacts {
        const BgInfo* background = nullptr;
        const JobPaperInfo* paper = nullptr;
        FlSize size;
    };
    struct PieceJob;

    int CheckPage(CFLPage* page, gfx::Dc* output, PageFacts* out) const;
    int DrawDirect(CFLPage* page, gfx::Dc* output, GuideVisibility guides);
    int RenderPieces(CFLPage* page, gfx::Dc* output, const PageFacts& facts, const PiecePlan& plan,
                     platform::ProgressSink* progress, GuideVisibility guides, bool printing,
                     platform::RenderedRowsSink* finished);
    int DrawPiece(PieceJob& job, int row, int col);
    // Where the piece lands, in the output's logical units.
    static FlRect PieceTarget(const PieceJob& job, int row, int col);
    // The output's rows above the piece's row of pieces.
    static int RowsAbove(const PieceJob& job, int row);
    // Puts the piece at the canvas's top left; its area in page units.
    FlRect PieceOnPage(gfx::Dc& canvas, const PiecePlan& plan, int row, int col) const;
    int DrawBackground(gfx::Dc& dc, const BgInfo* background, const FlRect& canvas, const FlRect& area,
                       bool inPieces);
    // Whether the tracker goes into the output at all.
    static bool IsDrawn(const CFLAbstractTracker* tracker, GuideVisibility guides);
    void WritePlan(const PiecePlan& plan, gfx::Dc& output, gfx::Dc& canvas, bool printing);
    bool WantsCentreMark(const PageFacts& facts) const;

    ViewProxySetup& setup_;
    CFLAbstractViewProxy& host_;
    PageBackgroundPainter& background_;
    RenderLog log_;
    PieceRenderCounts counts_;
};
