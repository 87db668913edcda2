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
    // when it is still to be made (it will lie on that one's file system),
    // by name: a probe file of the program's own is made there, and then its
    // other spelling exclusively; the folder ignores case when that one is
    // there already. Device and inode numbers say nothing here: a FUSE exFAT
    // driver gives the two spellings of one file two inodes. Where the
    // question cannot be asked (no folder, no right or room to make a file)
    // the answer is true, the side that keeps files and gives copies free
    // names. A probe file a process that is gone left there is removed.
    virtual bool IgnoresCase(const std::string& folder) const;

    // The one installed, else the system's own.
    static const FolderCaseProbe& Current();
    // Not owned; NULL puts the system's own back.
    static void Install(const FolderCaseProbe* probe);
};

}  // namespace platform
