#pragma once

#include "platform/FlGeometry.h"

class CFLAbstractTracker;
class CFLJobController;

// What the arrange commands measure their targets and the page by.

// The tracker's extent: its bounding rectangle with shadow when `useOutline`,
// else its unrotated rectangle; false when it cannot be read.
bool ReadExtent(CFLAbstractTracker* tracker, bool useOutline, FlRect* out);

// The current page's size from the job controller; false without controller
// or page, or when a side is 0.
bool ReadPageSize(const CFLJobController* controller, FlSize* out);
