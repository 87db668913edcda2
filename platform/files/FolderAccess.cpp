#include "platform/files/FolderAccess.h"

#include "platform/files/DiskSync.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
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

namespace {

// The folders a listing names, through its own descriptor: a job holds a
// folder per page and one of photos, and a walk that built a path and looked
// it up anew for every entry cost more than the listings themselves.
class OpenFolder {
public:
    OpenFolder(int parent, const char* name)
        : folder_(OpenBelow(parent, name))
    {
    }
    ~OpenFolder()
    {
        if (folder_)
            ::closedir(folder_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool EveryFolderBelowChangeable() const
    {
        if (!folder_)
            return false;
        const int descriptor = ::dirfd(folder_);
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(folder_);
            if (!entry)
                return errno == 0;
            bool realFolder = false;
            if (!KindOf(descriptor, *entry, &realFolder))
                return false;
            if (!realFolder || IsDotOrDotDot(entry->d_name))
                continue;
            if (::faccessat(descriptor, entry->d_name, W_OK | X_OK, 0) != 0
                || !OpenFolder(descriptor, entry->d_name).EveryFolderBelowChangeable())
                return false;
        }
    }

private:
    static DIR* OpenBelow(int parent, const char* name)
    {
        // No link is entered, even one put in a folder's place meanwhile.
        const int descriptor = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0)
            return nullptr;
        DIR* folder = ::fdopendir(descriptor);
        if (!folder)
            ::close(descriptor);
        return folder;
    }

    static bool IsDotOrDotDot(const char* name)
    {
        return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
    }

    // Whether the entry is a folder and not a link to one; false when its
    // kind cannot be found. Only a file system that does not give the kind
    // in its listing costs a call here.
    static bool KindOf(int folder, const dirent& entry, bool* realFolder)
    {
        if (entry.d_type != DT_UNKNOWN) {
            *realFolder = entry.d_type == DT_DIR;
            return true;
        }
        struct stat status {};
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        *realFolder = S_ISDIR(status.st_mode);
        return true;
    }

    DIR* const folder_;
};

}  // namespace

bool CanChangeEntriesOfEveryFolderBelow(const std::string& folder)
{
    return !folder.empty() && OpenFolder(AT_FDCWD, folder.c_str()).EveryFolderBelowChangeable();
}

}  // namespace platform
