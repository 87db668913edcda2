/*
 * Fetches the selected items or the current page's items from the job controller and hands them to
 * the free counting functions. `out` may be null; otherwise it is cleared before the early
 * returns, so a failed fetch reads as zero counts.
 */
#include "app/view/PageItemCounter.h"

#include "app/view/TypedText.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/TrackerCounts.h"

int PageItemCounter::CountSelected(const CFLJobController* controller, SelectionCounts* out)
{
    if (out)
        *out = {};
    ItemArray selected;
    if (!controller || controller->GetSelectedItems(&selected) != kCmdOk)
        return 0;
    return ::CountSelectedItems(&selected, out);
}

void PageItemCounter::CountPage(CFLJobController* controller, PageCounts* out)
{
    if (out)
        *out = {};
    if (!controller)
        return;
    TypedText::Commit(controller);
    ItemArray* items = nullptr;
    if (controller->GetCurrentItemArray(&items) == kCmdOk)
        ::CountPageItems(items, out);
}
