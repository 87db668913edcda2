#include "platform/files/FolderAccess.h"

#include "platform/files/DiskSync.h"

#include <cstddef>
#include <utility>
#include <vector>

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

// One folder of the walk below, open with the part of its listing not yet
// looked at.
class ListedFolder {
public:
    explicit ListedFolder(int descriptor) : descriptor_(descriptor), buffer_(kListingBytes) {}
    ~ListedFolder()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    ListedFolder(ListedFolder&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)), buffer_(std::move(other.buffer_)),
          offset_(other.offset_), size_(other.size_)
    {
    }
    ListedFolder(const ListedFolder&) = delete;
    ListedFolder& operator=(const ListedFolder&) = delete;
    ListedFolder& operator=(ListedFolder&&) = delete;

    int Descriptor() const { return descriptor_; }

    // The next entry, or null at the end; false when the listing fails.
    bool Next(const dirent64** entry)
    {
        if (offset_ == size_) {
            const ssize_t read = ::getdents64(descriptor_, buffer_.data(), buffer_.size());
            if (read < 0)
                return false;
            offset_ = 0;
            size_ = static_cast<std::size_t>(read);
        }
        if (size_ == 0) {
            *entry = nullptr;
            return true;
        }
        *entry = reinterpret_cast<const dirent64*>(buffer_.data() + offset_);
        offset_ += (*entry)->d_reclen;
        return true;
    }

private:
    static constexpr std::size_t kListingBytes = 8192;

    int descriptor_;
    std::vector<char> buffer_;
    std::size_t offset_ = 0;
    std::size_t size_ = 0;
};

// No link is entered, even one put in a folder's place meanwhile.
int OpenFolderBelow(int parent, const char* name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Whether the entry is a folder and not a link to one; false when its kind
// cannot be found. Only a file system that does not give the kind in its
// listing costs a call here.
bool KindOf(int folder, const dirent64& entry, bool* realFolder)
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

}  // namespace

bool CanChangeEntriesOfEveryFolderBelow(const std::string& folder)
{
    if (folder.empty())
        return false;
    // Each folder is reached through its parent's descriptor and listed
    // through its own, so no path is built or looked up anew per entry: a
    // job holds a folder per page and one of many photos. The open folders
    // are kept on the heap, as a tree may be deeper than the stack allows.
    std::vector<ListedFolder> open;
    const int top = OpenFolderBelow(AT_FDCWD, folder.c_str());
    if (top < 0)
        return false;
    open.emplace_back(top);
    while (!open.empty()) {
        const dirent64* entry = nullptr;
        if (!open.back().Next(&entry))
            return false;
        if (!entry) {
            open.pop_back();
            continue;
        }
        const int parent = open.back().Descriptor();
        bool realFolder = false;
        if (!KindOf(parent, *entry, &realFolder))
            return false;
        if (!realFolder || IsDotOrDotDot(entry->d_name))
            continue;
        if (::faccessat(parent, entry->d_name, W_OK | X_OK, 0) != 0)
            return false;
        const int below = OpenFolderBelow(parent, entry->d_name);
        if (below < 0)
            return false;
        open.emplace_back(below);
    }
    return true;
}

}  // namespace platform
