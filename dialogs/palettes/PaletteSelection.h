#pragma once

#include "model/trackers/SelectionCounts.h"

// The selected items of the current page by kind, counted as the view counts
// them for its menus; all zero without job.
SelectionCounts CountPaletteSelection();
