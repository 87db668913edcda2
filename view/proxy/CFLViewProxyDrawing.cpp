// Repaint requests, the page for output, and the page-wide drawing.
#include "view/proxy/CFLViewProxy.h"

#include "model/CmdResult.h"
#include "view/painting/DrawingUtilities.h"
#include "view/rendering/CentreCutMark.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/window/ViewMapping.h"

#include <utility>

// The areas are taken by value and moved on, so a caller can give up its own list without a copy
// being made.
void CFLViewProxy::RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas)
{
    composer_.RedrawAreas(dc, std::move(areas));
}

void CFLViewProxy::RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points)
{
    composer_.RedrawPolygonArea(dc, std::move(points));
}

void CFLViewProxy::RedrawAll()
{
    composer_.RedrawAll();
}

bool CFLViewProxy::DrawPage(CFLPage* page, gfx::Dc* dc)
{
    return composer_.DrawPage(page, dc);
}

// The configured output kind picks the path: a page image is drawn directly, a printer goes
// through the print path, and only the latter gets the progress sink. For any other kind nothing
// is drawn and the answer is still kCmdOk.
int CFLViewProxy::RenderPage(CFLPage* page, gfx::Dc* output, platform::ProgressSink* progress)
{
    const GuideVisibility guides{shown_.horizontalGuides, shown_.verticalGuides};
    if (setup_.outputKind == kViewOutputPageImage)
        return renderer_.RenderDirect(page, output, guides);
    if (setup_.outputKind == kViewOutputPrinter)
        return renderer_.RenderForPrint(page, output, progress, guides);
    return kCmdOk;
}

// Takes the export path whatever setup_.outputKind says, unlike RenderPage. The piece size is
// required: a null one answers kCmdMissing before any rendering starts.
int CFLViewProxy::RenderPageInPieces(CFLPage* page, gfx::Dc* output, int dpi, const FlSize* pieceSize,
                                     platform::ProgressSink* progress, platform::RenderedRowsSink* finished)
{
    if (!pieceSize)
        return kCmdMissing;
    return renderer_.RenderForExport(page, output, dpi, *pieceSize, progress,
                                     GuideVisibility{shown_.horizontalGuides, shown_.verticalGuides}, finished);
}

bool CFLViewProxy::DrawCentreCutMark(gfx::Dc* output, const FlRect* area)
{
    // The leading :: selects the free function; without it, this member's own name would hide it.
    return area && ::DrawCentreCutMark(output, *area);
}

int CFLViewProxy::DrawBackground(gfx::Dc* dc, const BgInfo* background, const FlRect& pageRect,
                                 const FlRect& clientRect)
{
    return background_.DrawBackground(dc, background, pageRect, clientRect);
}

// Supplies the current pitch but does not ask whether the grid is switched on; ComposePage checks
// shown_.grid before it calls the painter itself.
int CFLViewProxy::DrawGrid(gfx::Dc* dc) { return aids_.DrawGrid(dc, shown_.gridPitch); }

bool CFLViewProxy::GetFrameNumberRect(const CFLAbstractTracker* tracker, FlRect* out) const
{
    return aids_.GetFrameNumberRect(tracker, out);
}

int CFLViewProxy::DrawFrameNumber(gfx::Dc* dc, const CFLAbstractTracker* tracker, int number)
{
    return aids_.DrawFrameNumber(dc, tracker, number);
}

// Both points are mapped from page to view units first, while a and b pass through unchanged. On
// false, nothing has been written to out.
bool CFLViewProxy::MakeRotationXformAbout(QTransform* out, double a, double b, FlPoint p1, FlPoint p2) const
{
    if (!out || !setup_.pageToView)
        return false;
    ::MakeRotationXformAbout(out, a, b, setup_.pageToView->MapPoint(p1), setup_.pageToView->MapPoint(p2));
    return true;
}

// The copy belongs to this call once passed in: with a null frame it is destroyed on return, so a
// caller cannot retry with it after false.
bool CFLViewProxy::SetRenderCopy(CFLTrackerLayoutFrame* frame, std::unique_ptr<CFLTrackerImgFrame> copy)
{
    if (!frame)
        return false;
    frame->SetRenderCopy(std::move(copy));
    return true;
}

bool CFLViewProxy::ClearRenderCopy(CFLTrackerLayoutFrame* frame)
{
    if (!frame)
        return false;
    frame->ClearRenderCopy();
    return true;
}
