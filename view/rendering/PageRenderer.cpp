/*
 * Draws a page on an output Dc, either straight onto it or in pieces through one canvas image that
 * is wiped and reused. Both ways check the page first, then change the shared setup the drawing
 * works from, and AdapterRestore puts back the maps, the rectangle and the Dc state on leaving.
 * Drawing in pieces follows a PiecePlan: each piece gets the background and the items that reach
 * into it, and is then stretched to its place on the output. The public calls close the log last,
 * whatever the result.
 */
#include "view/rendering/PageRenderer.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLAttrJob.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/proxy/ViewProxySetup.h"
#include "view/rendering/CentreCutMark.h"
#include "view/painting/DrawingUtilities.h"
#include "view/painting/PageBackgroundPainter.h"
#include "view/rendering/ProgressMessages.h"
#include "view/rendering/RenderCopies.h"
#include "view/rendering/PrintColourConverter.h"
#include "platform/images/RenderedRowsSink.h"
#include "view/window/ViewMapping.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Page-to-device scales are multiplied by this, so a length of 1000 pixels is drawn 1005 pixels
// long.
constexpr double kOutputEnlargement = 1.005;
constexpr int kQualityFlagOff = 0;
constexpr int kQualityFlagOn = 1;
constexpr char kLoopLine[] = "\r\n######################### [Print Loop] ####################\r\n";

// Puts back what a rendering changes of the adapter and the output: the
// caller's maps (pointers and scales), output rectangle and the output's Dc
// state, clip included, whichever way the rendering ends.
class AdapterRestore {
public:
    // Both maps are dereferenced here, so CheckPage must have succeeded before one of these is
    // made.
    AdapterRestore(ViewProxySetup& setup, gfx::Dc& output)
        : setup_(setup),
          pageToView_(setup.pageToView),
          viewToPage_(setup.viewToPage),
          pageToViewScale_(setup.pageToView->scale),
          viewToPageScale_(setup.viewToPage->scale),
          clientRect_(setup.clientRect),
          output_(output),
          level_(output.SaveDC())
    {
    }
    ~AdapterRestore()
    {
        // The scales are written through the saved pointers, and the setup's current map pointers
        // are not followed: after a rendering in pieces they point at locals of RenderPieces that
        // are already destroyed when this runs.
        setup_.pageToView = pageToView_;
        setup_.viewToPage = viewToPage_;
        pageToView_->scale = pageToViewScale_;
        viewToPage_->scale = viewToPageScale_;
        setup_.clientRect = clientRect_;
        output_.RestoreDC(level_);
    }
    AdapterRestore(const AdapterRestore&) = delete;
    AdapterRestore& operator=(const AdapterRestore&) = delete;

private:
    ViewProxySetup& setup_;
    PageToDeviceMap* pageToView_;
    DeviceToPageMap* viewToPage_;
    double pageToViewScale_;
    double viewToPageScale_;
    FlRect clientRect_;
    gfx::Dc& output_;
    int level_;
};

// The corners may come in either order: {0, 0, 100, -50} gives the 100 x 50 region that starts at
// y = -50. Building it from a size keeps right and bottom exclusive, whereas a QRect made from two
// corner points would include both.
QRegion DeviceRegion(const FlRect& r)
{
    return QRegion(QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                         QSize(std::abs(r.right - r.left), std::abs(r.bottom - r.top))));
}

}  // namespace

// Everything one rendering in pieces keeps from piece to piece.
struct PageRenderer::PieceJob {
    // The references are to objects owned by RenderPieces or its caller, so a job must not outlive
    // that call.
    gfx::Dc& output;
    gfx::Dc& canvas;
    const PiecePlan& plan;
    const PageFacts& facts;
    ItemArray& items;
    RenderCopies& copies;
    platform::ProgressSink* progress;
    GuideVisibility guides;
    bool printing;
    // Output pixels per planned pixel: an output 600 wide for a plan 1200 wide gives 0.5.
    double ratioX;
    double ratioY;
    FlRect canvasRect;  // the whole page, canvas units
};

// Success guarantees what the later steps use unchecked: both maps, a paper record and a page size
// without a zero side. The background may still be null, which DrawBackground handles.
int PageRenderer::CheckPage(CFLPage* page, gfx::Dc* output, PageFacts* out) const
{
    if (!setup_.viewWindow || !page || !setup_.HasMaps() || !output)
        return kCmdMissing;
    const CFLAttrJob* job = page->GetAttrJob();
    out->paper = job ? job->GetPaperInfo() : nullptr;
    if (!page->GetAttrPage() || !out->paper)
        return kCmdMissing;
    out->background = page->GetAttrPage()->GetBackground();
    if (!page->GetPageSize(&out->size) || out->size.cx == 0 || out->size.cy == 0)
        return kCmdDrawingPrecondition;
    return kCmdOk;
}

bool PageRenderer::IsDrawn(const CFLAbstractTracker* tracker, GuideVisibility guides)
{
    if (!tracker)
        return false;
    const int type = tracker->GetTypeCode();
    if (type == kTrackerHorizontalGuide)
        return guides.horizontal;
    if (type == kTrackerVerticalGuide)
        return guides.vertical;
    return true;
}

// Needs facts filled by a successful CheckPage, as the paper record is dereferenced without a
// test.
bool PageRenderer::WantsCentreMark(const PageFacts& facts) const
{
    return setup_.spreadLineInOutput && facts.paper->viewStyle == kViewDoublePage;
}

int PageRenderer::DrawBackground(gfx::Dc& dc, const BgInfo* background, const FlRect& canvas, const FlRect& area,
                                 bool inPieces)
{
    if (!background) {
        if (inPieces)
            log_.Write("!!![[[[ERROR]]]]!!!BackGround Info Error\r\n");
        return kCmdDrawingPrecondition;
    }
    const int result = background_.DrawBackground(&dc, background, canvas, area);
    if (result == kCmdOk)
        return kCmdOk;
    // The painter's own result code goes to the log; the caller gets the general background
    // failure instead.
    log_.WriteBackgroundFailure(result, *background);
    return kCmdBackgroundDrawFailed;
}

// DrawDirect has several early returns; closing the log here covers them all, and by then the
// adapter is already restored.
int PageRenderer::RenderDirect(CFLPage* page, gfx::Dc* output, GuideVisibility guides)
{
    const int result = DrawDirect(page, output, guides);
    log_.Close();
    return result;
}

int PageRenderer::DrawDirect(CFLPage* page, gfx::Dc* output, GuideVisibility guides)
{
    PageFacts facts;
    if (const int checked = CheckPage(page, output, &facts); checked != kCmdOk)
        return checked;
    log_.Open(RenderLogKind::Viewer);
    AdapterRestore restore(setup_, *output);
    const FlRect area = output->DPtoLP(setup_.clientRect);
    const QRegion clip = DeviceRegion(setup_.clientRect);
    // The clip is built from the client rectangle in device pixels, while the background gets the
    // same rectangle in logical units.
    output->SelectClipRgn(&clip);
    if (const int drawn = DrawBackground(*output, facts.background, area, area, false); drawn != kCmdOk)
        return drawn;

    // This enlarges the caller's own map in place, so it relies on AdapterRestore: without it
    // every rendering would add another half percent. The background is drawn before this step.
    // The reverse scale is recomputed so that the two stay reciprocal.
    setup_.pageToView->scale *= kOutputEnlargement;
    setup_.viewToPage->scale = 1 / setup_.pageToView->scale;
    ItemArray* items = nullptr;
    // A page without an item array still counts as drawn, with its background alone; RenderPieces
    // treats the same case as a failure.
    if (page->GetCurrentItemArray(&items) == kCmdOk && items) {
        const int flag = setup_.highQuality ? kQualityFlagOn : kQualityFlagOff;
        for (CFLAbstractTracker* tracker : *items) {
            if (!IsDrawn(tracker, guides))
                continue;
            // The first item that fails ends the drawing; what was painted before it stays on the
            // output.
            if (const int result = tracker->Draw(output, &host_, flag); result != kCmdOk) {
                log_.WriteItemFailure(result, tracker);
                return result;
            }
        }
    }
    // The mark comes after the items so that none of them covers it.
    if (WantsCentreMark(facts))
        DrawCentreCutMark(output, area);
    log_.Write("OK\r\n");
    return kCmdOk;
}

int PageRenderer::RenderForPrint(CFLPage* page, gfx::Dc* output, platform::ProgressSink* progress,
                                 GuideVisibility guides)
{
    counts_ = PieceRenderCounts{};
    PageFacts facts;
    int result = CheckPage(page, output, &facts);
    PiecePlan plan;
    // The plan is made only for a page that passed the check, since it works from the page size
    // filled in there.
    if (result == kCmdOk && !PiecePlan::MakeForPrint(facts.size.cx, facts.size.cy, output->LogPixelsX(), &plan))
        result = kCmdImageOutputFailed;
    if (result == kCmdOk) {
        log_.Open(RenderLogKind::Print);
        result = RenderPieces(page, output, facts, plan, progress, guides, true, nullptr);
    }
    log_.Close();
    return result;
}

int PageRenderer::RenderForExport(CFLPage* page, gfx::Dc* output, int dpi, const FlSize& pieceSize,
                                  platform::ProgressSink* progress, GuideVisibility guides,
                                  platform::RenderedRowsSink* finished)
{
    counts_ = PieceRenderCounts{};
    // The log is opened before the page is checked, unlike in RenderForPrint, so a refused export
    // still starts a log.
    log_.Open(RenderLogKind::Export);
    PageFacts facts;
    int result = CheckPage(page, output, &facts);
    PiecePlan plan;
    // A dpi of -1 means the output's own resolution.
    if (result == kCmdOk
        && !PiecePlan::Make(facts.size.cx, facts.size.cy, dpi == -1 ? output->LogPixelsX() : dpi, pieceSize.cx,
                            pieceSize.cy, &plan))
        result = kCmdImageOutputFailed;
    if (result == kCmdOk)
        result = RenderPieces(page, output, facts, plan, progress, guides, false, finished);
    log_.Close();
    return result;
}

// Serves the log alone: the mapping it tries out on the canvas is undone by RestoreDC, so the
// drawing that follows is not affected.
void PageRenderer::WritePlan(const PiecePlan& plan, gfx::Dc& output, gfx::Dc& canvas, bool printing)
{
    if (!log_.IsOpen())
        return;
    const QSize device = output.DeviceSize();
    log_.Printf(printing ? "[Printer DPI] %d\r\n" : "[DC DPI] %d\r\n", output.LogPixelsX());
    log_.Printf("[Setup DPI] %d\r\n", plan.dpi);
    log_.Printf(printing ? "[PrinterDC Pixel Size] %d X %d\r\n" : "[DC Pixel Size] %d X %d\r\n", device.width(),
                device.height());
    log_.Printf("[Piece Divide Size(Pixel)] %d X %d\r\n", plan.pieceWidth, plan.pieceHeight);

    // The page's size on a memory Dc mapped as the output is (or isotropic
    // to its pixels under a metric output), and the ratios that stretch it
    // to the page's pixels: how far off a mapping without them would be.
    const int saved = canvas.SaveDC();
    if (output.GetMapMode() == gfx::MapMode::HiMetric) {
        canvas.SetMapMode(gfx::MapMode::Isotropic);
        canvas.SetWindowExt(plan.pageWidth, plan.pageHeight);
        canvas.SetViewportExt(canvas.DeviceSize().width(), -canvas.DeviceSize().height());
    } else {
        canvas.SetMapMode(output.GetMapMode());
        canvas.SetWindowExt(output.GetWindowExt().cx, output.GetWindowExt().cy);
        canvas.SetViewportExt(output.GetViewportExt().cx, output.GetViewportExt().cy);
    }
    const FlSize dc = canvas.LPtoDP(FlSize{plan.pageWidth, plan.pageHeight});
    canvas.RestoreDC(saved);
    // A mapping whose y axis points up gives a negative height, hence the absolute values. A
    // planned width of 2400 over 2000 mapped pixels gives a ratio of 1.2, and a mapped size of 0
    // gives a ratio of 0 instead of a division by zero.
    const int dcWidth = std::abs(dc.cx);
    const int dcHeight = std::abs(dc.cy);
    const double ex = dcWidth ? static_cast<double>(plan.pixelWidth) / dcWidth : 0;
    const double ey = dcHeight ? static_cast<double>(plan.pixelHeight) / dcHeight : 0;

    log_.Printf("[Paper Size] %d X %d \r\n", plan.pageWidth, plan.pageHeight);
    log_.Printf("[Row : Col] %d:%d \r\n", plan.rows, plan.cols);
    log_.Printf("[End Line Pixel+++ Row:Col] %d:%d \r\n", plan.lastRowHeight, plan.lastColWidth);
    log_.Printf("[Expand Ratio Width:Height] %s : %s \r\n", RenderLog::LogNumber(ex).c_str(),
                RenderLog::LogNumber(ey).c_str());
    log_.Printf("[Printer Pixel Width:Height] %d : %d \r\n", plan.pixelWidth, plan.pixelHeight);
    log_.Printf("[DC Pixel Width:Height] %d : %d \r\n", dcWidth, dcHeight);
    log_.Printf("[Bitmap Size(0.01mm) Width:Height] %d : %d \r\n", static_cast<int>(plan.pageWidth * ex),
                static_cast<int>(plan.pageHeight * ey));
    log_.Write(kLoopLine);
}

int PageRenderer::RenderPieces(CFLPage* page, gfx::Dc* output, const PageFacts& facts, const PiecePlan& plan,
                               platform::ProgressSink* progress, GuideVisibility guides, bool printing,
                               platform::RenderedRowsSink* finished)
{
    RenderCopies copies(page, log_);
    AdapterRestore restore(setup_, *output);
    const FlRect outputRect = setup_.clientRect;
    const QRegion clip = DeviceRegion(outputRect);
    output->SelectClipRgn(&clip);
    // The plan's pixel size may differ from the output rectangle's. The pieces are drawn at the
    // plan's size and these ratios bring them to the output's; the setup's client rectangle takes
    // the plan's size meanwhile, so the real one stays in `outputRect`.
    const double ratioX = static_cast<double>(std::abs(outputRect.right - outputRect.left)) / plan.pixelWidth;
    const double ratioY = static_cast<double>(std::abs(outputRect.bottom - outputRect.top)) / plan.pixelHeight;
    setup_.clientRect = {outputRect.left, outputRect.top, outputRect.left + plan.pixelWidth,
                         outputRect.top + plan.pixelHeight};

    // One canvas for every piece, no larger than a piece, at the rendering
    // resolution: page units reach its pixels through the maps alone, the
    // piece's place on the page being the canvas's viewport origin.
    QImage canvasImage(std::min(plan.pieceWidth, plan.pixelWidth), std::min(plan.pieceHeight, plan.pixelHeight),
                       QImage::Format_RGB32);
    if (canvasImage.isNull()) {
        log_.Write("[ERROR]:CreateDIBSection\r\n");
        return kCmdMissing;
    }
    gfx::SetImageDpi(&canvasImage, plan.dpi);
    gfx::Dc canvas(&canvasImage);
    if (!canvas.IsValid()) {
        log_.Write(printing ? "[ERROR]:CreateDC\r\n" : "[ERROR]:CreateDC Attach\r\n");
        return kCmdMissing;
    }
    ++counts_.canvasesMade;
    counts_.largestCanvas = counts_.largestCanvas.expandedTo(canvasImage.size());
    // A canvas of 600 pixels per inch gets 300 / 600 = 0.5.
    setup_.pageScale = kItemDpi / static_cast<float>(canvas.LogPixelsX());
    WritePlan(plan, *output, canvas, printing);
    canvas.SetMapMode(gfx::MapMode::HiMetric);

    // The mapping is computed for the whole page at the plan's pixel size, not for one piece, so a
    // single pair of maps serves all pieces.
    const FlSize client = canvas.DPtoLP(FlSize{plan.pixelWidth, plan.pixelHeight});
    PageToDeviceMap pageToCanvas;
    DeviceToPageMap canvasToPage;
    if (!ComputeViewMapping(plan.pageWidth, plan.pageHeight, std::abs(client.cx), std::abs(client.cy), 0, 0, 100.0,
                            &pageToCanvas, &canvasToPage, false))
        return kCmdImageOutputFailed;
    // Both branches enlarge by the same half percent, s * 1.005 against s + s * 0.005; only
    // floating-point rounding can make them differ.
    if (printing)
        pageToCanvas.scale *= kOutputEnlargement;
    else
        pageToCanvas.scale += pageToCanvas.scale * (kOutputEnlargement - 1);
    canvasToPage.scale = 1 / pageToCanvas.scale;
    const FlRect canvasRect = canvas.DPtoLP(FlRect{0, 0, plan.pixelWidth, plan.pixelHeight});
    canvasToPage.pageRect = canvasRect;
    // From here to the end of the function the setup points at these two locals. PieceOnPage reads
    // the reverse map through the setup, so they must be in place before the pieces are measured.
    setup_.pageToView = &pageToCanvas;
    setup_.viewToPage = &canvasToPage;

    ItemArray* items = nullptr;
    if (page->GetCurrentItemArray(&items) != kCmdOk || !items) {
        log_.Write("[Error] GetCurrentItemArray\r\n");
        return kCmdDrawingFailed;
    }
    const int n = static_cast<int>(items->size());
    // One progress step stands for one item in one piece: 2 rows of 3 pieces with 10 items make 60
    // steps.
    SendProgressRange(progress, plan.PieceCount() * n);

    // All pieces are measured before any is drawn, row by row, so that the copies can be planned
    // from the whole list. An entry's index is row * cols + col, the number DrawPiece later passes
    // to FinishPiece.
    std::vector<FlRect> piecesOnPage;
    for (int row = 0; row < plan.rows; ++row) {
        for (int col = 0; col < plan.cols; ++col)
            piecesOnPage.push_back(PieceOnPage(canvas, plan, row, col));
    }
    if (setup_.highQuality)
        copies.Plan(*items, piecesOnPage);
    // The values are matched to PieceJob's members by position, so the order here must follow the
    // order of declaration there.
    PieceJob job{*output, canvas, plan, facts, *items, copies, progress, guides, printing, ratioX, ratioY,
                 canvasRect};
    for (int row = 0; row < plan.rows; ++row) {
        for (int col = 0; col < plan.cols; ++col) {
            if (const int drawn = DrawPiece(job, row, col); drawn != kCmdOk)
                return drawn;
        }
        SendProgressPosition(progress, (row + 1) * plan.cols * n);
        // The centre mark crosses every row once all pieces are drawn.
        if (finished && row + 1 < plan.rows && !WantsCentreMark(facts))
            finished->RowsFinished(RowsAbove(job, row + 1));
    }
    // The rectangle saved at the start is used because the setup's client rectangle now has the
    // plan's size.
    if (WantsCentreMark(facts))
        DrawCentreCutMark(output, output->DPtoLP(outputRect));
    log_.Write(kLoopLine);
    log_.Write("[LOG End]");
    return kCmdOk;
}

FlRect PageRenderer::PieceOnPage(gfx::Dc& canvas, const PiecePlan& plan, int row, int col) const
{
    // The piece in page units through the enlarged maps that draw it, so
    // that an item reaching into the piece is drawn there.
    const FlRect piece = plan.PieceRect(row, col);
    // This also leaves the canvas set up for the piece: with a piece starting at pixel 512 the
    // origin becomes -512, and the page's pixel 512 falls on canvas pixel 0.
    canvas.SetViewportOrg(-piece.left, -piece.top);
    return setup_.viewToPage->MapRect(canvas.DPtoLP(FlRect{0, 0, piece.right - piece.left, piece.bottom - piece.top}));
}

// Each edge is scaled and cut to a whole number by itself, 1001 at ratio 0.5 becoming 500, so an
// edge that two pieces have in common lands on the same coordinate for both. Scaling a width
// separately could leave a gap or an overlap.
FlRect PageRenderer::PieceTarget(const PieceJob& job, int row, int col)
{
    const FlRect logical = job.output.DPtoLP(job.plan.PieceRect(row, col));
    return {static_cast<int>(logical.left * job.ratioX), static_cast<int>(logical.top * job.ratioY),
            static_cast<int>(logical.right * job.ratioX), static_cast<int>(logical.bottom * job.ratioY)};
}

// Answers how many device rows lie above the given row of pieces. The smaller y of the two corners
// is taken because the output's logical y axis may run either way, and a top above the device
// counts as 0.
int PageRenderer::RowsAbove(const PieceJob& job, int row)
{
    const FlRect target = PieceTarget(job, row, 0);
    const FlPoint top = job.output.LPtoDP(FlPoint{target.left, target.top});
    const FlPoint bottom = job.output.LPtoDP(FlPoint{target.right, target.bottom});
    return std::max(0, std::min(top.y, bottom.y));
}

// Wipes the canvas, moves it to the piece, paints background and items, then delivers the pixels
// to the output. A failure at any step returns at once, with the pieces delivered earlier left on
// the output.
int PageRenderer::DrawPiece(PieceJob& job, int row, int col)
{
    const PiecePlan& plan = job.plan;
    const int n = static_cast<int>(job.items.size());
    SendProgressPump(job.progress);
    if (!job.printing)
        job.output.SetStretchBltMode(gfx::StretchMode::Halftone);
    const FlRect piece = plan.PieceRect(row, col);
    const int w = piece.right - piece.left;
    const int h = piece.bottom - piece.top;
    const FlRect target = PieceTarget(job, row, col);

    gfx::Dc& canvas = job.canvas;
    // The canvas still holds the piece before, so it is wiped white. Text mode with both origins
    // at 0 makes the fill cover the whole image wherever the last piece had moved the viewport;
    // RestoreDC then brings the metric mapping back.
    const int saved = canvas.SaveDC();
    canvas.SetMapMode(gfx::MapMode::Text);
    canvas.SetViewportOrg(0, 0);
    canvas.SetWindowOrg(0, 0);
    canvas.FillSolidRect({0, 0, canvas.DeviceSize().width(), canvas.DeviceSize().height()}, 0xFFFFFF);
    canvas.RestoreDC(saved);
    // Besides measuring, this call moves the canvas's viewport to the piece. It must come after
    // the RestoreDC above, which would undo it, and before the canvas is used in logical units
    // below.
    const FlRect pieceOnPage = PieceOnPage(canvas, plan, row, col);
    const FlRect pieceOnCanvas = canvas.DPtoLP(FlRect{0, 0, w, h});
    if (log_.IsOpen()) {
        const FlSize size = canvas.DPtoLP(FlSize{w, h});
        log_.Printf("\r\n++++++ [%2d:%2d][Divide Print Row:Col] +++++++++\r\n", row, col);
        log_.Printf("[Printer Rect(0.01mm)] Left:%d, Top:%d, Right:%d, Bottom:%d \r\n", target.left, target.top,
                    target.right, target.bottom);
        log_.Printf("[DC Size(0.01mm)] Width:%d, Height:%d\r\n", size.cx, size.cy);
        log_.Printf("[Print Offset(0.01mm)] Width:%d, Height:%d\r\n",
                    setup_.pageToView->originX - pieceOnCanvas.left, setup_.pageToView->originY - pieceOnCanvas.top);
        const FlRect canvasRect = Moved(job.canvasRect, FlPoint{-pieceOnCanvas.left, -pieceOnCanvas.top});
        log_.Printf("[Canvas Rect(0.01mm)] Left:%d, Top:%d, Right:%d, Bottom:%d\r\n", canvasRect.left, canvasRect.top,
                    canvasRect.right, canvasRect.bottom);
    }
    // The background is given the whole page's rectangle for every piece and the viewport origin
    // selects the part that shows, so it is laid out alike in all pieces.
    if (const int drawn = DrawBackground(canvas, job.facts.background, job.canvasRect, job.canvasRect, true);
        drawn != kCmdOk)
        return drawn;

    const int flag = setup_.highQuality ? kQualityFlagOn : kQualityFlagOff;
    // The steps of all earlier pieces: row 1, column 2 of 3 columns with 10 items starts at (3 +
    // 2) * 10 = 50.
    const int base = (row * plan.cols + col) * n;
    for (int k = 0; k < n; ++k) {
        CFLAbstractTracker* tracker = job.items[static_cast<std::size_t>(k)];
        if (!IsDrawn(tracker, job.guides))
            continue;
        FlRect bounds;
        // An item that reaches into several pieces is drawn again in each of them; one without
        // bounds is not drawn at all.
        if (tracker->GetBoundingRect(&bounds, true) && RenderCopies::OverlapsStrictly(bounds, pieceOnPage)) {
            SendProgressPump(job.progress);
            job.copies.Prepare(tracker, &canvas, &host_);
            if (const int result = tracker->Draw(&canvas, &host_, flag); result != kCmdOk) {
                log_.WriteItemFailure(result, tracker);
                return result;
            }
        }
        SendProgressPosition(job.progress, base + k + 1);
    }

    // Stays null unless printing with a colour converter; a null image, also one the converter may
    // return, means that the canvas's own pixels are sent.
    QImage converted;
    if (job.printing && setup_.printColours)
        converted = setup_.printColours->Convert(*canvas.Image());
    const QImage& piecePixels = converted.isNull() ? *canvas.Image() : converted;
    // Only the w x h corner of the canvas is sent, as a piece in the last row or column may be
    // smaller than the canvas.
    if (!job.output.StretchImage(target.left, target.top, target.right - target.left, target.bottom - target.top,
                                 piecePixels, 0, 0, w, h)) {
        log_.Write("!!![[[[ERROR]]]]!!!StretchDIBits Error\r\n");
        return kCmdDrawingPrecondition;
    }
    ++counts_.piecesDelivered;
    job.copies.FinishPiece(row * plan.cols + col);
    // With the log open the output itself changes too: a line along the top and left edge of each
    // piece shows where the page was divided.
    if (log_.IsOpen()) {
        job.output.MoveTo(target.left, target.top);
        job.output.LineTo(target.right, target.top);
        job.output.MoveTo(target.left, target.top);
        job.output.LineTo(target.left, target.bottom);
    }
    // Hidden items skip their progress step in the loop, so the position is brought to the piece's
    // full count here.
    SendProgressPosition(job.progress, base + n);
    return kCmdOk;
}
