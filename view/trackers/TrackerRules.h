#pragma once

#include "platform/FlGeometry.h"

class CFLAbstractHandle;
class CFLAbstractViewProxy;

// Placement rules shared by the trackers that turn: where their handles go
// and how large the view wants the handles and how far the rotate handle.

// The rotate handle's distance above a tracker: the vertical part of the view
// adapter's rotate-handle offset, 500 without view adapter (null).
int RotateHandleDistanceOrDefault(const CFLAbstractViewProxy* view);
// A handle's width on the page: the first part of the view adapter's handle
// size, 200 without view adapter (null).
int HandleWidthOrDefault(const CFLAbstractViewProxy* view);

// Puts the handle's 200 x 200 box about `centre` + `offset`, the offset
// turned by `degrees` first. Clamped into page units, so that the rectangle
// of a damaged file cannot overflow.
void PlaceHandle(CFLAbstractHandle* handle, FlPoint centre, FlPoint offset, float degrees);

