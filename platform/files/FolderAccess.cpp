#include "platform/files/FolderAccess.h"

#include "platform/files/DiskSync.h"

#include "platform/files/OpenedFolder.h"

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool CanChangeEntriesOf(const std::string& folder)
{
    struct stat status {};
    return !folder.empty() && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
           && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool CanReachBelow(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return !S_ISDIR(status.st_mode) || ::access(path.c_str(), X_OK) == 0;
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

bool CanChangeEntriesOfEveryFolderBelow(const std::string& folder)
{
    // Each folder is opened through its parent's descriptor and listed
    // through its own, so no path is built or looked up anew per entry: a
    // job holds a folder per page and one of many photos. The folders still
    // to walk are kept on the heap, as a tree may be deeper than the stack
    // allows; each holds only its parent open, so no more folders are open
    // at once than the tree is deep.
    std::vector<std::pair<std::shared_ptr<const OpenedFolder>, std::string>> waiting;
    std::vector<OpenedFolder::Entry> entries;
    const auto walkInto = [&waiting, &entries](const std::shared_ptr<const OpenedFolder>& current) {
        // A photo folder holds thousands of files and no folder: its rights
        // were asked of its parent, and there is nothing below it to ask.
        if (current->IsOpen() && current->HoldsNoFolders())
            return true;
        entries.clear();
        if (!current->List(&entries))
            return false;
        for (OpenedFolder::Entry& entry : entries) {
            if (entry.kind != OpenedFolder::Kind::kFolder)
                continue;
            if (!current->MayChangeEntriesOf(entry.name))
                return false;
            waiting.emplace_back(current, std::move(entry.name));
        }
        return true;
    };
    if (!walkInto(std::make_shared<const OpenedFolder>(folder)))
        return false;
    while (!waiting.empty()) {
        const auto [parent, name] = std::move(waiting.back());
        waiting.pop_back();
        if (!walkInto(std::make_shared<const OpenedFolder>(*parent, name)))
            return false;
    }
    return true;
}

}  // namespace platform
