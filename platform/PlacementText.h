#pragma once

#include "platform/FlGeometry.h"

#include <string>

namespace platform {

// The text form of a stored window rectangle ("Position": "left,top,right,
// bottom" in screen pixels), shared by the editor and the viewer library so
// that both read what the other wrote.

// True with *rect set when the text holds at least four comma-separated
// numbers; each is kept in 16 bits (0..65535), as saved placements never hold
// negative numbers. Fewer numbers leave *rect alone.
bool ParsePlacementPosition(const std::string& text, FlRect* rect);

// A negative left or top is written as 0 with right or bottom moved by the same
// amount, so the window keeps its size and comes back onto the screen.
std::string FormatPlacementPosition(int left, int top, int right, int bottom);

}  // namespace platform
