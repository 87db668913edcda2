/*
 * Reads two machine-wide settings of the previous version: the code page for its INI files and the
 * root of its template tree. The code page has a fallback, Windows-1252, when the stored one is
 * absent, zero or unavailable; the root has none.
 */
#include "storage/previous/PreviousVersionSettings.h"

#include "common/InstallFolders.h"
#include "common/RegistryAccess.h"
#include "platform/system/CodePages.h"

#include <QDir>

#include <cstdint>

unsigned GetLegacyCodePage()
{
    std::uint32_t codePage = 0;
    if (ReadRegDword(platform::RegHive::Machine, kRegRootPath, "LegacyCodePage", &codePage) && codePage != 0
        && platform::CodePages::IsAvailable(codePage))
        return codePage;
    return platform::CodePages::kWindows1252;
}

bool ReadPreviousTemplateRoot(std::string* out)
{
    out->clear();
    std::string folder;
    if (!ReadRegString(platform::RegHive::Machine, kPreviousVersionKey, "TEMPLATE_FOLDER", &folder))
        return false;
    // The stored text ends at its first NUL, as the old installer wrote it.
    folder = folder.substr(0, folder.find('\0'));
    if (folder.empty())
        return false;
    // A relative folder is taken below the install folder, so "TEMPLATE" becomes the install path
    // plus "/TEMPLATE".
    if (QDir::isRelativePath(QString::fromStdString(folder))) {
        std::string install;
        if (!GetSysFolder(&install))
            return false;
        folder = install + "/" + folder;
    }
    *out = folder;
    return true;
}
