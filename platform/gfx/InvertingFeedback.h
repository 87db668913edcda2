#pragma once

#include "platform/gfx/Dc.h"
#include "platform/gfx/DcTools.h"

namespace gfx {

// Outline feedback that follows the mouse: while it lives, the Dc draws with
// a one-pixel dotted pen that inverts every pixel it covers and a hollow
// brush, so the same outline drawn twice leaves the pixels as they were.
// Whatever pen and raster operation the caller had selected come back when it
// goes. Shapes are drawn with the Dc's own primitives and mapping.
class InvertingFeedback {
public:
    explicit InvertingFeedback(Dc& dc);
    ~InvertingFeedback();
    InvertingFeedback(const InvertingFeedback&) = delete;
    InvertingFeedback& operator=(const InvertingFeedback&) = delete;

private:
    Dc& dc_;
    DcPen oldPen_;
    DcBrush oldBrush_;
    RasterOp oldRop_;
    BackgroundMode oldBkMode_;
};

}  // namespace gfx
