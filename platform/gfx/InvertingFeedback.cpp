#include "platform/gfx/InvertingFeedback.h"

namespace gfx {

// The gaps of the dotted pen must stay untouched, or a second pass would not
// restore them: hence the transparent background.
InvertingFeedback::InvertingFeedback(Dc& dc)
    : dc_(dc),
      oldPen_(dc.SelectPen(DcPen{DcPen::Style::Dot, 0, 0})),
      oldBrush_(dc.SelectBrush(DcBrush::Hollow())),
      oldRop_(dc.SetRop2(RasterOp::Not)),
      oldBkMode_(dc.SetBkMode(BackgroundMode::Transparent))
{
}

InvertingFeedback::~InvertingFeedback()
{
    dc_.SelectPen(oldPen_);
    dc_.SelectBrush(oldBrush_);
    dc_.SetRop2(oldRop_);
    dc_.SetBkMode(oldBkMode_);
}

}  // namespace gfx
