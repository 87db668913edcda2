#pragma once

#include <string>

namespace platform {

// Whether a folder lies on a file system that takes two names differing
// only in case for one entry (exFAT, vfat, most shares). The answer comes
// from the folder itself, never from the system it runs on: a job on Linux
// is saved onto a USB stick as often as onto its own disk. Behind an
// interface so that tests can make a folder answer as such a file system
// does.
class FolderCaseProbe {
public:
    virtual ~FolderCaseProbe() = default;

    // Asked of the folder, or of the nearest folder above it that exists
    // when it is still to be made (it will lie on that one's file system):
    // a probe file is made there, looked up in another case, and removed.
    // False when no probe can be made there.
    virtual bool IgnoresCase(const std::string& folder) const;

    // The one installed, else the system's own.
    static const FolderCaseProbe& Current();
    // Not owned; NULL puts the system's own back.
    static void Install(const FolderCaseProbe* probe);
};

}  // namespace platform
