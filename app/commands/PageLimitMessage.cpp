#include "app/commands/PageLimitMessage.h"

#include "common/UserMessages.h"
#include "model/CmdResult.h"

void ShowPageLimitMessage()
{
    UserMessages::ShowWarning(20077, "The page already holds as many items of this kind as it may.");
}

void ShowPlainPageLimitMessage() { UserMessages::ShowPlain(20077); }

bool IsInsertLimitResult(int result)
{
    return result <= kCmdPhotoLimit && result >= kCmdHorizontalGuideLimit && result != -9;
}
