/*
 * Fetches the controller's selected items and tallies them by kind.
 */
#include "dialogs/palettes/PaletteSelection.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/TrackerCounts.h"

SelectionCounts CountPaletteSelection(const CFLJobController& controller)
{
    SelectionCounts counts;
    ItemArray selected;
    // With any result but kCmdOk the counts stay as constructed.
    if (controller.GetSelectedItems(&selected) == kCmdOk)
        CountSelectedItems(&selected, &counts);
    return counts;
}
