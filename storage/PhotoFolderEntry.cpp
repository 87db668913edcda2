#include "storage/PhotoFolderEntry.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool PhotoFolderEntry::CanHoldAList(const std::string& path)
{
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found)
        return true;
    // Followed through a link: a folder elsewhere is the user's choice.
    return fs::is_directory(fs::status(path, ec));
}
