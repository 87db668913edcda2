/*
 * Hands the warning's number and text to UserMessages.
 */
#include "app/PageLimitMessage.h"

#include "common/UserMessages.h"

void ShowPageLimitMessage()
{
    UserMessages::ShowWarning(20077, "The page already holds as many items of this kind as it may.");
}
