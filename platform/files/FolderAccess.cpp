#include "platform/files/FolderAccess.h"

#include "platform/files/DiskSync.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool CanChangeEntriesOf(const std::string& folder)
{
    struct stat status {};
    return !folder.empty() && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
           && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool CanMoveEntryOutOfItsFolder(const std::string& entry)
{
    const std::string parent = ParentFolderOf(entry);
    if (!CanChangeEntriesOf(parent))
        return false;
    struct stat parentStatus {};
    struct stat entryStatus {};
    if (::stat(parent.c_str(), &parentStatus) != 0 || ::lstat(entry.c_str(), &entryStatus) != 0)
        return false;
    if ((parentStatus.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t user = ::geteuid();
    return user == 0 || entryStatus.st_uid == user || parentStatus.st_uid == user;
}

}  // namespace platform
