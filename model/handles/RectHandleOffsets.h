#pragma once

#include "platform/FlGeometry.h"

// Where each handle of a rectangle tracker sits before the tracker's turn, as
// an offset from the rectangle's centre (GetRectCenter): the corners and the
// middles of the sides, and the rotate handle `rotateDistance` above the top
// edge. False, `offset` untouched, for a kind that has no place on a
// rectangle.
bool GetRectHandleOffset(int kind, const FlRect& rect, int rotateDistance, FlPoint* offset);
