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

    // The one in use: the system's own unless a test installed another.
    static DiskSync& Current();
    // Not owned; NULL puts the system's own back. Installed before the
    // saves that are to use it, never while one runs (but by the save
    // itself, which puts back the one it found).
    static void Install(DiskSync* sync);
};

// The folder that holds the path's last name ("." for a bare name).
std::string ParentFolderOf(const std::string& path);

}  // namespace platform
