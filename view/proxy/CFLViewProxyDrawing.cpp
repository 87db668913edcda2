// Repaint requests, the page composed on screen and for output, and the page-wide drawing.
#include "view/proxy/CFLViewProxy.h"

#include "model/CFLAttrJob.h"
#include "model/CmdResult.h"
#include "model/CFLPage.h"
#include "model/CurrentPageSource.h"
#include "model/geometry/ModelGeometry.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/proxy/CFLViewServices.h"
#include "view/rendering/CentreCutMark.h"
#include "view/painting/DrawingUtilities.h"
#include "view/window/ViewMapping.h"
#include "view/painting/WindowDcScope.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"

#include <QPolygon>

#include <algorithm>

void CFLViewProxy::DrawCurrentPage(gfx::Dc* dc)
{
    if (CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr)
        DrawPage(page, dc);
}

bool CFLViewProxy::AreaToDevice(const gfx::Dc& dc, const RedrawArea& area, FlRect* out) const
{
    if (area.left == area.right || area.top == area.bottom)
        return false;
    const FlRect& client = setup_.clientRect;
    FlRect pageArea{area.left, area.top, area.right, area.bottom};
    if (area.kind == RedrawArea::kFrameNumber) {
        if (!frameNumbersShown_)
            return false;
        aids_.GetFrameNumberArea(GetRectCenter(pageArea), &pageArea);
    } else if (area.kind == RedrawArea::kWholePage) {
        *out = client;
        return true;
    }
    *out = dc.LPtoDP(setup_.pageToView->MapRect(pageArea));
    if (area.kind == RedrawArea::kHorizontalStrip) {
        out->left = client.left;
        out->right = client.right;
    } else if (area.kind == RedrawArea::kVerticalStrip) {
        out->top = client.top;
        out->bottom = client.bottom;
    }
    return true;
}

void CFLViewProxy::RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas)
{
    if (!setup_.viewWindow || !HasMaps())
        return;
    WindowDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return;
    repaint_.Start(*setup_.viewWindow);
    for (const RedrawArea& area : areas) {
        FlRect device;
        if (AreaToDevice(*scope.Get(), area, &device))
            repaint_.AddGrown(device);
    }
    DrawCurrentPage(scope.Get());
}

void CFLViewProxy::RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points)
{
    if (!setup_.viewWindow || !HasMaps() || points.empty())
        return;
    WindowDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return;
    QPolygon polygon;
    for (const FlPoint& p : points) {
        const FlPoint d = scope.Get()->LPtoDP(setup_.pageToView->MapPoint(p));
        polygon << QPoint(d.x, d.y);
    }
    repaint_.Replace(polygon);
    DrawCurrentPage(scope.Get());
}

void CFLViewProxy::RedrawAll()
{
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    if (!setup_.viewWindow || !page)
        return;
    WindowDcScope scope(setup_.viewWindow, nullptr);
    gfx::Dc* dc = scope.Get();
    if (!dc)
        return;
    const int saved = dc->SaveDC();
    repaint_.Start(*setup_.viewWindow);
    repaint_.Add(setup_.clientRect);
    DrawPage(page, dc);
    dc->RestoreDC(saved);
}

bool CFLViewProxy::PrepareComposition()
{
    const QSize size(std::max(setup_.clientRect.right, 0), std::max(setup_.clientRect.bottom, 0));
    if (!composition_.isNull() && composition_.size() == size)
        return true;
    composition_ = QImage(size, QImage::Format_RGB32);
    if (composition_.isNull())
        return false;
    const int dpi = setup_.viewWindow->GetLogPixelsX();
    gfx::SetImageDpi(&composition_, dpi > 0 ? dpi : 96);
    return true;
}

bool CFLViewProxy::DrawPage(CFLPage* page, gfx::Dc* dc)
{
    if (!setup_.viewWindow || !page || !HasMaps())
        return false;
    // The page's own job says how it is laid out, whichever page is current.
    const CFLAttrJob* job = page->GetAttrJob();
    const JobPaperInfo* paper = job ? job->GetPaperInfo() : nullptr;
    FlSize pageSize;
    if (!paper || !page->GetPageSize(&pageSize) || pageSize.cx == 0 || pageSize.cy == 0)
        return false;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return false;
    const QRegion* pending = repaint_.Get();
    if (pending && pending->isEmpty()) {
        repaint_.Clear();
        return true;
    }
    if (!PrepareComposition())
        return false;
    gfx::Dc memory(&composition_);
    if (!memory.IsValid())
        return false;
    setup_.viewWindow->OnPrepareDC(&memory);
    memory.SetMapMode(gfx::MapMode::HiMetric);

    const int saved = target->SaveDC();
    const FlRect client = target->DPtoLP(setup_.clientRect);
    FlRect copyArea = client;
    if (pending) {
        target->SelectClipRgn(pending);
        memory.SelectClipRgn(pending);
        const QRect box = pending->boundingRect();
        copyArea = target->DPtoLP(FlRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    }
    ComposePage(memory, page, client, paper->viewStyle == kViewDoublePage);
    target->BitBlt(copyArea.left, copyArea.top, copyArea.right - copyArea.left, copyArea.bottom - copyArea.top,
                   memory, copyArea.left, copyArea.top);
    target->RestoreDC(saved);
    repaint_.Clear();
    return true;
}

void CFLViewProxy::ComposePage(gfx::Dc& memory, CFLPage* page, const FlRect& clientRect, bool spread)
{
    FlRect pageRect;
    setup_.viewToPage->GetPageRect(&pageRect);
    // Whatever becomes of a missing or damaged background picture, the rest
    // of the page is still worth showing.
    DrawBackground(&memory, page->GetAttrPage()->GetBackground(), pageRect, clientRect);

    memory.IntersectClipRect(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
    const int flag = setup_.highQuality ? 1 : 0;
    ItemArray* items = nullptr;
    if (page->GetCurrentItemArray(&items) == 1 && items) {
        for (CFLAbstractTracker* tracker : *items) {
            if (tracker && !IsGuideTracker(tracker->GetTypeCode()))
                tracker->Draw(&memory, this, flag);
        }
    }
    memory.SelectClipRgn(repaint_.Get());

    if (gridShown_)
        DrawGrid(&memory);
    ItemArray guides;
    if (page->GetGuides(&guides)) {
        for (CFLAbstractTracker* guide : guides) {
            const int type = guide->GetTypeCode();
            if ((type == kTrackerHorizontalGuide && !horizontalGuidesShown_)
                || (type == kTrackerVerticalGuide && !verticalGuidesShown_))
                continue;
            guide->Draw(&memory, this, flag);
        }
    }
    ItemArray selected;
    page->GetSelectedItems(&selected);
    for (CFLAbstractTracker* tracker : selected) {
        if (tracker)
            tracker->DrawSelection(&memory, this, 0);
    }
    if (frameNumbersShown_) {
        ItemArray frames;
        page->GetPhotoFrames(&frames);
        int number = 0;
        for (CFLAbstractTracker* frame : frames) {
            if (frame)
                DrawFrameNumber(&memory, frame, ++number);
        }
    }
    if (spread && setup_.showEditingAids)
        background_.DrawSpreadLine(memory, pageRect);
}

int CFLViewProxy::RenderPage(CFLPage* page, gfx::Dc* output, platform::ProgressSink* progress)
{
    const GuideVisibility guides{horizontalGuidesShown_, verticalGuidesShown_};
    if (setup_.outputKind == kViewOutputPageImage)
        return renderer_.RenderDirect(page, output, guides);
    if (setup_.outputKind == kViewOutputPrinter)
        return renderer_.RenderForPrint(page, output, progress, guides);
    return kCmdOk;
}

int CFLViewProxy::RenderPageInPieces(CFLPage* page, gfx::Dc* output, int dpi, const FlSize* pieceSize,
                                     platform::ProgressSink* progress, platform::RenderedRowsSink* finished)
{
    if (!pieceSize)
        return kCmdMissing;
    return renderer_.RenderForExport(page, output, dpi, *pieceSize, progress,
                                     GuideVisibility{horizontalGuidesShown_, verticalGuidesShown_}, finished);
}

bool CFLViewProxy::DrawCentreCutMark(gfx::Dc* output, const FlRect* area)
{
    return area && ::DrawCentreCutMark(output, *area);
}

int CFLViewProxy::DrawBackground(gfx::Dc* dc, const BgInfo* background, const FlRect& pageRect,
                                 const FlRect& clientRect)
{
    return background_.DrawBackground(dc, background, pageRect, clientRect);
}

int CFLViewProxy::DrawGrid(gfx::Dc* dc) { return aids_.DrawGrid(dc, gridPitch_); }

bool CFLViewProxy::GetFrameNumberRect(const CFLAbstractTracker* tracker, FlRect* out) const
{
    return aids_.GetFrameNumberRect(tracker, out);
}

int CFLViewProxy::DrawFrameNumber(gfx::Dc* dc, const CFLAbstractTracker* tracker, int number)
{
    return aids_.DrawFrameNumber(dc, tracker, number);
}

bool CFLViewProxy::MakeRotationXformAbout(QTransform* out, double a, double b, FlPoint p1, FlPoint p2) const
{
    if (!out || !setup_.pageToView)
        return false;
    ::MakeRotationXformAbout(out, a, b, setup_.pageToView->MapPoint(p1), setup_.pageToView->MapPoint(p2));
    return true;
}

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
