#pragma once

#include "platform/FlGeometry.h"

class CFLAbstractHandle;

// Placement rules shared by the trackers that turn a rectangle: where their
// handles go, how far the view wants the rotate handle, and where a turn about
// a pivot puts the rectangle.

// The rotate handle's distance above a tracker: the vertical part of the view
// adapter's rotate-handle offset, 500 without view adapter.
int RotateHandleDistanceOrDefault();
// A handle's width on the page: the first part of the view adapter's handle
// size, 200 without view adapter.
int HandleWidthOrDefault();

// Puts the handle's 200 x 200 box about `centre` + `offset`, the offset
// turned by `degrees` first. Clamped into page units, so that the rectangle
// of a damaged file cannot overflow.
void PlaceHandle(CFLAbstractHandle* handle, FlPoint centre, FlPoint offset, float degrees);

// The rectangle of the same size whose centre is `rect`'s centre turned by
// `degrees` about (px, py); real results truncated and clamped into page
// units.
FlRect RectTurnedAbout(const FlRect& rect, float degrees, int px, int py);
