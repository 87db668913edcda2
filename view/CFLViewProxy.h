#pragma once

#include "common/FlGeometry.h"
#include "model/commands/RedrawArea.h"
#include "view/ViewProxySetup.h"

#include <vector>

class CFLAbstractHandle;
namespace gfx {
class Dc;
}

// The adapter between the page view window and the document model: the
// controller, the commands, the modes and the trackers reach the window and
// draw through it. It owns nothing of the model.
//
// This is the part the job controller and the trackers rely on: the setup the
// view builds it from, the view window, repaint requests, the zoom reset, the
// grid and frame-number settings, the handle metrics and the snapping
// distances. Drawing, the coordinate conversions and the text-editor,
// clipboard and cursor services come with the view adapter itself.
class CFLViewProxy {
public:
    explicit CFLViewProxy(const ViewProxySetup& setup);
    virtual ~CFLViewProxy();

    CFLViewProxy(const CFLViewProxy&) = delete;
    CFLViewProxy& operator=(const CFLViewProxy&) = delete;

    // Repaints the areas (page units) at once, on `dc` or, when NULL, on the
    // view window.
    virtual void RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas);
    // Repaints the polygon (page points) at once; what was pending before is
    // replaced by it.
    virtual void RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points);
    // The view's ResetZoom; false without a view window.
    bool ResetZoom();

    // Grid and photo-frame numbers.
    bool ShowGrid(bool show);
    bool IsGridShown() const { return gridShown_; }
    // The pitch in page units: trunc(inches x 2540 + 0.5).
    bool SetGridPitch(float inches);
    bool GetGridPitch(int* out) const;
    bool ShowFrameNumbers(bool show);
    bool AreFrameNumbersShown() const { return frameNumbersShown_; }

    // Handle metrics in page units, recomputed by the view whenever its maps
    // change: a handle's box, 150 view units on each side (its height is
    // negative, as the view's y runs upwards), and the offset of the rotate
    // handle above its tracker, 500 view units. Both are 0 x 0 until then.
    virtual bool GetHandleSize(FlSize* out) const;
    virtual bool GetRotateHandleOffset(FlSize* out) const;
    // The grid step that snapping uses for a pitch: the pitch, enlarged to a
    // whole multiple of itself when it would come out finer than 250 view
    // units. 250 as long as the adapter has no maps.
    virtual int GetGridSnapStep(int pitch) const;
    // How close, in page units, an edge must come to a guide or grid line to
    // snap to it: 500 view units.
    virtual int GetSnapTolerance() const;

    // Handle drawing: a disc in the handle's colours, the rotate handle also
    // with its line to the tracker. Nothing is drawn while the adapter has no
    // drawing surface.
    virtual void DrawSizeHandle(gfx::Dc* dc, const CFLAbstractHandle* handle);
    virtual void DrawRotateHandle(gfx::Dc* dc, const CFLAbstractHandle* handle);

protected:
    ViewProxySetup setup_;
    bool gridShown_ = false;
    int gridPitch_ = 500;
    bool frameNumbersShown_ = false;
    FlSize handleSize_;
    FlSize rotateHandleOffset_;
};
