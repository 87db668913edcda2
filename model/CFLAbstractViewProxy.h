#pragma once

#include "model/commands/RedrawArea.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <string>
#include <vector>

class CFLAbstractHandle;
class CFLAbstractTracker;
class CFLCmdRetouch;
class CFLItemClipart;
class CFLItemFigure;
class CFLItemGuide;
class CFLItemImage;
class CFLItemLayoutframe;
class CFLItemLine;
class CFLItemPhoto;
class CFLItemShadow;
class CFLItemShadowImage;
class CFLItemText;
class CFLPage;
class CurrentPageSource;
struct SelectionCounts;
namespace gfx {
class Dc;
}

// What the model asks of the view adapter: the job controller, the trackers
// and the handles reach the page view window only through these calls. The
// view adapter (CFLViewProxy) implements them and the view hands it to the
// controller; the model never sees the view itself.
class CFLAbstractViewProxy {
public:
    virtual ~CFLAbstractViewProxy() = default;

    // Repaints the areas (page units) at once, on `dc` or, when NULL, on the
    // view window.
    virtual void RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas) = 0;
    // Repaints the polygon (page points) at once; what was pending before is
    // replaced by it.
    virtual void RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points) = 0;
    // Back to 100 % zoom; false without a view window.
    virtual bool ResetZoom() = 0;

    // Stores the zoom value and repaints the view window; false without one.
    virtual bool SetZoom(int zoom) = 0;
    // Stores the cursor kind of a hit code; with `apply` the cursor changes
    // now.
    virtual bool SetCursorKind(int hitCode, bool apply) = 0;
    // Paints the page on `dc` or, when NULL, on the view window; false when
    // nothing could be painted.
    virtual bool DrawPage(CFLPage* page, gfx::Dc* dc) = 0;
    // The job controller that takes the adapter hands over where the current
    // page is found, and null when it lets the adapter go; an adapter that
    // repaints nothing on its own ignores it.
    virtual void SetPageSource(CurrentPageSource*) {}

    // The items draw themselves through these, on `dc` or, when NULL, on the
    // view window: 1 when done (also when there was nothing to draw), -20
    // without window, maps, item, tracker or Dc, -48 when drawing fails or an
    // attribute cannot be read. `figureKind` is 1 rectangle, 2 rounded
    // rectangle, 3 oval. A shadow item draws nothing: its picture is the
    // shadow image's.
    virtual int DrawFigure(gfx::Dc* dc, CFLItemFigure* item, int figureKind) = 0;
    virtual int DrawLine(gfx::Dc* dc, CFLItemLine* item) = 0;
    virtual int DrawGuide(gfx::Dc* dc, CFLItemGuide* item) = 0;
    virtual int DrawImage(gfx::Dc* dc, CFLItemImage* item) = 0;
    virtual int DrawShadow(gfx::Dc* dc, CFLItemShadow* item) = 0;
    virtual int DrawShadowImage(gfx::Dc* dc, CFLItemShadowImage* item) = 0;
    // The text of a text frame, straight or along its curve; on screen a
    // frame too small for its text grows.
    virtual int DrawText(gfx::Dc* dc, CFLItemText* item) = 0;
    // The fill and stroke of a curved text's band, behind its text.
    virtual int DrawCurvedTextFrame(gfx::Dc* dc, CFLItemText* item) = 0;

    // The grid is shown or hidden at once; false without a view window.
    virtual bool ShowGrid(bool show) = 0;
    virtual bool IsGridShown() const = 0;
    // The pitch in page units becomes trunc(inches x 2540 + 0.5); false for a
    // pitch page units cannot hold.
    virtual bool SetGridPitch(float inches) = 0;
    // The grid pitch in page units.
    virtual bool GetGridPitch(int* out) const = 0;
    // The photo-frame numbers are shown or hidden at once; false without a
    // view window.
    virtual bool ShowFrameNumbers(bool show) = 0;
    virtual bool AreFrameNumbersShown() const = 0;
    // Guides are shown or hidden per orientation: 1 vertical, 2 horizontal.
    // A change repaints the guides of the current page at once.
    virtual void ShowGuides(int orientation, bool show) = 0;
    virtual bool AreHorizontalGuidesShown() const = 0;
    virtual bool AreVerticalGuidesShown() const = 0;
    // What the view window shows, in page units; false while it cannot
    // tell.
    virtual bool GetVisibleRect(FlRect* out) const = 0;
    // The part of the page the view window shows; false while it cannot tell
    // or when it shows none of the page.
    virtual bool GetVisiblePageArea(FlRect* out) const = 0;
    // Whether pictures are turned upright by their Exif orientation (the
    // user's preference).
    virtual bool IsAutoRotateEnabled() const = 0;
    // The face name of the font new text takes; false when there is none.
    virtual bool GetDefaultFontName(std::string* out) const = 0;
    // The work palette marks again which of its photos the job uses.
    virtual void RefreshPhotoPalette() = 0;
    // Opens the text property palette, as the view's Text command does; false
    // when the view cannot show it.
    virtual bool ShowTextProperties() = 0;
    // The retouch dialogs: each changes the targets' values while it is open
    // and answers whether the user applied the change (cancelled, it leaves
    // them as they were).
    virtual bool RunBrightnessContrastDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) = 0;
    virtual bool RunCropDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) = 0;
    virtual bool RunSepiaMonochromeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) = 0;
    virtual bool RunSoftEdgeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) = 0;
    virtual bool RunTranslateColorDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch* command) = 0;

    // Drag feedback, drawn inverted on `dc` or, when NULL, on the view
    // window: each call draws the new outline and the previous one again, so
    // that the previous one disappears. An all-zero outline stands for none.
    // Angles and rotations are degrees, shapes item kinds.
    virtual int DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect, int shapeKind,
                                 float newAngle, float previousAngle) = 0;
    virtual int DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd,
                                 const FlPoint& previousStart, const FlPoint& previousEnd, float newAngle,
                                 float previousAngle) = 0;
    // The line or shape turned by each rotation about its own centre, or
    // about `pivot`.
    virtual int DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end, float newRotation,
                                       float previousRotation, float lineAngle, bool aboutOwnCentre,
                                       const FlPoint& pivot) = 0;
    virtual int DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                                       float previousRotation, float ownAngle, bool aboutOwnCentre,
                                       const FlPoint& pivot) = 0;

    // Text on the system clipboard, which a paste turns into text frames
    // when the editor's own clipboard is empty.
    virtual bool IsTextOnClipboard() const = 0;
    // New text frames for the clipboard text, handed to the caller; 1 when
    // there are any.
    virtual int PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out) = 0;

    // The view window's in-place text editor; its state (visibility, text,
    // rectangle, auto-size flag) lives in the view. Without view window the
    // int answers are -20 and the bool answers false; the calls in page
    // units also need the view's maps.
    // Shows or hides the editor and answers the previous visibility (1 or
    // 0); on show the view refuses when the page already holds as many text
    // frames as it may.
    virtual short ShowTextEditor(bool show) = 0;
    virtual bool IsTextEditorVisible() const = 0;
    // A copy of the typed text (UTF-8, lines ending in LF): 1 when the user
    // changed it, -29 unchanged, -16 out of memory.
    virtual int GetTextEditorText(std::string* out) = 0;
    // Puts the text in (empty for none) and marks it unchanged.
    virtual int SetTextEditorText(const std::string& text) = 0;
    // Places the editor over the page rectangle, grown from its top left to
    // at least the default text frame size; 1.
    virtual int MoveTextEditor(const FlRect& pageRect) = 0;
    // Where the editor is, in page units; 1.
    virtual int GetTextEditorRect(FlRect* out) const = 0;
    // Whether the text being edited makes a frame that grows with its text.
    virtual void SetTextEditorAutoSize(bool autoSize) = 0;
    virtual bool GetTextEditorAutoSize() const = 0;
    // The editor shows its text in the item's font at the view's zoom, as
    // the page will draw it; -20 where there is no editor to set.
    virtual int SetTextEditorFont(CFLItemText*) { return -20; }

    // The size of a text frame made from clipboard text and the smallest
    // in-place editor: 1000 x 1500 page units; 1.
    virtual int GetDefaultTextFrameSize(FlSize* out) const = 0;
    // The same in view units (its height negative, as the view's y runs
    // upwards); 0 without the page-to-view map.
    virtual int GetDefaultTextFrameViewSize(FlSize* out) const = 0;

    // The view's scroll position in view units; (0, 0) without window.
    virtual void GetScrollPosition(FlPoint* out) const = 0;
    // Scrolls to `position` (view units) moved by `deviceDelta` (device
    // pixels; null for none); nothing without window.
    virtual void ScrollBy(const FlPoint& position, const FlPoint* deviceDelta) = 0;
    // The mouse pointer's position on the screen in pixels; false without
    // window.
    virtual bool GetCursorScreenPos(FlPoint* out) const = 0;

    // Counts the selected items of the current page by kind into `out` (may
    // be null); the answer has bit 1 when one of them is linked, bit 2 when
    // one belongs to a layout frame. 0 without window or maps.
    virtual int CountSelectedItems(SelectionCounts* out) = 0;

    // Shows the cursor of the stored cursor kind; false for a kind that
    // keeps the cursor as it is.
    virtual bool ApplyCursor() = 0;

    // A handle's box in page units (its height negative, as the view's y runs
    // upwards) and the offset of the rotate handle above its tracker.
    virtual bool GetHandleSize(FlSize* out) const = 0;
    virtual bool GetRotateHandleOffset(FlSize* out) const = 0;
    // The grid step that snapping uses for a pitch.
    virtual int GetGridSnapStep(int pitch) const = 0;
    // How close, in page units, an edge must come to a guide or grid line to
    // snap to it.
    virtual int GetSnapTolerance() const = 0;

    virtual void DrawSizeHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) = 0;
    virtual void DrawRotateHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) = 0;

    // Counting the uses of an image: a photo counts one use of its record in
    // the photo database (`add` true adds one, false takes one away while
    // there is any); 1, or -20 without item or record. Layout-frame pictures
    // and clipart are not counted: -20, changing nothing.
    virtual int ChangeLayoutFrameImageUse(const CFLItemLayoutframe* item, bool add) = 0;
    virtual int ChangeClipartImageUse(const CFLItemClipart* item, bool add) = 0;
    virtual int ChangeImageUse(const CFLItemPhoto* item, bool add) = 0;
    // The file of the tracker's photo from the photo database: path kind 0
    // the source picture, 1 its thumbnail, 2 its edit thumbnail; the whole
    // path when `fullPath`, else the file name. 1; -20 without image item or
    // record, -44 for another kind, -18 when the paths cannot be resolved.
    virtual int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind,
                                 bool fullPath) = 0;
};
