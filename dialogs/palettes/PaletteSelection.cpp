#include "dialogs/palettes/PaletteSelection.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/TrackerCounts.h"

SelectionCounts CountPaletteSelection()
{
    SelectionCounts counts;
    const CFLJobController* controller = CFLJobController::GetExistingInstance();
    ItemArray selected;
    if (controller && controller->GetSelectedItems(&selected) == kCmdOk)
        CountSelectedItems(&selected, &counts);
    return counts;
}
