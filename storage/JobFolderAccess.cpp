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
    // the link. The kinds the listing gave are used, so a folder of many
    // photos costs no call per file.
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec)
            return false;
        const bool realFolder = !it->is_symlink(ec) && !ec && it->is_directory(ec);
        if (ec || (realFolder && !platform::CanChangeEntriesOf(it->path().string())))
            return false;
    }
    return !ec;
}
