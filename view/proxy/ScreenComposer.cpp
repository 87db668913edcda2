/*
 * Brings a page to the window by composing it in a memory image and copying over only what is due.
 * The redraw methods collect device-pixel areas in repaint_ and then ask adapter_ to draw the
 * page. DrawPage clips both the target and the memory Dc to that region, lets ComposePage paint
 * the layers, copies the result and clears the region. The areas must therefore be in place before
 * drawing starts. The image in composition_ is kept from one paint to the next and replaced when
 * the client size changes.
 */
#include "view/proxy/ScreenComposer.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLAttrJob.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/CurrentPageSource.h"
#include "model/geometry/ModelGeometry.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/painting/EditingAidsPainter.h"
#include "view/painting/PageBackgroundPainter.h"
#include "view/painting/WindowDcScope.h"
#include "view/proxy/CFLViewServices.h"
#include "view/window/ViewMapping.h"

#include <QPolygon>

#include <algorithm>

CFLPage* ScreenComposer::CurrentPage() const
{
    return pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
}

void ScreenComposer::DrawCurrentPage(gfx::Dc* dc)
{
    if (CFLPage* page = CurrentPage())
        adapter_.DrawPage(page, dc);
}

// Answers false when the area adds nothing to repaint. The size test comes before the kind is
// looked at, so even a whole-page area needs a width and height other than zero.
bool ScreenComposer::AreaToDevice(const gfx::Dc& dc, const RedrawArea& area, FlRect* out) const
{
    if (area.left == area.right || area.top == area.bottom)
        return false;
    const FlRect& client = setup_.clientRect;
    FlRect pageArea{area.left, area.top, area.right, area.bottom};
    if (area.kind == RedrawArea::kFrameNumber) {
        if (!shown_.frameNumbers)
            return false;
        // Only the centre of the given rectangle counts here: the label's area replaces it and is
        // then mapped like any other.
        aids_.GetFrameNumberArea(GetRectCenter(pageArea), &pageArea);
    } else if (area.kind == RedrawArea::kWholePage) {
        *out = client;
        return true;
    }
    *out = dc.LPtoDP(setup_.pageToView->MapRect(pageArea));
    // A strip keeps its mapped extent in one direction and spans the client area in the other:
    // left 100, top 40, right 300, bottom 60 in a client 800 wide becomes 0, 40, 800, 60.
    if (area.kind == RedrawArea::kHorizontalStrip) {
        out->left = client.left;
        out->right = client.right;
    } else if (area.kind == RedrawArea::kVerticalStrip) {
        out->top = client.top;
        out->bottom = client.bottom;
    }
    return true;
}

void ScreenComposer::RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas)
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

void ScreenComposer::RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points)
{
    if (!setup_.viewWindow || !HasMaps() || points.empty())
        return;
    WindowDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return;
    QPolygon polygon;
    for (const FlPoint& p : points) {
        // Two mappings are needed: page to view units, then view units to device pixels, the unit
        // in which the region is kept.
        const FlPoint d = scope.Get()->LPtoDP(setup_.pageToView->MapPoint(p));
        polygon << QPoint(d.x, d.y);
    }
    repaint_.Replace(polygon);
    DrawCurrentPage(scope.Get());
}

void ScreenComposer::RedrawAll()
{
    CFLPage* page = CurrentPage();
    if (!setup_.viewWindow || !page)
        return;
    WindowDcScope scope(setup_.viewWindow, nullptr);
    gfx::Dc* dc = scope.Get();
    if (!dc)
        return;
    const int saved = dc->SaveDC();
    repaint_.Start(*setup_.viewWindow);
    repaint_.Add(setup_.clientRect);
    adapter_.DrawPage(page, dc);
    dc->RestoreDC(saved);
}

bool ScreenComposer::PrepareComposition()
{
    // The client area starts at 0,0, so right and bottom are its size. Negative values are raised
    // to 0, and a zero side makes a null QImage, which ends in false below.
    const QSize size(std::max(setup_.clientRect.right, 0), std::max(setup_.clientRect.bottom, 0));
    if (!composition_.isNull() && composition_.size() == size)
        return true;
    composition_ = QImage(size, QImage::Format_RGB32);
    if (composition_.isNull())
        return false;
    const int dpi = setup_.viewWindow->GetLogPixelsX();
    // The image takes on the window's resolution so that metric units can cover as many pixels in
    // it as on the window; 96 is used when the window reports zero or less.
    gfx::SetImageDpi(&composition_, dpi > 0 ? dpi : 96);
    return true;
}

bool ScreenComposer::DrawPage(CFLPage* page, gfx::Dc* dc)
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
    // An empty region means nothing is due, which counts as success; a null one means no
    // restriction, and the whole client area is copied.
    if (pending && pending->isEmpty()) {
        repaint_.Clear();
        return true;
    }
    if (!PrepareComposition())
        return false;
    gfx::Dc memory(&composition_);
    if (!memory.IsValid())
        return false;
    // The memory Dc gets the window's scroll origin, so one logical rectangle names the same
    // pixels in both and can serve BitBlt as source and destination.
    setup_.viewWindow->OnPrepareDC(&memory);
    memory.SetMapMode(gfx::MapMode::HiMetric);

    const int saved = target->SaveDC();
    const FlRect client = target->DPtoLP(setup_.clientRect);
    FlRect copyArea = client;
    if (pending) {
        target->SelectClipRgn(pending);
        memory.SelectClipRgn(pending);
        const QRect box = pending->boundingRect();
        // QRect's right() and bottom() are the last pixels inside, while this rectangle ends one
        // past them: left 10 with width 5 gives right() 14, hence 15.
        copyArea = target->DPtoLP(FlRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    }
    ComposePage(memory, page, client, paper->viewStyle == kViewDoublePage);
    target->BitBlt(copyArea.left, copyArea.top, copyArea.right - copyArea.left, copyArea.bottom - copyArea.top,
                   memory, copyArea.left, copyArea.top);
    target->RestoreDC(saved);
    // Cleared only once the copy is done; the failure returns above leave the region pending for a
    // later attempt.
    repaint_.Clear();
    return true;
}

void ScreenComposer::ComposePage(gfx::Dc& memory, CFLPage* page, const FlRect& clientRect, bool spread)
{
    FlRect pageRect;
    setup_.viewToPage->GetPageRect(&pageRect);
    // Whatever becomes of a missing or damaged background picture, the rest
    // of the page is still worth showing.
    background_.DrawBackground(&memory, page->GetAttrPage()->GetBackground(), pageRect, clientRect);

    // Confines the items to the page, so parts that stick out beyond its edge are not shown.
    memory.IntersectClipRect(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
    const int flag = setup_.highQuality ? 1 : 0;
    ItemArray* items = nullptr;
    if (page->GetCurrentItemArray(&items) == 1 && items) {
        for (CFLAbstractTracker* tracker : *items) {
            // Guides are left out here because they are drawn further down, above the items and
            // the grid.
            if (tracker && !IsGuideTracker(tracker->GetTypeCode()))
                tracker->Draw(&memory, &adapter_, flag);
        }
    }
    // Replaces the page clip with the repaint region alone, so that guides, selection marks and
    // numbers can reach beyond the page edge.
    memory.SelectClipRgn(repaint_.Get());

    if (shown_.grid)
        aids_.DrawGrid(&memory, shown_.gridPitch);
    ItemArray guides;
    if (page->GetGuides(&guides)) {
        for (CFLAbstractTracker* guide : guides) {
            const int type = guide->GetTypeCode();
            if ((type == kTrackerHorizontalGuide && !shown_.horizontalGuides)
                || (type == kTrackerVerticalGuide && !shown_.verticalGuides))
                continue;
            guide->Draw(&memory, &adapter_, flag);
        }
    }
    ItemArray selected;
    page->GetSelectedItems(&selected);
    for (CFLAbstractTracker* tracker : selected) {
        if (tracker)
            tracker->DrawSelection(&memory, &adapter_, 0);
    }
    if (shown_.frameNumbers) {
        ItemArray frames;
        page->GetPhotoFrames(&frames);
        int number = 0;
        for (CFLAbstractTracker* frame : frames) {
            // Numbers start at 1 and a null entry uses none up: a frame, a null and a frame are
            // numbered 1 and 2.
            if (frame)
                aids_.DrawFrameNumber(&memory, frame, ++number);
        }
    }
    if (spread && setup_.showEditingAids)
        background_.DrawSpreadLine(memory, pageRect);
}

// Repaints the label areas without asking whether numbers are shown. ComposePage decides that, so
// the same call can serve both to bring labels up and to remove them.
void ScreenComposer::RedrawFrameNumbers(gfx::Dc& dc)
{
    repaint_.Start(*setup_.viewWindow);
    CFLPage* page = CurrentPage();
    if (!page)
        return;
    ItemArray frames;
    page->GetPhotoFrames(&frames);
    for (const CFLAbstractTracker* frame : frames) {
        FlRect label;
        // The label is already in logical units, so it goes straight to LPtoDP without the page
        // map that AreaToDevice applies. Labels with no width or height are skipped.
        if (aids_.GetFrameNumberRect(frame, &label) && label.left != label.right && label.top != label.bottom)
            repaint_.AddGrown(dc.LPtoDP(label));
    }
    adapter_.DrawPage(page, &dc);
}
