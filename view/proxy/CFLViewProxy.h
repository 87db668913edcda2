#pragma once

#include "model/CFLAbstractViewProxy.h"
#include "platform/FlGeometry.h"
#include "view/painting/DragFeedbackDrawing.h"
#include "view/painting/EditingAidsPainter.h"
#include "view/painting/FeedbackPainter.h"
#include "view/painting/FigurePainter.h"
#include "view/window/HandleMetrics.h"
#include "view/painting/PageBackgroundPainter.h"
#include "view/rendering/PageRenderer.h"
#include "view/painting/PhotoFrameDrawing.h"
#include "view/painting/PicturePainter.h"
#include "view/window/RepaintRegion.h"
#include "view/painting/SelectionOutlineDrawing.h"
#include "view/painting/SelectionOutlinePainter.h"
#include "view/text/TextDrawingHost.h"
#include "view/text/TextEditorForwarder.h"
#include "view/text/TextPainter.h"
#include "view/proxy/ScreenComposer.h"
#include "view/proxy/ViewAidsShown.h"
#include "view/proxy/ViewAidsSwitch.h"
#include "view/proxy/ViewProxySetup.h"
#include "view/window/ViewScrolling.h"

#include <QTransform>

#include <memory>
#include <string>
#include <vector>

struct BgInfo;
class CFLItemPhoto;
class CurrentPageSource;
class CFLTrackerImgFrame;
class CFLTrackerLayoutFrame;
class CFLTrackerPhotoFrame;
class CFLTrackerTextFrame;
struct TextAttr;
namespace platform {
class ProgressSink;
class RenderedRowsSink;
}
namespace gfx {
struct Brush;
struct Font;
class Graphics;
class TextMeasurer;
}  // namespace gfx

// The adapter between the page view window and the document model: the
// controller, the commands, the modes and the trackers reach the window and
// draw through it. It owns nothing of the model.
//
// It paints the page on screen: everything is composed in an image of the
// client area and copied to the window in one go, limited to the areas that
// wait to be repainted, which repaint requests collect and paint at once
// (ScreenComposer). Each kind of drawing is a family of its own, which the
// adapter owns and hands its setup: page and background, editing aids,
// figures and lines, pictures and photo frames, text, handle metrics, the
// selection outlines, the drag feedback, the page on screen and the
// switches of the editing aids (ViewAidsSwitch).
class CFLViewProxy : public CFLAbstractViewProxy,
                     public SelectionOutlineDrawing,
                     public DragFeedbackDrawing,
                     public PhotoFrameDrawing,
                     public TextDrawingHost {
public:
    explicit CFLViewProxy(const ViewProxySetup& setup);
    ~CFLViewProxy() override;

    CFLViewProxy(const CFLViewProxy&) = delete;
    CFLViewProxy& operator=(const CFLViewProxy&) = delete;

    // Where the current page is found, as the job controller hands it over;
    // without it nothing is repainted on the adapter's own initiative.
    void SetPageSource(CurrentPageSource* source) override { pageSource_ = source; }

    // The view's client rectangle in device pixels; the view stores it after
    // a scroll and then calls UpdateHandleMetrics.
    void SetClientRect(const FlRect& rect) { setup_.clientRect = rect; }
    const FlRect& GetClientRect() const { return setup_.clientRect; }

    // Repaint requests: each adds device rectangles (grown by 5 pixels for
    // anti-aliased edges and handles) to the pending region, together with
    // what the window system still wants repainted, and the current page is
    // painted at once on `dc` or the window's own Dc. Without window or maps
    // a request is dropped. Areas whose width or height is 0 add nothing,
    // frame-number areas only while the numbers are shown.
    void RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas) override;
    // The pending region becomes the polygon alone (page points).
    void RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points) override;
    // The whole client area, on the window's own Dc; nothing without window
    // or current page.
    void RedrawAll();
    // The view's ResetZoom; false without a view window.
    bool ResetZoom() override;
    // The zoom value is kept and the whole window invalidated.
    bool SetZoom(int zoom) override;
    int GetZoom() const { return zoom_; }
    // The kind is kept, and with `apply` shown at once.
    bool SetCursorKind(int hitCode, bool apply) override;
    int GetCursorKind() const { return cursorKind_; }
    // The cursor of the kept kind from the program's cursor table, set on
    // the view window; false without window or table and for a kind that
    // keeps the cursor (-1 and below). A kind without row shows the arrow.
    bool ApplyCursor() override;
    // Paints the page into the pending region (the whole client area when
    // none is pending) and consumes the region: surround, page and
    // background, the items clipped to the page, then grid, guides,
    // selection, frame numbers and the spread's centre line. Nothing without
    // window or maps, nor for a page of no job or of a job without paper or
    // page size; the items and everything after them are painted whatever
    // the background answers.
    bool DrawPage(CFLPage* page, gfx::Dc* dc) override;

    // Output: one page of the job at output quality, for an adapter built
    // for one output (a page picture or a printer page). Output kind 1 draws
    // straight onto `output`, kind 2 prints in pieces at the print
    // resolution, reporting to `progress` (null for none); any other kind
    // draws nothing and answers 1. The page's images are the caller's to
    // load first. Result codes as PageRenderer gives them.
    int RenderPage(CFLPage* page, gfx::Dc* output, platform::ProgressSink* progress);
    // Export: in pieces of `pieceSize` pixels at `dpi` (-1: the output's);
    // kCmdMissing without piece size. `finished` (null for none) hears of
    // the output's rows that are final while the rest is still drawn.
    int RenderPageInPieces(CFLPage* page, gfx::Dc* output, int dpi, const FlSize* pieceSize,
                           platform::ProgressSink* progress, platform::RenderedRowsSink* finished = nullptr);
    // The dashed cut mark down the middle of `area` (logical units of
    // `output`); false when none is drawn.
    bool DrawCentreCutMark(gfx::Dc* output, const FlRect* area);
    // What the last rendering in pieces made and delivered.
    const PieceRenderCounts& GetLastRenderCounts() const { return renderer_.GetLastCounts(); }

    // Grey surround with the page's drop shadow (with the editing aids), the
    // white page, its background and its border (with the editing aids), on
    // `dc` or the window's own Dc. Rectangles in view units; a page without
    // background record gets the plain page. 1; kCmdMissing without Dc or
    // for an image background without picture; kCmdDrawingFailed when the
    // picture cannot be drawn or has no physical size.
    int DrawBackground(gfx::Dc* dc, const BgInfo* background, const FlRect& pageRect, const FlRect& clientRect);
    // The dotted grid over the page, never finer than 250 view units. 1;
    // kCmdMissing without Dc or maps; nothing for a pitch that is not
    // positive or without the editing aids.
    int DrawGrid(gfx::Dc* dc);
    // The label square of a photo frame's number, 500 view units wide,
    // centred on the frame's turned top-left corner, in view units.
    bool GetFrameNumberRect(const CFLAbstractTracker* tracker, FlRect* out) const;
    // The number in white on a half-transparent blue disc. 1; kCmdMissing
    // without window, maps, Dc or label; kCmdDrawingFailed when the disc
    // cannot be drawn.
    int DrawFrameNumber(gfx::Dc* dc, const CFLAbstractTracker* tracker, int number);

    // The transform that draws a shape given relative to p2 turned by
    // -(a + b) about its centre p1, that centre swung by -b about p2; both
    // points in page units. False without the page-to-view map.
    bool MakeRotationXformAbout(QTransform* out, double a, double b, FlPoint p1, FlPoint p2) const;
    // The layout frame's kept render copy is replaced, or deleted; false for
    // a null frame.
    bool SetRenderCopy(CFLTrackerLayoutFrame* frame, std::unique_ptr<CFLTrackerImgFrame> copy);
    bool ClearRenderCopy(CFLTrackerLayoutFrame* frame);

    // Grid and photo-frame numbers. Showing or hiding the grid repaints the
    // window at once; false without window.
    bool ShowGrid(bool show) override;
    bool IsGridShown() const override { return shown_.grid; }
    // The pitch in page units: trunc(inches x 2540 + 0.5); a pitch that is
    // not a number or beyond page units is refused. A shown grid is
    // repainted at once.
    bool SetGridPitch(float inches) override;
    bool GetGridPitch(int* out) const override;
    // The labels of every photo frame are repainted at once; false without
    // window.
    bool ShowFrameNumbers(bool show) override;
    bool AreFrameNumbersShown() const override { return shown_.frameNumbers; }

    // Guides of both orientations are shown at first. A change of either
    // flag repaints the guides of the current page at once.
    void ShowGuides(int orientation, bool show) override;
    bool AreHorizontalGuidesShown() const override { return shown_.horizontalGuides; }
    bool AreVerticalGuidesShown() const override { return shown_.verticalGuides; }
    // The window's client area in page units; false without window, maps or
    // a window Dc.
    bool GetVisibleRect(FlRect* out) const override;
    // The visible rectangle within the page {0, 0, width, height}.
    bool GetVisiblePageArea(FlRect* out) const override;
    // The AUTOROTATE preference.
    bool IsAutoRotateEnabled() const override;
    // The unit preference: 0 inch, 1 mm.
    int GetUnitType() const;
    // Shift for 4, Ctrl for 8, Escape for anything else.
    bool IsModifierKeyDown(int which) const;
    // The face of the default font for new text.
    bool GetDefaultFontName(std::string* out) const override;
    // The view window passes it on to the main window.
    void RefreshPhotoPalette() override;
    // The window's text-properties command; false without window.
    bool ShowTextProperties() override;
    // Through the registered RetouchDialogLauncher; false without it,
    // without targets or without command.
    bool RunBrightnessContrastDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) override;
    bool RunCropDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) override;
    bool RunSepiaMonochromeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) override;
    bool RunSoftEdgeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) override;
    bool RunTranslateColorDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) override;

    // Drag feedback, inverted; see FeedbackPainter.
    int DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect, int shapeKind,
                         float newAngle, float previousAngle) override;
    int DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd, const FlPoint& previousStart,
                         const FlPoint& previousEnd, float newAngle, float previousAngle) override;
    int DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end, float newRotation,
                               float previousRotation, float lineAngle, bool aboutOwnCentre,
                               const FlPoint& pivot) override;
    int DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                               float previousRotation, float ownAngle, bool aboutOwnCentre,
                               const FlPoint& pivot) override;
    int DrawCurvedTextFeedback(gfx::Dc* dc, const CFLTrackerTextFrame* newFrame,
                               const CFLTrackerTextFrame* previousFrame) override;

    // Text on the system clipboard, pasted as one default-size text frame
    // at the page origin.
    bool IsTextOnClipboard() const override;
    int PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out) override;

    // The in-place editor of the view window: -20 or false without window,
    // and also without maps for the calls in page units.
    short ShowTextEditor(bool show) override;
    bool IsTextEditorVisible() const override;
    int GetTextEditorText(std::string* out) override;
    int SetTextEditorText(const std::string& text) override;
    int MoveTextEditor(const FlRect& pageRect) override;
    int GetTextEditorRect(FlRect* out) const override;
    void SetTextEditorAutoSize(bool autoSize) override;
    bool GetTextEditorAutoSize() const override;
    int SetTextEditorFont(CFLItemText* item) override;
    int GetDefaultTextFrameSize(FlSize* out) const override;
    int GetDefaultTextFrameViewSize(FlSize* out) const override;
    void GetScrollPosition(FlPoint* out) const override;
    void ScrollBy(const FlPoint& position, const FlPoint* deviceDelta) override;
    bool GetCursorScreenPos(FlPoint* out) const override;
    // The selected items of the current page; 0 (all counts 0) without
    // window, maps or page.
    int CountSelectedItems(SelectionCounts* out) override;

    // Handle metrics in page units, recomputed by the view whenever its maps
    // change: a handle's box, 150 view units on each side (its height is
    // negative, as the view's y runs upwards), and the offset of the rotate
    // handle above its tracker, 500 view units. Both are 0 x 0 until then.
    bool GetHandleSize(FlSize* out) const override;
    bool GetRotateHandleOffset(FlSize* out) const override;
    bool GetHandleViewSize(FlSize* out) const;
    bool GetRotateHandleViewOffset(FlSize* out) const;
    // Takes both metrics from the view-to-page scale and has the current
    // page's trackers place their handles again; 0 without that map.
    int UpdateHandleMetrics();
    // The grid step that snapping uses for a pitch: the pitch, enlarged to a
    // whole multiple of itself when it would come out finer than 250 view
    // units. 250 as long as the adapter has no maps; 0 (no snapping) for a
    // pitch that is not positive.
    int GetGridSnapStep(int pitch) const override;
    // How close, in page units, an edge must come to a guide or grid line to
    // snap to it: 500 view units; 500 page units without maps.
    int GetSnapTolerance() const override;

    // Handle discs; see SelectionOutlinePainter.
    void DrawSizeHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) override;
    void DrawRotateHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) override;

    // The selection outline of a selected tracker, turned with it: of the
    // rectangle-based trackers, and of groups and photo frames. 1; 0 when
    // nothing could be drawn.
    int DrawTrackerOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker);
    int DrawRectOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker, int flag) override;
    int DrawFrameOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker) override;
    // The outline of a selected text frame, following the band of curved
    // text.
    int DrawTextFrameOutline(gfx::Dc* dc, const CFLTrackerTextFrame* frame, int flag) override;
    // A photo frame with its photo, or empty when `photo` is null.
    int DrawPhotoFrame(gfx::Dc* dc, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame) override;
    FlSize DevicePixels(const gfx::Dc& dc, const FlSize& pageSize) const override;

    // Item drawing.
    int DrawFigure(gfx::Dc* dc, CFLItemFigure* item, int figureKind) override;
    int DrawLine(gfx::Dc* dc, CFLItemLine* item) override;
    int DrawGuide(gfx::Dc* dc, CFLItemGuide* item) override;
    int DrawImage(gfx::Dc* dc, CFLItemImage* item) override;
    int DrawShadow(gfx::Dc* dc, CFLItemShadow* item) override;
    int DrawShadowImage(gfx::Dc* dc, CFLItemShadowImage* item) override;

    // Text drawing.
    // The text of a text frame with its shadow, line by line from the top of
    // the frame, or along the arc of a curved frame (DrawCurvedText). On
    // screen a frame too small for its text grows, anchored as the command
    // being recorded for it resized it; output draws the text as the frame
    // holds it and changes nothing. The item's command link is cleared on
    // every way out. 1, also for an empty text; kCmdMissing without tracker,
    // maps or Dc; kCmdDrawingFailed when the style cannot be read or the
    // drawing cannot be set up.
    int DrawText(gfx::Dc* dc, CFLItemText* item) override;
    // The fill and stroke of a curved text's band; the stroke lies just
    // outside the filled band. 1; kCmdMissing without text frame, maps or
    // Dc.
    int DrawCurvedTextFrame(gfx::Dc* dc, CFLItemText* item) override;
    // The item's font in view units: its height through the page-to-view
    // scale, its style bits (no underline on curved text, nor on justified
    // text, whose lines draw their own), the default face when it names
    // none. False, with an empty font, without item or maps.
    bool GetTextFont(gfx::Font* out, CFLItemText* item) const;
    // One line of text drawn from (0, y) in y-down text coordinates, aligned
    // within the rectangle's left and right, a closing line feed left out.
    // Justified lines spread their characters over the whole width under
    // one underline. The size of the line, its width the rectangle's when
    // justified; 0 x 0 when nothing was drawn.
    FlSize DrawTextLine(gfx::Graphics* graphics, const QString& line, const gfx::Font& font, const gfx::Brush& brush,
                        const FlRect& lineRect, int y, int alignment, const TextAttr& style) override;
    // The text along the arc of its frame; the characters that do not fit on
    // the arc are left out. Answers as DrawText; a radius too small to show
    // in view units draws nothing.
    int DrawCurvedText(gfx::Dc* dc, CFLItemText* item, int curve);
    // The outline of a curved frame's band with the Dc's current pen: its
    // outer and inner arcs and the two ends. Nothing without window, maps
    // or the editing aids, nor for a straight frame or a band that folds
    // over itself.
    void DrawCurveGuide(gfx::Dc* dc, const CFLTrackerTextFrame* frame);
    // What the text drawing measures with: Qt's font metrics.
    const gfx::TextMeasurer& GetTextMeasurer() const override;

    // Image use and image paths come from the photo library's records
    // (ItemImageRecords); layout-frame pictures and clipart count no use.
    int ChangeLayoutFrameImageUse(const CFLItemLayoutframe* item, bool add) override;
    int ChangeClipartImageUse(const CFLItemClipart* item, bool add) override;
    int ChangeImageUse(const CFLItemPhoto* item, bool add) override;
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind,
                         bool fullPath) override;

protected:
    bool HasMaps() const { return setup_.HasMaps(); }

    ViewProxySetup setup_;
    int zoom_ = 100;
    int cursorKind_ = -1;
    ViewAidsShown shown_;

private:
    CFLPage* CurrentPage() const;

    CurrentPageSource* pageSource_ = nullptr;
    PageBackgroundPainter background_;
    EditingAidsPainter aids_;
    FigurePainter figures_;
    PicturePainter pictures_;
    TextPainter text_;
    HandleMetrics handles_;
    SelectionOutlinePainter selection_;
    FeedbackPainter feedback_;
    TextEditorForwarder editor_;
    ViewScrolling scrolling_;
    PageRenderer renderer_;
    ScreenComposer composer_;
    ViewAidsSwitch aidsSwitch_;
};
