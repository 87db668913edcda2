#pragma once

#include "model/CFLAbstractViewProxy.h"
#include "platform/FlGeometry.h"
#include "view/ViewProxySetup.h"

#include <string>
#include <vector>

class CFLItemPhoto;
class CFLTrackerPhotoFrame;
class CFLTrackerTextFrame;

// The adapter between the page view window and the document model: the
// controller, the commands, the modes and the trackers reach the window and
// draw through it. It owns nothing of the model.
//
// This is the part the job controller and the trackers rely on: the setup the
// view builds it from, the view window, repaint requests, the zoom reset, the
// grid and frame-number settings, the handle metrics and the snapping
// distances. Drawing, the coordinate conversions and the text-editor,
// clipboard and cursor services come with the view adapter itself.
class CFLViewProxy : public CFLAbstractViewProxy {
public:
    explicit CFLViewProxy(const ViewProxySetup& setup);
    ~CFLViewProxy() override;

    CFLViewProxy(const CFLViewProxy&) = delete;
    CFLViewProxy& operator=(const CFLViewProxy&) = delete;

    // The adapter the trackers draw through; null for any other adapter,
    // which cannot draw them.
    static CFLViewProxy* Of(CFLAbstractViewProxy* view);

    // Until the adapter paints, a repaint request has nothing to paint on and
    // is dropped.
    void RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas) override;
    void RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points) override;
    // The view's ResetZoom; false without a view window.
    bool ResetZoom() override;
    // The zoom value is kept; the view window repaints once the adapter
    // paints.
    bool SetZoom(int zoom) override;
    int GetZoom() const { return zoom_; }
    // The kind is kept; cursors are applied with the view's cursor table.
    bool SetCursorKind(int hitCode, bool apply) override;
    int GetCursorKind() const { return cursorKind_; }
    // Painting comes with the page drawing; until then nothing is painted.
    bool DrawPage(CFLPage* page, gfx::Dc* dc) override;

    // Grid and photo-frame numbers.
    bool ShowGrid(bool show) override;
    bool IsGridShown() const override { return gridShown_; }
    // The pitch in page units: trunc(inches x 2540 + 0.5); a pitch that is
    // not a number or beyond page units is refused.
    bool SetGridPitch(float inches) override;
    bool GetGridPitch(int* out) const override;
    bool ShowFrameNumbers(bool show) override;
    bool AreFrameNumbersShown() const override { return frameNumbersShown_; }

    // Guides of both orientations are shown at first. A change of either
    // flag repaints the guides of the current page at once.
    void ShowGuides(int orientation, bool show) override;
    bool AreHorizontalGuidesShown() const override { return horizontalGuidesShown_; }
    bool AreVerticalGuidesShown() const override { return verticalGuidesShown_; }
    // The window's client area in page units, which needs the view's maps;
    // until the adapter has them it cannot tell.
    bool GetVisibleRect(FlRect* out) const override;
    // The visible rectangle within the page {0, 0, width, height}.
    bool GetVisiblePageArea(FlRect* out) const override;
    // The AUTOROTATE preference.
    bool IsAutoRotateEnabled() const override;
    // The face of the default font for new text.
    bool GetDefaultFontName(std::string* out) const override;
    // The view window passes it on to the main window.
    void RefreshPhotoPalette() override;

    // The feedback is drawn with the selection feedback; until then nothing
    // is drawn and the answer is 1.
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

    // The system clipboard comes with the clipboard text services; until
    // then it holds no text to paste.
    bool IsTextOnClipboard() const override;
    int PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out) override;

    // Handle metrics in page units, recomputed by the view whenever its maps
    // change: a handle's box, 150 view units on each side (its height is
    // negative, as the view's y runs upwards), and the offset of the rotate
    // handle above its tracker, 500 view units. Both are 0 x 0 until then.
    bool GetHandleSize(FlSize* out) const override;
    bool GetRotateHandleOffset(FlSize* out) const override;
    // The grid step that snapping uses for a pitch: the pitch, enlarged to a
    // whole multiple of itself when it would come out finer than 250 view
    // units. 250 as long as the adapter has no maps.
    int GetGridSnapStep(int pitch) const override;
    // How close, in page units, an edge must come to a guide or grid line to
    // snap to it: 500 view units.
    int GetSnapTolerance() const override;

    // The handles are drawn with the selection feedback; until then these
    // draw nothing.
    void DrawSizeHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) override;
    void DrawRotateHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) override;

    // The selection outline of a selected tracker: of the rectangle-based
    // trackers, and of groups and photo frames. Drawn with the selection
    // feedback; until then these draw nothing and answer 1.
    virtual int DrawRectOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker, int flag);
    virtual int DrawFrameOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker);
    // The outline of a selected text frame, following the band of curved
    // text. Drawn with the selection feedback; until then nothing is drawn
    // and the answer is 1.
    virtual int DrawTextFrameOutline(gfx::Dc* dc, const CFLTrackerTextFrame* frame, int flag);
    // A photo frame with its photo, or empty when `photo` is null. Drawn
    // with the items; until then nothing is drawn and the answer is 1.
    virtual int DrawPhotoFrame(gfx::Dc* dc, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame);

    // Image use and image paths come from the photo database's records. Until
    // the photo library brings that database there is no record to find, so
    // every image id answers as one without record: -20, nothing changed.
    int ChangeLayoutFrameImageUse(const CFLItemLayoutframe* item, bool add) override;
    int ChangeClipartImageUse(const CFLItemClipart* item, bool add) override;
    int ChangeImageUse(const CFLItemPhoto* item, bool add) override;
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind,
                         bool fullPath) override;

protected:
    ViewProxySetup setup_;
    int zoom_ = 100;
    int cursorKind_ = -1;
    bool gridShown_ = false;
    int gridPitch_ = 500;
    bool frameNumbersShown_ = false;
    bool horizontalGuidesShown_ = true;
    bool verticalGuidesShown_ = true;
    FlSize handleSize_;
    FlSize rotateHandleOffset_;
};
