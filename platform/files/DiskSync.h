#pragma once

#include <string>

namespace platform {

// The calls that put written data on the disk itself, past the system's
// cache: a save that renames its new files into place is only safe against a
// power cut once the files' data and the folders' names have reached the
// disk. Everything that saves user data goes through the current DiskSync,
// so tests can record the order of the calls and make one of them fail.
class DiskSync {
public:
    virtual ~DiskSync() = default;

    // The data of the file (fdatasync); false when it cannot be opened or
    // the disk reports an error.
    virtual bool SyncFileData(const std::string& file);
    // The names held by the folder (fsync of the folder): files made,
    // renamed or removed in it. A file system that cannot sync folders
    // (EINVAL) is noted in the log and counts as synced.
    virtual bool SyncFolder(const std::string& folder);
    // Everything written to the file system that holds the path (syncfs).
    virtual bool SyncFileSystem(const std::string& path);

    // The one in use on the calling thread: the one installed on this
    // thread, else the one installed for all, else the system's own.
    static DiskSync& Current();
    // Not owned; NULL puts the system's own back. Installed before the
    // saves that are to use it, never while one runs.
    static void Install(DiskSync* sync);
    // Not owned; in use on the calling thread only, ahead of the one
    // installed for all, until the one it found is put back. A save holds
    // back its own syncs this way without changing what other threads (the
    // folder database's writer) sync, or outliving their calls.
    static void InstallOnThisThread(DiskSync* sync);
    static DiskSync* InstalledOnThisThread();
};

// The folder that holds the path's last name ("." for a bare name).
std::string ParentFolderOf(const std::string& path);

}  // namespace platform
