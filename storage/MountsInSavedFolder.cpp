#include "storage/MountsInSavedFolder.h"

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "platform/files/MountIdentity.h"
#include "storage/StorageLog.h"
#include "storage/StorageStringIds.h"

#include <filesystem>
#include <system_error>
#include <vector>

std::string MountsInSavedFolder::FirstMountPoint(const std::string& folder)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec)))
        return {};
    platform::MountIdentity& mounts = platform::MountIdentity::Current();
    if (mounts.IsMountPoint(folder))
        return folder;
    const std::vector<std::string> below = mounts.MountPointsBelow(folder);
    return below.empty() ? std::string() : below.front();
}

bool MountsInSavedFolder::RefuseWholeSave(const std::string& folder)
{
    const std::string mount = FirstMountPoint(folder);
    if (mount.empty())
        return false;
    qCWarning(lcStorage) << "A folder with a mount in it is not saved whole:" << folder.c_str() << mount.c_str();
    UserMessages::ShowWarningText(
        LoadStringOr(static_cast<unsigned>(kStringMountInJob),
                     "The job cannot be saved as a whole: a folder in it is another file system (a mount point):\n%1\nNothing was changed. Save the job with Save As in another folder.")
            .arg(QString::fromStdString(mount)));
    return true;
}
