#pragma once

#include "platform/FlGeometry.h"

namespace gfx {
class Dc;
}

// A solid rectangle of the colour: right - left wide, bottom - top high. The
// Dc's brush is left as it was.
void FillRectColor(gfx::Dc* dc, int left, int top, int right, int bottom, FlColorRef color);
// A one-pixel outline just inside the rectangle, in four strips.
void FrameRectColor(gfx::Dc* dc, int left, int top, int right, int bottom, FlColorRef color);
