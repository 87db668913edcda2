#pragma once

#include "model/CmdResult.h"
#include "platform/FlGeometry.h"

class CFLJobController;

// Page geometry the drawing modes share; page units.

// Whether the point lies on the current page, edges included; false when
// the page size cannot be had.
bool IsPointOnPage(const CFLJobController& controller, int x, int y);
// The rectangle two drag points span, left <= right and top <= bottom.
FlRect SpannedRect(const CFLPoint& a, const CFLPoint& b);
