#pragma once

#include "view/proxy/ViewProxySetup.h"

class CFLAbstractHandle;
class CFLAbstractTracker;
class CFLTrackerTextFrame;
class HandleMetrics;
class TextPainter;
namespace gfx {
class Dc;
}

// What a selected tracker shows around itself on screen: its outline, turned
// with it, in the tracker's outline colour (the primary one for the primary
// tracker), and its handle discs, which keep their size on screen at every
// zoom. Nothing is drawn without window, maps or the editing aids. A null Dc
// is the window's own.
class SelectionOutlinePainter {
public:
    // The curve of a text frame is outlined as the text drawing guides it;
    // the rotate handle's line is as long as the metrics place it away.
    SelectionOutlinePainter(const ViewProxySetup& setup, const TextPainter& text, const HandleMetrics& metrics)
        : setup_(setup), text_(text), metrics_(metrics)
    {
    }

    SelectionOutlinePainter(const SelectionOutlinePainter&) = delete;
    SelectionOutlinePainter& operator=(const SelectionOutlinePainter&) = delete;

    // The tracker's rectangle turned by its angle about its centre. 1; 0
    // when nothing could be drawn.
    int DrawTrackerOutline(gfx::Dc* dc, const CFLAbstractTracker* tracker) const;
    // A straight frame as any tracker; a curved one along the band its text
    // runs in: both arcs and the two ends joining them. 1; 0 when nothing
    // could be drawn, also for a band that cannot be computed.
    int DrawTextFrameOutline(gfx::Dc* dc, const CFLTrackerTextFrame* frame) const;
    // The handle's disc, 150 view units wide, in its colours for a normal or
    // the primary tracker.
    void DrawSizeHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) const;
    // The disc and, with the Dc's current pen, the line from it to the
    // middle of its tracker's top side at the tracker's angle.
    void DrawRotateHandle(gfx::Dc* dc, const CFLAbstractHandle* handle) const;

private:
    bool CanDraw() const;
    void DrawHandle(gfx::Dc* dc, const CFLAbstractHandle* handle, bool withConnector) const;

    const ViewProxySetup& setup_;
    const TextPainter& text_;
    const HandleMetrics& metrics_;
};
