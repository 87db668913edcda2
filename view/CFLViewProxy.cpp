/*
 * Connects the document model to the page view window: it turns repaint requests in page units
 * into a device region, composes the page off screen and copies it to the window. The redraw
 * methods collect their areas in repaint_ and then go through DrawPage, which prepares the
 * composition image, lets ComposePage draw the layers into it and copies the result. While the
 * layers are drawn, each tracker receives this object and can draw through it, and those calls are
 * handed on to helpers for pictures, figures, text, selection and feedback. The helpers are built
 * from the one setup_, whose window and maps can be absent, so many methods test for them first.
 * Output to a page image, printer or export bypasses the window path and goes to renderer_.
 */
#include "view/CFLViewProxy.h"

#include "common/DefaultLogFont.h"
#include "common/Preferences.h"
#include "model/CFLAttrJob.h"
#include "model/CmdResult.h"
#include "model/CFLPage.h"
#include "model/CurrentPageSource.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemPhoto.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "platform/Screen.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "view/CFLViewServices.h"
#include "view/CentreCutMark.h"
#include "view/DrawingUtilities.h"
#include "view/ClipboardTextFrames.h"
#include "view/HitCursorTable.h"
#include "view/ItemImageRecords.h"
#include "view/RetouchDialogLauncher.h"
#include "view/ViewLog.h"
#include "view/ViewMapping.h"
#include "view/WindowDcScope.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"

#include <QPolygon>

#include <algorithm>
#include <string>

namespace {

// Key codes that IsModifierKeyDown accepts; it takes any other code as a question about Escape.
constexpr int kKeyShift = 4;
constexpr int kKeyControl = 8;

// Starts from 500 page units and replaces that with the preference for unit types 0 and 1. The
// preference is in inches at 2540 units each, so 0.25 inch gives 635.5, truncated to 635. If the
// conversion fails, 500 stays.
int InitialGridPitch()
{
    int pitch = 500;
    const int unit = GetUnitType();
    if (unit == 0 || unit == 1) {
        int preferred = 0;
        if (TryTruncToInt(GetGridSizeInches() * 2540 + 0.5, &preferred))
            pitch = preferred;
    }
    // The floor keeps a tiny or zero preference from giving a pitch near 0: 0.02 inch would be 51
    // units and becomes 100.
    return std::max(pitch, 100);
}

}  // namespace

// The helpers receive the member setup_, not the parameter, which may be gone after construction.
// C++ initialises members in the order of their declaration, so setup_ has to be declared before
// the helpers, text_ and handles_ before selection_, text_ before feedback_, and background_
// before renderer_. text_ and renderer_ get a reference to an object still under construction.
CFLViewProxy::CFLViewProxy(const ViewProxySetup& setup)
    : setup_(setup),
      gridShown_(IsGridVisible()),
      gridPitch_(InitialGridPitch()),
      background_(setup_),
      aids_(setup_),
      figures_(setup_),
      pictures_(setup_),
      text_(setup_, *this),
      handles_(setup_),
      selection_(setup_, text_, handles_),
      feedback_(setup_, text_),
      editor_(setup_),
      scrolling_(setup_.viewWindow),
      renderer_(setup_, *this, background_)
{
}

CFLViewProxy::~CFLViewProxy() = default;

// Invalidates the whole window and has it updated at once. SetZoom, by contrast, stops after the
// invalidation and leaves the painting for later.
void CFLViewProxy::RepaintWindowNow()
{
    setup_.viewWindow->InvalidateWindow(true);
    setup_.viewWindow->UpdateWindowNow();
}

void CFLViewProxy::DrawCurrentPage(gfx::Dc* dc)
{
    if (CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr)
        DrawPage(page, dc);
}

// Turns one requested area into device pixels, by way of the page-to-view map and then the DC.
// False means there is nothing to repaint for it. The emptiness test comes first and applies to
// every kind, kWholePage included.
bool CFLViewProxy::AreaToDevice(const gfx::Dc& dc, const RedrawArea& area, FlRect* out) const
{
    if (area.left == area.right || area.top == area.bottom)
        return false;
    const FlRect& client = setup_.clientRect;
    FlRect pageArea{area.left, area.top, area.right, area.bottom};
    // For a frame number the given rectangle serves just to find its centre; the label's own area
    // around that point replaces it and then takes the normal conversion below. While the numbers
    // are hidden there is no label to repaint.
    if (area.kind == RedrawArea::kFrameNumber) {
        if (!frameNumbersShown_)
            return false;
        aids_.GetFrameNumberArea(GetRectCenter(pageArea), &pageArea);
    } else if (area.kind == RedrawArea::kWholePage) {
        *out = client;
        return true;
    }
    *out = dc.LPtoDP(setup_.pageToView->MapRect(pageArea));
    // A strip keeps its mapped extent in one direction and spans the client area in the other.
    // With a client of 800 x 600, a horizontal strip mapped to y 100 to 102 becomes {0, 100, 800,
    // 102}.
    if (area.kind == RedrawArea::kHorizontalStrip) {
        out->left = client.left;
        out->right = client.right;
    } else if (area.kind == RedrawArea::kVerticalStrip) {
        out->top = client.top;
        out->bottom = client.bottom;
    }
    return true;
}

// Collects the areas into one region and paints once, however many there are. The scope works with
// the caller's DC or, when that is null, with one for the window.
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
    // Rejected areas have added nothing to the region; if it is empty at this point, DrawPage
    // returns without composing.
    DrawCurrentPage(scope.Get());
}

// Takes a polygon in page units and maps it point by point, so a rotated outline stays a tight
// polygon instead of growing to its bounding box. The polygon replaces whatever region was
// collected before.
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

// Paints the whole client area immediately, without waiting for a paint event. The page is checked
// before a DC is taken, as there would be nothing to draw.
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
    // Adding the client rectangle makes the region cover the full window, so DrawPage neither
    // skips the work nor limits it to part of the view.
    repaint_.Add(setup_.clientRect);
    DrawPage(page, dc);
    dc->RestoreDC(saved);
}

bool CFLViewProxy::ResetZoom()
{
    if (!setup_.viewWindow)
        return false;
    return setup_.viewWindow->ResetZoom();
}

// The value is stored even without a window; false then says that no repaint was requested.
bool CFLViewProxy::SetZoom(int zoom)
{
    zoom_ = zoom;
    if (!setup_.viewWindow)
        return false;
    setup_.viewWindow->InvalidateWindow(true);
    return true;
}

// The kind is remembered whether or not it is applied, so a later ApplyCursor can show it. The
// result of applying it is not passed on: the answer is true either way.
bool CFLViewProxy::SetCursorKind(int hitCode, bool apply)
{
    cursorKind_ = hitCode;
    if (apply)
        ApplyCursor();
    return true;
}

bool CFLViewProxy::ApplyCursor() { return HitCursorTable::ShowCursor(cursorKind_, setup_.viewWindow); }

// Makes sure composition_ matches the client area, reusing the image while the size is unchanged.
// A client without width or height gives a null QImage, so the answer is false and DrawPage stops.
// The pixels are not cleared here: a new QImage is uninitialised and a reused one still holds the
// last page, so ComposePage has to cover what will be copied.
bool CFLViewProxy::PrepareComposition()
{
    const QSize size(std::max(setup_.clientRect.right, 0), std::max(setup_.clientRect.bottom, 0));
    if (!composition_.isNull() && composition_.size() == size)
        return true;
    composition_ = QImage(size, QImage::Format_RGB32);
    if (composition_.isNull())
        return false;
    // The image takes the window's resolution so that one logical length covers as many pixels in
    // memory as on screen; at 96 dpi, 2540 HiMetric units are 96 pixels. A window that reports 0
    // or less counts as 96.
    const int dpi = setup_.viewWindow->GetLogPixelsX();
    gfx::SetImageDpi(&composition_, dpi > 0 ? dpi : 96);
    return true;
}

// Composes the page in memory and copies it to the window in one step, so the layers never appear
// one after another. The page must have a job with paper information and a size that is not zero.
// Both true returns clear the collected region; every false return leaves it as it was.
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
    // There are three cases: no region means the whole client area, an empty one means nothing
    // needs painting and counts as success, and any other limits both the composing and the copy.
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
    // Set after OnPrepareDC, so that HiMetric holds whatever mode the window's preparation chose.
    memory.SetMapMode(gfx::MapMode::HiMetric);

    // Saved before the clip region is selected, so that RestoreDC removes the clip again and the
    // caller gets the DC back as it was.
    const int saved = target->SaveDC();
    const FlRect client = target->DPtoLP(setup_.clientRect);
    FlRect copyArea = client;
    if (pending) {
        target->SelectClipRgn(pending);
        memory.SelectClipRgn(pending);
        // QRect's right() and bottom() name the last pixel inside, hence the + 1 for the outer
        // edge: a box at x 10 with width 5 has right() 14 and must be copied up to 15. Without it
        // the last column and row would keep their old pixels.
        const QRect box = pending->boundingRect();
        copyArea = target->DPtoLP(FlRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    }
    ComposePage(memory, page, client, paper->viewStyle == kViewDoublePage);
    // Source and destination use the same logical corner, since both DCs share one coordinate
    // system.
    target->BitBlt(copyArea.left, copyArea.top, copyArea.right - copyArea.left, copyArea.bottom - copyArea.top,
                   memory, copyArea.left, copyArea.top);
    target->RestoreDC(saved);
    repaint_.Clear();
    return true;
}

// Draws the layers from back to front: background, items, grid, guides, selection, frame numbers
// and the line between the halves of a spread. A later layer covers an earlier one, so changing
// the order changes what stays visible. clientRect is the full client area even for a partial
// repaint; the clip region does the limiting.
void CFLViewProxy::ComposePage(gfx::Dc& memory, CFLPage* page, const FlRect& clientRect, bool spread)
{
    FlRect pageRect;
    setup_.viewToPage->GetPageRect(&pageRect);
    // Whatever becomes of a missing or damaged background picture, the rest
    // of the page is still worth showing.
    DrawBackground(&memory, page->GetAttrPage()->GetBackground(), pageRect, clientRect);

    // Cuts off items that hang over the page's edge. This narrows the repaint clip already in
    // place and does not replace it.
    memory.IntersectClipRect(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
    const int flag = setup_.highQuality ? 1 : 0;
    ItemArray* items = nullptr;
    // Guides are left out of this pass because they are drawn later, above the grid, and subject
    // to their own visibility flags.
    if (page->GetCurrentItemArray(&items) == 1 && items) {
        for (CFLAbstractTracker* tracker : *items) {
            if (tracker && !IsGuideTracker(tracker->GetTypeCode()))
                tracker->Draw(&memory, this, flag);
        }
    }
    // Selecting the repaint region again drops the page clip, so handles, outlines and frame
    // numbers may reach beyond the page. With no region collected, the null pointer removes
    // clipping altogether.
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
        // The number advances just for entries that are not null, so the labels have no gaps: with
        // the second of three entries null, the others get 1 and 2.
        int number = 0;
        for (CFLAbstractTracker* frame : frames) {
            if (frame)
                DrawFrameNumber(&memory, frame, ++number);
        }
    }
    if (spread && setup_.showEditingAids)
        background_.DrawSpreadLine(memory, pageRect);
}

// The output kind given at setup chooses the renderer; any other kind draws nothing and still
// answers kCmdOk. The current guide flags travel along, as the renderer has no other word from
// here on which guides are shown. Progress is reported for print output alone.
int CFLViewProxy::RenderPage(CFLPage* page, gfx::Dc* output, platform::ProgressSink* progress)
{
    const GuideVisibility guides{horizontalGuidesShown_, verticalGuidesShown_};
    if (setup_.outputKind == kViewOutputPageImage)
        return renderer_.RenderDirect(page, output, guides);
    if (setup_.outputKind == kViewOutputPrinter)
        return renderer_.RenderForPrint(page, output, progress, guides);
    return kCmdOk;
}

// Does not look at the output kind, unlike RenderPage. A missing piece size is refused before
// rendering starts, as it is dereferenced for the call.
int CFLViewProxy::RenderPageInPieces(CFLPage* page, gfx::Dc* output, int dpi, const FlSize* pieceSize,
                                     platform::ProgressSink* progress)
{
    if (!pieceSize)
        return kCmdMissing;
    return renderer_.RenderForExport(page, output, dpi, *pieceSize, progress,
                                     GuideVisibility{horizontalGuidesShown_, verticalGuidesShown_});
}

// A null area answers false. The leading :: reaches the free function; the bare name would find
// this member instead.
bool CFLViewProxy::DrawCentreCutMark(gfx::Dc* output, const FlRect* area)
{
    return area && ::DrawCentreCutMark(output, *area);
}

int CFLViewProxy::DrawBackground(gfx::Dc* dc, const BgInfo* background, const FlRect& pageRect,
                                 const FlRect& clientRect)
{
    return background_.DrawBackground(dc, background, pageRect, clientRect);
}

// Draws with the pitch in force at this moment and does not test gridShown_; ComposePage does that
// before it calls.
int CFLViewProxy::DrawGrid(gfx::Dc* dc) { return aids_.DrawGrid(dc, gridPitch_); }

bool CFLViewProxy::GetFrameNumberRect(const CFLAbstractTracker* tracker, FlRect* out) const
{
    return aids_.GetFrameNumberRect(tracker, out);
}

int CFLViewProxy::DrawFrameNumber(gfx::Dc* dc, const CFLAbstractTracker* tracker, int number)
{
    return aids_.DrawFrameNumber(dc, tracker, number);
}

// The points arrive in page units and are mapped to the view first, so the resulting transform
// belongs to view coordinates and must not be applied to page coordinates.
bool CFLViewProxy::MakeRotationXformAbout(QTransform* out, double a, double b, FlPoint p1, FlPoint p2) const
{
    if (!out || !setup_.pageToView)
        return false;
    ::MakeRotationXformAbout(out, a, b, setup_.pageToView->MapPoint(p1), setup_.pageToView->MapPoint(p2));
    return true;
}

// Takes ownership of the copy. With a null frame the copy is destroyed on return, so the caller
// cannot use it after a false answer.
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

// The setting is stored even when the answer is false, which means there was no window to repaint.
// The repaint happens even if the value did not change.
bool CFLViewProxy::ShowGrid(bool show)
{
    gridShown_ = show;
    if (!setup_.viewWindow)
        return false;
    RepaintWindowNow();
    return true;
}

// Adding 0.5 before the truncation rounds a positive pitch to the nearest unit: 0.1 inch gives
// 254.5 and is stored as 254. A hidden grid needs no repaint, and a missing window does not make
// the call fail, unlike in ShowGrid.
bool CFLViewProxy::SetGridPitch(float inches)
{
    if (!TryTruncToInt(inches * 2540.0f + 0.5f, &gridPitch_)) {
        qCWarning(lcView) << "grid pitch" << inches << "inch refused";
        return false;
    }
    if (gridShown_ && setup_.viewWindow)
        RepaintWindowNow();
    return true;
}

bool CFLViewProxy::GetGridPitch(int* out) const
{
    if (!out)
        return false;
    *out = gridPitch_;
    return true;
}

// Repaints just the label areas instead of the page. They are collected for hiding as well as for
// showing, because hidden labels disappear only when the page is composed again without them.
bool CFLViewProxy::ShowFrameNumbers(bool show)
{
    if (!setup_.viewWindow) {
        frameNumbersShown_ = show;
        return false;
    }
    if (frameNumbersShown_ == show)
        return true;
    WindowDcScope scope(setup_.viewWindow, nullptr);
    // Must change before DrawPage below, as ComposePage reads it to decide whether to draw the
    // numbers. It is also set ahead of the DC test, so the setting holds even if nothing can be
    // painted.
    frameNumbersShown_ = show;
    gfx::Dc* dc = scope.Get();
    if (!dc)
        return false;
    repaint_.Start(*setup_.viewWindow);
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    if (!page)
        return true;
    ItemArray frames;
    page->GetPhotoFrames(&frames);
    for (const CFLAbstractTracker* frame : frames) {
        FlRect label;
        // The label rectangle is already in the DC's logical units, so it skips the page-to-view
        // map that AreaToDevice applies. Empty labels add nothing.
        if (GetFrameNumberRect(frame, &label) && label.left != label.right && label.top != label.bottom)
            repaint_.AddGrown(dc->LPtoDP(label));
    }
    DrawPage(page, dc);
    return true;
}

// An unknown orientation or an unchanged flag does nothing. The flag changes before the guides are
// invalidated, because the repaint that follows reads it in ComposePage.
void CFLViewProxy::ShowGuides(int orientation, bool show)
{
    bool* flag = nullptr;
    if (orientation == kGuideHorizontal)
        flag = &horizontalGuidesShown_;
    else if (orientation == kGuideVertical)
        flag = &verticalGuidesShown_;
    if (!flag || *flag == show)
        return;
    *flag = show;
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    ItemArray guides;
    if (!page || !page->GetGuides(&guides))
        return;
    for (CFLAbstractTracker* guide : guides)
        guide->Invalidate(nullptr, this);
}

// Works backwards from the screen: client pixels to logical view units through the DC, then to
// page units through viewToPage. The DC is needed for the conversion alone; nothing is painted.
bool CFLViewProxy::GetVisibleRect(FlRect* out) const
{
    if (!out || !setup_.viewWindow || !HasMaps())
        return false;
    WindowDcScope scope(setup_.viewWindow, nullptr);
    if (!scope.Get())
        return false;
    *out = setup_.viewToPage->MapRect(scope.Get()->DPtoLP(setup_.clientRect));
    return true;
}

// The tests run from left to right, so the page size is asked for once the visible rectangle is
// known, and `out` is not touched before the intersection.
bool CFLViewProxy::GetVisiblePageArea(FlRect* out) const
{
    const CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    FlRect visible;
    FlSize size;
    if (!out || !page || !GetVisibleRect(&visible) || !page->GetPageSize(&size))
        return false;
    return IntersectModelRects(out, visible, FlRect {0, 0, size.cx, size.cy});
}

bool CFLViewProxy::IsAutoRotateEnabled() const { return GetAutoRotate() != 0; }

int CFLViewProxy::GetUnitType() const { return ::GetUnitType(); }

// Shift and Control are answered without a window. Escape is asked of the view window, so without
// one it counts as not pressed.
bool CFLViewProxy::IsModifierKeyDown(int which) const
{
    if (which == kKeyShift)
        return platform::IsShiftKeyDown();
    if (which == kKeyControl)
        return platform::IsControlKeyDown();
    return setup_.viewWindow && setup_.viewWindow->IsEscapeKeyDown();
}

bool CFLViewProxy::GetDefaultFontName(std::string* out) const
{
    FlLogFont font;
    if (!out || !GetDefaultLogFont(&font))
        return false;
    *out = font.faceName;
    return true;
}

void CFLViewProxy::RefreshPhotoPalette()
{
    if (setup_.viewWindow)
        setup_.viewWindow->RefreshPhotoPaletteMarks();
}

bool CFLViewProxy::ShowTextProperties() { return editor_.ShowTextProperties(); }

// This and the four dialogs below differ only in the kind they pass; the shared launcher gets the
// targets and the command, and its answer is returned unchanged.
bool CFLViewProxy::RunBrightnessContrastDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kBrightnessContrast, targets, command);
}

bool CFLViewProxy::RunCropDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kCrop, targets, command);
}

bool CFLViewProxy::RunSepiaMonochromeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kSepiaMonochrome, targets, command);
}

bool CFLViewProxy::RunSoftEdgeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kSoftEdge, targets, command);
}

bool CFLViewProxy::RunTranslateColorDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command)
{
    return RetouchDialogLauncher::Launch(RetouchDialogLauncher::Dialog::kTranslateColor, targets, command);
}

// The caller passes the previous shape along with the new one on each call; this method stores
// neither. The other feedback calls follow the same pattern.
int CFLViewProxy::DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect, int shapeKind,
                                   float newAngle, float previousAngle)
{
    return feedback_.DrawRectFeedback(dc, newRect, previousRect, shapeKind, newAngle, previousAngle);
}

int CFLViewProxy::DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd,
                                   const FlPoint& previousStart, const FlPoint& previousEnd, float newAngle,
                                   float previousAngle)
{
    return feedback_.DrawLineFeedback(dc, newStart, newEnd, previousStart, previousEnd, newAngle, previousAngle);
}

int CFLViewProxy::DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end, float newRotation,
                                         float previousRotation, float lineAngle, bool aboutOwnCentre,
                                         const FlPoint& pivot)
{
    return feedback_.DrawLineRotateFeedback(dc, start, end, newRotation, previousRotation, lineAngle, aboutOwnCentre,
                                            pivot);
}

int CFLViewProxy::DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                                         float previousRotation, float ownAngle, bool aboutOwnCentre,
                                         const FlPoint& pivot)
{
    return feedback_.DrawRectRotateFeedback(dc, rect, shapeKind, newRotation, previousRotation, ownAngle,
                                            aboutOwnCentre, pivot);
}

int CFLViewProxy::DrawCurvedTextFeedback(gfx::Dc* dc, const CFLTrackerTextFrame* newFrame,
                                         const CFLTrackerTextFrame* previousFrame)
{
    return feedback_.DrawCurvedTextFeedback(dc, newFrame, previousFrame);
}

bool CFLViewProxy::IsTextOnClipboard() const { return ClipboardTextFrames::IsTextOnClipboard(); }

int CFLViewProxy::PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    return ClipboardTextFrames::PasteTextItems(out);
}

// The text editor's methods all forward to editor_, so this class keeps no copy of its text,
// position or auto-size setting that could fall out of step.
short CFLViewProxy::ShowTextEditor(bool show) { return editor_.Show(show); }

bool CFLViewProxy::IsTextEditorVisible() const { return editor_.IsVisible(); }

int CFLViewProxy::GetTextEditorText(std::string* out) { return editor_.GetText(out); }

int CFLViewProxy::SetTextEditorText(const std::string& text) { return editor_.SetText(text); }

int CFLViewProxy::MoveTextEditor(const FlRect& pageRect) { return editor_.Move(pageRect); }

int CFLViewProxy::GetTextEditorRect(FlRect* out) const { return editor_.GetRect(out); }

void CFLViewProxy::SetTextEditorAutoSize(bool autoSize) { editor_.SetAutoSize(autoSize); }

bool CFLViewProxy::GetTextEditorAutoSize() const { return editor_.GetAutoSize(); }

int CFLViewProxy::GetDefaultTextFrameSize(FlSize* out) const { return editor_.GetDefaultTextFrameSize(out); }

int CFLViewProxy::GetDefaultTextFrameViewSize(FlSize* out) const { return editor_.GetDefaultTextFrameViewSize(out); }

void CFLViewProxy::GetScrollPosition(FlPoint* out) const
{
    if (out)
        *out = scrolling_.GetScrollPosition();
}

void CFLViewProxy::ScrollBy(const FlPoint& position, const FlPoint* deviceDelta)
{
    scrolling_.ScrollBy(position, deviceDelta);
}

bool CFLViewProxy::GetCursorScreenPos(FlPoint* out) const
{
    return scrolling_.GetCursorScreenPos(out);
}

// The counts are reset before any test, so a caller that gets 0 back for want of a window, maps or
// page finds no stale numbers in `out`. A null `out` is allowed here and handed on to the free
// function.
int CFLViewProxy::CountSelectedItems(SelectionCounts* out)
{
    if (out)
        *out = {};
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    ItemArray selected;
    if (!setup_.viewWindow || !HasMaps() || !page || page->GetSelectedItems(&selected) != kCmdOk)
        return 0;
    return ::CountSelectedItems(&selected, out);
}

bool CFLViewProxy::GetHandleSize(FlSize* out) const
{
    if (!out)
        return false;
    *out = handles_.GetHandleSize();
    return true;
}

bool CFLViewProxy::GetRotateHandleOffset(FlSize* out) const
{
    if (!out)
        return false;
    *out = handles_.GetRotateHandleOffset();
    return true;
}

// Comes from a static function and so does not depend on handles_ or its last update, unlike
// GetHandleSize. The same goes for the rotate handle's view offset below.
bool CFLViewProxy::GetHandleViewSize(FlSize* out) const
{
    if (!out)
        return false;
    *out = HandleMetrics::GetHandleViewSize();
    return true;
}

bool CFLViewProxy::GetRotateHandleViewOffset(FlSize* out) const
{
    if (!out)
        return false;
    *out = HandleMetrics::GetRotateHandleViewOffset();
    return true;
}

// Call this after the view's maps change. The metrics are renewed first, because the page's
// handles are then recalculated from them; in the other order they would keep the old size. When
// the update fails, the page is left alone and the answer is 0. A missing page still counts as
// success.
int CFLViewProxy::UpdateHandleMetrics()
{
    if (!handles_.Update())
        return 0;
    if (CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr)
        page->RecalcHandles();
    return 1;
}

int CFLViewProxy::GetGridSnapStep(int pitch) const { return handles_.GetGridSnapStep(pitch); }

int CFLViewProxy::GetSnapTolerance() const { return handles_.GetSnapTolerance(); }

void CFLViewProxy::DrawSizeHandle(gfx::Dc* dc, const CFLAbstractHandle* handle)
{
    selection_.DrawSizeHandle(dc, handle);
}

void CFLViewProxy::DrawRotateHandle(gfx::Dc* dc, const CFLAbstractHandle* handle)
{
    selection_.DrawRotateHandle(dc, handle);
}

int CFLViewProxy::DrawTrackerOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker)
{
    return selection_.DrawTrackerOutline(dc, tracker);
}

// Draws the same outline as DrawTrackerOutline and DrawFrameOutline; the last argument has no
// effect.
int CFLViewProxy::DrawRectOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker, int)
{
    return selection_.DrawTrackerOutline(dc, tracker);
}

int CFLViewProxy::DrawFrameOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker)
{
    return selection_.DrawTrackerOutline(dc, tracker);
}

// Text frames have an outline routine of their own in selection_. The last argument has no effect
// here either.
int CFLViewProxy::DrawTextFrameOutline(gfx::Dc* dc, const CFLTrackerTextFrame* frame, int)
{
    return selection_.DrawTextFrameOutline(dc, frame);
}

// Trackers reach this and the item methods below from inside ComposePage, which passes them this
// object along with the memory DC, so what they draw lands in the composition image first.
int CFLViewProxy::DrawPhotoFrame(gfx::Dc* dc, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame)
{
    return pictures_.DrawPhotoFrame(dc, photo, frame);
}

int CFLViewProxy::DrawFigure(gfx::Dc* dc, CFLItemFigure* item, int figureKind)
{
    return figures_.DrawFigure(dc, item, figureKind);
}

int CFLViewProxy::DrawLine(gfx::Dc* dc, CFLItemLine* item) { return figures_.DrawLine(dc, item); }

int CFLViewProxy::DrawGuide(gfx::Dc* dc, CFLItemGuide* item) { return figures_.DrawGuide(dc, item); }

int CFLViewProxy::DrawImage(gfx::Dc* dc, CFLItemImage* item) { return pictures_.DrawImage(dc, item); }

int CFLViewProxy::DrawShadow(gfx::Dc*, CFLItemShadow*)
{
    return setup_.viewWindow && HasMaps() ? kCmdOk : kCmdMissing;
}

int CFLViewProxy::DrawShadowImage(gfx::Dc* dc, CFLItemShadowImage* item)
{
    return pictures_.DrawShadowImage(dc, item);
}

// One measurer is built on the first call and shared by all adapters. The reference stays valid
// after this adapter is gone, as a function's static object lives until the program ends.
const gfx::TextMeasurer& CFLViewProxy::GetTextMeasurer() const
{
    static const gfx::QtTextMeasurer measurer;
    return measurer;
}

bool CFLViewProxy::GetTextFont(gfx::Font* out, CFLItemText* item) const { return text_.GetTextFont(out, item); }

FlSize CFLViewProxy::DrawTextLine(gfx::Graphics* graphics, const QString& line, const gfx::Font& font,
                                  const gfx::Brush& brush, const FlRect& lineRect, int y, int alignment,
                                  const TextAttr& style)
{
    return text_.DrawTextLine(graphics, line, font, brush, lineRect, y, alignment, style);
}

int CFLViewProxy::DrawText(gfx::Dc* dc, CFLItemText* item) { return text_.DrawText(dc, item); }

int CFLViewProxy::DrawCurvedText(gfx::Dc* dc, CFLItemText* item, int curve)
{
    return text_.DrawCurvedText(dc, item, curve);
}

int CFLViewProxy::DrawCurvedTextFrame(gfx::Dc* dc, CFLItemText* item) { return text_.DrawCurvedTextFrame(dc, item); }

void CFLViewProxy::DrawCurveGuide(gfx::Dc* dc, const CFLTrackerTextFrame* frame) { text_.DrawCurveGuide(dc, frame); }

// Layout frames, like the clip art below, get the fixed answer -20 without any lookup; photos go
// to ItemImageRecords.
int CFLViewProxy::ChangeLayoutFrameImageUse(const CFLItemLayoutframe*, bool) { return -20; }

int CFLViewProxy::ChangeClipartImageUse(const CFLItemClipart*, bool) { return -20; }

int CFLViewProxy::ChangeImageUse(const CFLItemPhoto* item, bool add)
{
    return ItemImageRecords::ChangeImageUse(item, add);
}

int CFLViewProxy::GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind,
                                   bool fullPath)
{
    return ItemImageRecords::GetItemImagePath(tracker, out, pathKind, fullPath);
}
