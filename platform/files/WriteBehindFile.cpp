#include "platform/files/WriteBehindFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Large enough that the requests cost nothing beside the writing, small
// enough that the disk starts early in a file of a few megabytes.
constexpr std::uint64_t kWriteBehindBytes = 2u << 20;

}  // namespace

WriteBehindFile::WriteBehindFile(const std::string& path)
    : descriptor_(path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666))
{
}

WriteBehindFile::~WriteBehindFile() { Close(); }

bool WriteBehindFile::Append(const char* bytes, std::size_t size)
{
    if (!IsOpen() || failed_)
        return false;
    while (size > 0) {
        const ssize_t done = ::write(descriptor_, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            failed_ = true;
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
        written_ += static_cast<std::uint64_t>(done);
    }
    if (written_ - handedToDisk_ >= kWriteBehindBytes) {
        // Only a start: a file system that cannot do it still writes the
        // data at the sync.
        ::sync_file_range(descriptor_, static_cast<off_t>(handedToDisk_), static_cast<off_t>(written_ - handedToDisk_),
                          SYNC_FILE_RANGE_WRITE);
        handedToDisk_ = written_;
    }
    return true;
}

bool WriteBehindFile::Close()
{
    if (!IsOpen())
        return false;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return closed && !failed_;
}

}  // namespace platform
