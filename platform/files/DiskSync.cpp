#include "platform/files/DiskSync.h"

#include "platform/PlatformLog.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<DiskSync*> installed{nullptr};
thread_local DiskSync* installedOnThisThread = nullptr;

// Opened for reading only: enough for the sync calls, and a file the user
// may read but not write can still be synced.
int OpenForSync(const std::string& path, int flags)
{
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

template <typename Sync>
bool SyncOpened(const std::string& path, int flags, const char* what, Sync sync)
{
    const int fd = OpenForSync(path, flags);
    if (fd < 0) {
        qCWarning(lcPlatform) << what << "cannot be opened to sync:" << path.c_str() << std::strerror(errno);
        return false;
    }
    const bool synced = sync(fd) == 0;
    if (!synced)
        qCWarning(lcPlatform) << what << "cannot be synced:" << path.c_str() << std::strerror(errno);
    ::close(fd);
    return synced;
}

}  // namespace

bool DiskSync::SyncFileData(const std::string& file)
{
    // A pipe put in the file's place is not waited for.
    return SyncOpened(file, O_NOFOLLOW | O_NONBLOCK, "A file", ::fdatasync);
}

bool DiskSync::SyncFolder(const std::string& folder)
{
    return SyncOpened(folder, O_DIRECTORY, "A folder", [&folder](int fd) {
        if (::fsync(fd) == 0)
            return 0;
        // Some file systems (network and FUSE ones among them) cannot sync a
        // folder at all; they keep its names as well as they can, and a save
        // must not fail on them for good.
        if (errno != EINVAL)
            return -1;
        qCInfo(lcPlatform) << "The file system cannot sync a folder; its names are left to it:" << folder.c_str();
        return 0;
    });
}

bool DiskSync::SyncFileSystem(const std::string& path)
{
    return SyncOpened(path, 0, "A file system", ::syncfs);
}

DiskSync& DiskSync::Current()
{
    static DiskSync system;
    if (installedOnThisThread)
        return *installedOnThisThread;
    DiskSync* sync = installed.load();
    return sync ? *sync : system;
}

void DiskSync::Install(DiskSync* sync)
{
    installed.store(sync);
}

void DiskSync::InstallOnThisThread(DiskSync* sync)
{
    installedOnThisThread = sync;
}

DiskSync* DiskSync::InstalledOnThisThread()
{
    return installedOnThisThread;
}

std::string ParentFolderOf(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : trimmed.substr(0, slash);
}

}  // namespace platform
