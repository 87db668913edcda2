/*
 * Shows the page-limit text as a warning or plainly, and tells which insertion results call for
 * it.
 */
#include "app/commands/PageLimitMessage.h"

#include "app/AppStringIds.h"
#include "common/UserMessages.h"
#include "model/CmdResult.h"

void ShowPageLimitMessage()
{
    UserMessages::ShowWarning(kStringPageLimit, "The page already holds as many items of this kind as it may.");
}

void ShowPlainPageLimitMessage() { UserMessages::ShowPlain(kStringPageLimit); }

// Tests one range with a gap: -10 passes, -9 does not.
bool IsInsertLimitResult(int result)
{
    return result <= kCmdPhotoLimit && result >= kCmdHorizontalGuideLimit && result != -9;
}
