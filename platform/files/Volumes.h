#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What the program needs to know of the volume a path lies on before it
// writes large files there.
struct VolumeFacts {
    bool valid = false;
    // The file-system type as the system names it ("ext4", "vfat", ...).
    std::string fileSystem;
    // The device the volume is mounted from: two paths with the same device
    // lie on the same volume.
    std::string device;
    std::uint64_t freeBytes = 0;

    // FAT file systems hold no file of 4 GiB or more.
    bool IsFat() const;
};

// The volumes of the system, behind an interface so that tests can fake a
// small or a FAT volume.
class Volumes {
public:
    virtual ~Volumes() = default;

    // The volume holding the path; a path that does not exist yet is judged
    // by its nearest existing parent. Not valid for a relative path, which
    // would depend on the current folder, or when none can be read.
    virtual VolumeFacts Volume(const std::string& path) const = 0;

    // The mounted volumes of this system.
    static const Volumes& System();
};

}  // namespace platform
