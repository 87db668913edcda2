/*
 * Copies an image to its backup and back, using error codes so that a file system failure does not
 * throw.
 */
#include "library/database/RotationBackups.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string RotationBackups::BackupOf(const std::string& path) { return path + ".bak"; }

bool RotationBackups::Make(const std::string& current, const std::string& target, bool fresh)
{
    std::error_code ec;
    const std::string backup = BackupOf(target);
    // Within a cycle the first backup stays, since copying again would replace the earlier state
    // with the current one.
    if (!fresh && fs::exists(backup, ec))
        return true;
    // A failure here surfaces in the copy below, which sets ec anew.
    fs::create_directories(fs::path(backup).parent_path(), ec);
    return fs::copy_file(current, backup, fs::copy_options::overwrite_existing, ec) && !ec;
}

void RotationBackups::Restore(const std::string& path)
{
    std::error_code ec;
    const std::string backup = BackupOf(path);
    if (fs::exists(backup, ec))
        fs::copy_file(backup, path, fs::copy_options::overwrite_existing, ec);
}

void RotationBackups::Remove(const std::string& path)
{
    std::error_code ec;
    fs::remove(BackupOf(path), ec);
}
