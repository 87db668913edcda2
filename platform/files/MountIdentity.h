#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Which mount an entry lies on. Two mounts of one file system (a bind mount)
// share a device number, yet a rename from one to the other fails (EXDEV)
// as between two disks: only the mount tells them apart.
struct MountOfEntry {
    std::uint64_t device = 0;
    // The system's id of the mount; 0 where the system gives none, and the
    // device alone then decides.
    std::uint64_t mount = 0;
    bool operator==(const MountOfEntry&) const = default;
};

// The mounts the program's file moves must respect. Behind an interface so
// that tests can place a mount point where they need one; the system's own
// asks statx for the mount id, else reads the process's mount table.
class MountIdentity {
public:
    virtual ~MountIdentity() = default;

    // The mount of the entry itself (a link not followed); none when it
    // cannot be looked at.
    virtual std::optional<MountOfEntry> MountOf(const std::string& path);
    // The mount points strictly below `folder`, any depth (as the mount
    // table names them below the folder's real path); empty when there are
    // none or the table cannot be read.
    virtual std::vector<std::string> MountPointsBelow(const std::string& folder);

    // Whether the two entries lie on one mount; false when either cannot be
    // looked at.
    bool OnOneMount(const std::string& a, const std::string& b);
    // Whether the folder is itself a mount point: on another mount than its
    // parent.
    bool IsMountPoint(const std::string& folder);

    // The one installed, else the system's own.
    static MountIdentity& Current();
    // Not owned; NULL puts the system's own back. Installed before the
    // saves that are to use it, never while one runs.
    static void Install(MountIdentity* identity);
};

}  // namespace platform
