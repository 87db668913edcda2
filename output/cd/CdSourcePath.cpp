/*
 * Checks a typed path for length first, then form, then existence, so the first failing test
 * decides which message is shown.
 */
#include "output/cd/CdSourcePath.h"

#include "common/FileFolderHelpers.h"
#include "output/OutputStringIds.h"

#include <string>

int CheckCdSourcePath(const QString& path)
{
    if (path.size() > kCdSourcePathMaxCharacters)
        return kStringPathTooLong;
    const std::string local = path.toStdString();
    if (!IsValidFullPath(local.c_str()))
        return kStringInvalidPath;
    if (!PathExists(local.c_str(), true))
        return kStringPathMissing;
    return 0;
}
