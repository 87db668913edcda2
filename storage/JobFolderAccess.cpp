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
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec)
            return false;
        if (it->symlink_status(ec).type() == fs::file_type::directory
            && !platform::CanChangeEntriesOf(it->path().string()))
            return false;
    }
    return !ec;
}
