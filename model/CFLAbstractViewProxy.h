#pragma once

#include "model/commands/RedrawArea.h"
#include "platform/FlGeometry.h"

#include <vector>

class CFLAbstractHandle;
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
};
