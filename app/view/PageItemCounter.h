#pragma once

#include "model/trackers/PageCounts.h"
#include "model/trackers/SelectionCounts.h"

class CFLJobController;

// The counts of the current page's items that the panes read, through the
// controller of the open job (null without job).
class PageItemCounter {
public:
    // The selected items by kind (all zero without job); the bit set of
    // linked (1) and layout-associated (2) items, 0 without job.
    static int CountSelected(const CFLJobController* controller, SelectionCounts* out);
    // The items of the current page by kind, all zero without job. Commits
    // the text being typed first, so that it is counted.
    static void CountPage(CFLJobController* controller, PageCounts* out);
};
