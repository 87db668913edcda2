#pragma once

#include "model/commands/RedrawArea.h"
#include "platform/FlGeometry.h"

#include <string>
#include <vector>

class CFLAbstractHandle;
class CFLAbstractTracker;
class CFLItemClipart;
class CFLItemLayoutframe;
class CFLItemPhoto;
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

    virtual bool IsGridShown() const = 0;
    // The grid pitch in page units.
    virtual bool GetGridPitch(int* out) const = 0;
    virtual bool AreFrameNumbersShown() const = 0;
    // Guides are shown or hidden per orientation: 1 vertical, 2 horizontal.
    // A change repaints the guides of the current page at once.
    virtual void ShowGuides(int orientation, bool show) = 0;
    virtual bool AreHorizontalGuidesShown() const = 0;
    virtual bool AreVerticalGuidesShown() const = 0;
    // What the view window shows, in page units; false while it cannot
    // tell.
    virtual bool GetVisibleRect(FlRect* out) const = 0;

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
