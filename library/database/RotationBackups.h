#pragma once

#include <string>

// The copy of an image file kept beside it while a rotation is pending
// (its name with ".bak" appended), so that a failed rotation can bring the
// file back. A backup lives for one rotation cycle: from the first turn of a
// record until its rotation is applied, restored, committed or trashed.
class RotationBackups {
public:
    static std::string BackupOf(const std::string& path);
    // Copies `current` to the backup of `target`: always when `fresh`
    // (a new cycle), else only when there is none yet.
    static bool Make(const std::string& current, const std::string& target, bool fresh);
    // Copies the backup of `path` back over it when there is one.
    static void Restore(const std::string& path);
    static void Remove(const std::string& path);
};
