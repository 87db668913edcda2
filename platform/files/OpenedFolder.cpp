#include "platform/files/OpenedFolder.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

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
    if (!IsOpen())
        return false;
    // A listing of its own, so that the folder can be listed again.
    const int listed = ::openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return false;
    DIR* folder = ::fdopendir(listed);
    if (!folder) {
        ::close(listed);
        return false;
    }
    bool listedWhole = false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) {
            listedWhole = errno == 0;
            break;
        }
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
            if (::fstatat(listed, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                ::closedir(folder);
                return false;
            }
            kind = KindOfMode(status.st_mode);
            break;
        }
        default:
            break;
        }
        entries->push_back({name, kind});
    }
    ::closedir(folder);
    return listedWhole;
}

OpenedFolder::Kind OpenedFolder::KindOf(const std::string& relative) const
{
    struct stat status {};
    if (!IsOpen() || relative.empty() || relative.front() == '/'
        || ::fstatat(descriptor_, relative.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return Kind::kMissing;
    return KindOfMode(status.st_mode);
}

}  // namespace platform
