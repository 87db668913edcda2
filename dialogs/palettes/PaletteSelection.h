#pragma once

#include "model/trackers/SelectionCounts.h"

class CFLJobController;

// The selected items of the controller's current page by kind, counted as
// the view counts them for its menus; all zero without job.
SelectionCounts CountPaletteSelection(const CFLJobController& controller);
