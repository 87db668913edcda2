#include "storage/JobFolderAccess.h"

#include "platform/files/FolderAccess.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool JobFolderAccess::CanSaveInPlace(const std::string& folder)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (status.type() == fs::file_type::not_found)
        return true;
    if (status.type() != fs::file_type::directory || !platform::CanMoveEntryOutOfItsFolder(folder)
        || !platform::CanChangeEntriesOf(folder))
        return false;
    // Links are not entered: the save copies them as links and removes only
    // the link.
    return platform::CanChangeEntriesOfEveryFolderBelow(folder);
}
