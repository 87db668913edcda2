#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A file written under a temporary name beside its target and put in the
// target's place only once it is whole and on the disk. A picture saved onto
// the file it was read from thus stays as it was when the write fails
// half-way, and a power cut after the commit leaves the new file.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where to write; empty when no free name could be found.
    const std::string& WritePath() const { return temporary_; }

    // Syncs the written file (the writer has closed it), puts it in the
    // target's place and syncs the folder that holds both. False when a step
    // fails: before the rename the target is untouched; a folder that cannot
    // be synced after it leaves the new file in place, but not surely on the
    // disk. A file not committed is removed by the destructor.
    bool Commit();
    // As Commit, for a file whose writer has already synced its data
    // through the current DiskSync.
    bool CommitSyncedData();
    // Puts the written file in the target's place without waiting for the
    // disk: a crash of the program still leaves the whole new file or the old
    // one, but after a power cut the target may be empty until the file
    // system has been synced. Only for files whose owner syncs the file
    // system before it records them anywhere (a folder database's thumbnails).
    bool CommitUnsynced();

    // The bytes written as a new file that is committed in the target's
    // place; false, the target untouched, when they cannot all be written.
    static bool WriteWhole(const std::string& target, const void* bytes, std::size_t size);

private:
    std::string target_;
    std::string temporary_;
};

}  // namespace platform
