#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A new file written from its start in pieces, whose data the disk begins
// to take while the rest is still being made: after every few megabytes the
// system is asked to start writing them out, without waiting. The sync that
// puts the file in place then waits only for the last piece, so a file of
// many megabytes costs its sync little more than the making of it.
// Not for two threads at once.
class WriteBehindFile {
public:
    // Made anew (emptied when it is there); a link of that name is not
    // followed. Not open when it cannot be made.
    explicit WriteBehindFile(const std::string& path);
    ~WriteBehindFile();
    WriteBehindFile(const WriteBehindFile&) = delete;
    WriteBehindFile& operator=(const WriteBehindFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }

    // All the bytes, or false (and every later call false) when any could
    // not be written.
    bool Append(const char* bytes, std::size_t size);
    // Closes the file; false when any write or the close failed.
    bool Close();

private:
    int descriptor_ = -1;
    bool failed_ = false;
    std::uint64_t written_ = 0;
    std::uint64_t handedToDisk_ = 0;
};

}  // namespace platform
