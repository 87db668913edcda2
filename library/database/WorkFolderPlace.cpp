#include "library/database/WorkFolderPlace.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool WorkFolderPlace::IsFreeOrOwn(const std::string& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return true;
    // An entry that cannot be looked at is no place to write either.
    return !ec && status.type() == fs::file_type::directory;
}
