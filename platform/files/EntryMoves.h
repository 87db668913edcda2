#pragma once

#include <string>

namespace platform {

// The renames a save makes to put what it wrote in place inside a job
// folder, and the question that tells beforehand whether such a rename can
// be made at all: no rename crosses from one file system to another (a
// folder of the job that is a mount point), so a save asks before it
// changes anything. Behind an interface so that tests can place a mount
// point where they need one.
class EntryMoves {
public:
    virtual ~EntryMoves() = default;

    // Renames the entry, replacing what `to` names (an empty folder, or a
    // file); 0, or the system's error number.
    virtual int Rename(const std::string& from, const std::string& to);
    // Whether the two entries (links not followed) lie on one mount of one
    // file system, where a rename between them can succeed; false when
    // either cannot be looked at.
    virtual bool OnOneFileSystem(const std::string& a, const std::string& b);

    // The one installed, else the system's own.
    static EntryMoves& Current();
    // Not owned; NULL puts the system's own back. Installed before the saves
    // that are to use it, never while one runs.
    static void Install(EntryMoves* moves);
};

}  // namespace platform
