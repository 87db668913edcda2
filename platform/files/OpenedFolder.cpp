/*
 * Holds one folder descriptor for the object's lifetime and answers listings and lookups relative
 * to it. Both constructors go through one open call, and a failed open leaves a negative
 * descriptor, which the methods test first, so an unopened folder answers false or kMissing.
 * Listing moves the descriptor's read position; the other lookups leave it alone.
 */
#include "platform/files/OpenedFolder.h"

#include <cstddef>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

// One read of a listing: a folder of a few hundred entries in one or two.
constexpr std::size_t kListingBytes = 8192;

// With AT_FDCWD as the parent, a relative path starts at the working directory. O_NOFOLLOW covers
// just the last name, so links earlier in a path are still followed.
int OpenBelow(int parent, const char* name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

OpenedFolder::Kind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return OpenedFolder::Kind::kFile;
    return S_ISDIR(mode) ? OpenedFolder::Kind::kFolder : OpenedFolder::Kind::kOther;
}

// File systems that keep a folder's link count at two plus its subfolders.
// Others (btrfs, network and FUSE file systems) may give one, or any count.
bool CountsSubfoldersInLinks(int descriptor)
{
    struct statfs system {};
    if (::fstatfs(descriptor, &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

}  // namespace

OpenedFolder::OpenedFolder(const std::string& path)
    : descriptor_(path.empty() ? -1 : OpenBelow(AT_FDCWD, path.c_str()))
{
}

OpenedFolder::OpenedFolder(const OpenedFolder& parent, const std::string& name)
    : descriptor_(parent.IsOpen() && !name.empty() ? OpenBelow(parent.descriptor_, name.c_str()) : -1)
{
}

OpenedFolder::~OpenedFolder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool OpenedFolder::List(std::vector<Entry>* entries) const
{
    // The descriptor keeps its position between calls, so without this rewind a second listing
    // would find nothing. Entries are appended to what the caller's vector holds, and those read
    // before a failure stay in it.
    if (!IsOpen() || ::lseek(descriptor_, 0, SEEK_SET) != 0)
        return false;
    std::vector<char> buffer(kListingBytes);
    for (;;) {
        const ssize_t read = ::getdents64(descriptor_, buffer.data(), buffer.size());
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        for (ssize_t offset = 0; offset < read;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
            // Records vary in length. The offset moves on before the skip of "." and ".." below,
            // which would otherwise loop on the same record forever.
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            Kind kind = Kind::kOther;
            switch (entry->d_type) {
            case DT_REG:
                kind = Kind::kFile;
                break;
            case DT_DIR:
                kind = Kind::kFolder;
                break;
            case DT_UNKNOWN: {
                struct stat status {};
                if (::fstatat(descriptor_, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                    return false;
                kind = KindOfMode(status.st_mode);
                break;
            }
            default:
                break;
            }
            entries->push_back({name, kind});
        }
    }
}

bool OpenedFolder::HoldsNoFolders() const
{
    struct stat status {};
    // A folder's own name and its "." make two links, and each subfolder's ".." adds one, so three
    // subfolders give five. The file system is asked last, only when the count is two.
    return IsOpen() && ::fstat(descriptor_, &status) == 0 && S_ISDIR(status.st_mode) && status.st_nlink == 2
           && CountsSubfoldersInLinks(descriptor_);
}

bool OpenedFolder::MayChangeEntriesOf(const std::string& name) const
{
    return IsOpen() && !name.empty() && ::faccessat(descriptor_, name.c_str(), W_OK | X_OK, 0) == 0;
}

OpenedFolder::Kind OpenedFolder::KindOf(const std::string& relative) const
{
    struct stat status {};
    // A leading '/' is refused because fstatat would then ignore the descriptor and look from the
    // root.
    if (!IsOpen() || relative.empty() || relative.front() == '/'
        || ::fstatat(descriptor_, relative.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return Kind::kMissing;
    return KindOfMode(status.st_mode);
}

}  // namespace platform
