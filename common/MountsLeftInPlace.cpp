/*
 * Turns the list of mount points a delete passed over into one warning, with the folders filling
 * the %1 of the text; an empty list shows nothing.
 */
#include "common/MountsLeftInPlace.h"

#include "common/StringIds.h"
#include "common/UserMessages.h"

void MountsLeftInPlace::Tell(const std::vector<std::string>& mountPoints)
{
    if (mountPoints.empty())
        return;
    UserMessages::ShowWarningNaming(kStringMountsLeftInPlace,
                                    "Another file system is mounted in the folder that was removed. These folders "
                                    "were left in place with everything on them:\n%1",
                                    mountPoints);
}
