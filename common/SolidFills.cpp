/*
 * Paints solid rectangles and outlines by selecting a brush, filling with PatBlt and selecting the
 * old brush again.
 */
#include "common/SolidFills.h"

#include "platform/gfx/Dc.h"

void FillRectColor(gfx::Dc* dc, int left, int top, int right, int bottom, FlColorRef color)
{
    if (!dc)
        return;
    const gfx::DcBrush old = dc->SelectBrush(gfx::DcBrush::Solid(color));
    dc->PatBlt(left, top, right - left, bottom - top);
    dc->SelectBrush(old);
}

void FrameRectColor(gfx::Dc* dc, int left, int top, int right, int bottom, FlColorRef color)
{
    if (!dc)
        return;
    const gfx::DcBrush old = dc->SelectBrush(gfx::DcBrush::Solid(color));
    dc->PatBlt(left, top, 1, bottom - top);
    dc->PatBlt(left, top, right - left, 1);
    dc->PatBlt(left, bottom - 1, right - left, 1);
    // right and bottom are exclusive: with right 20 this strip covers column 19. The strips share
    // their corner pixels.
    dc->PatBlt(right - 1, top, 1, bottom - top);
    dc->SelectBrush(old);
}
