#pragma once

#include "platform/FlGeometry.h"
#include "view/proxy/ViewProxySetup.h"

class CFLAbstractTracker;
namespace gfx {
class Dc;
}

// The editing aids drawn over the items: the dotted grid and the numbered
// labels of the photo frames. It draws for the adapter that owns it, with
// that adapter's setup; whether an aid is shown is the adapter's to say.
class EditingAidsPainter {
public:
    explicit EditingAidsPainter(const ViewProxySetup& setup) : setup_(setup) {}

    EditingAidsPainter(const EditingAidsPainter&) = delete;
    EditingAidsPainter& operator=(const EditingAidsPainter&) = delete;

    // The grid of the pitch (page units) over the page, never finer than 250
    // view units. 1; kCmdMissing without Dc or maps; nothing for a pitch
    // that is not positive or without the editing aids.
    int DrawGrid(gfx::Dc* dc, int pitch) const;
    // The label square in page units, 500 view units wide, about a point;
    // false without maps.
    bool GetFrameNumberArea(FlPoint centre, FlRect* out) const;
    // The label square of a photo frame's number, centred on the frame's
    // turned top-left corner, in view units; false without window or maps.
    bool GetFrameNumberRect(const CFLAbstractTracker* tracker, FlRect* out) const;
    // The number in white on a half-transparent blue disc. 1; kCmdMissing
    // without window, maps, Dc or label; kCmdDrawingFailed when the disc
    // cannot be drawn.
    int DrawFrameNumber(gfx::Dc* dc, const CFLAbstractTracker* tracker, int number) const;

private:
    const ViewProxySetup& setup_;
};
