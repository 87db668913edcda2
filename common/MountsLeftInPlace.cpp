#include "common/MountsLeftInPlace.h"

#include "common/StringIds.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"

#include <QStringList>

void MountsLeftInPlace::Tell(const std::vector<std::string>& mountPoints)
{
    if (mountPoints.empty())
        return;
    QStringList paths;
    for (const std::string& path : mountPoints)
        paths << QString::fromStdString(path);
    UserMessages::ShowWarningText(
        LoadStringOr(static_cast<unsigned>(kStringMountsLeftInPlace),
                     "Another file system is mounted in the folder that was removed. These folders were left in "
                     "place with everything on them:\n%1")
            .arg(paths.join(QLatin1Char('\n'))));
}
