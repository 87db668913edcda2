/*
 * Passes a retouch request to the registered launcher; the command is only checked for being
 * there, not handed on.
 */
#include "view/imaging/RetouchDialogLauncher.h"

bool RetouchDialogLauncher::Launch(Dialog dialog, const std::vector<CFLAbstractTracker*>& targets,
                                   const CFLCmdRetouch* command)
{
    RetouchDialogLauncher* launcher = Get();
    if (!launcher || targets.empty() || !command)
        return false;
    return launcher->RunDialog(dialog, targets);
}
