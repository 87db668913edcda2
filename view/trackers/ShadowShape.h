#pragma once

#include "platform/FlGeometry.h"

// The pixel size a tracker's shape is drawn at to make its soft shadow: the
// rectangle's size fitted into 600 x 600, at least one pixel on each side, so
// that a slender shape still casts a shadow. False for a rectangle without
// width or height.
bool FitShadowShape(const FlRect& rect, FlSize* out);
