#pragma once

#include "platform/FlGeometry.h"

class CFLAbstractTracker;

// Brings a tracker from a page of one size onto a page of another: its
// geometry is scaled from the `from` page rectangle into the `to` one. A
// line maps its ends and angle, a guide its position, any other tracker its
// rectangle and angle; a group takes its members along and a layout frame
// its photo windows. False when any part cannot be mapped; what was mapped
// before stays mapped.
bool MapTrackerBetweenPages(CFLAbstractTracker* tracker, const FlRect& from, const FlRect& to);
