#include "platform/files/PlainFile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A link of the name is never followed, and an open never waits for the
// other end of a pipe.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr mode_t kOwnMode = 0600;

int KindOfStatus(const struct stat& status)
{
    return S_ISREG(status.st_mode) ? PlainFile::kOk : PlainFile::kNotPlain;
}

int KindOfError(int error)
{
    switch (error) {
    case ENOENT:
        return PlainFile::kMissing;
    // A link (O_NOFOLLOW), a folder opened for writing, a pipe without a
    // reader.
    case ELOOP:
    case EISDIR:
    case ENXIO:
        return PlainFile::kNotPlain;
    default:
        return PlainFile::kFailed;
    }
}

int OpenEntry(const std::string& path, int flags)
{
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags | kOpenFlags, kOwnMode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool WriteAll(int descriptor, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t part = ::write(descriptor, text.data() + written, text.size() - written);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return false;
        written += static_cast<std::size_t>(part);
    }
    return true;
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return descriptor_; }
    // Closed now, where a failed close says the write did not reach the file.
    bool Close()
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

}  // namespace

int PlainFile::Read(const std::string& path, std::size_t limit, std::string* text, bool* whole)
{
    text->clear();
    if (whole)
        *whole = false;
    // A pipe or a device is not even opened: an open of some devices acts.
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0)
        return KindOfError(errno);
    if (KindOfStatus(named) != kOk)
        return kNotPlain;
    const Descriptor file(OpenEntry(path, O_RDONLY));
    if (file.Get() < 0)
        return KindOfError(errno);
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0)
        return kFailed;
    // Another entry put in its place since it was looked at.
    if (KindOfStatus(opened) != kOk || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return kNotPlain;
    // One byte past the limit tells whether there is more.
    std::string bytes(limit + 1, '\0');
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t part = ::read(file.Get(), bytes.data() + length, bytes.size() - length);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return kFailed;
        if (part == 0)
            break;
        length += static_cast<std::size_t>(part);
    }
    if (whole)
        *whole = length <= limit;
    bytes.resize(length <= limit ? length : limit);
    *text = std::move(bytes);
    return kOk;
}

int PlainFile::Append(const std::string& path, const std::string& text, std::size_t limit)
{
    Descriptor file(OpenEntry(path, O_WRONLY | O_APPEND | O_CREAT));
    if (file.Get() < 0)
        return KindOfError(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        return kFailed;
    if (KindOfStatus(status) != kOk)
        return kNotPlain;
    // A hard link of another file would carry the text into that file.
    if (status.st_uid != ::geteuid() || status.st_nlink != 1 || static_cast<std::size_t>(status.st_size) >= limit)
        return kRefused;
    if (!WriteAll(file.Get(), text))
        return kFailed;
    return file.Close() ? kOk : kFailed;
}

int PlainFile::Create(const std::string& path, const std::string& text)
{
    Descriptor file(OpenEntry(path, O_WRONLY | O_CREAT | O_EXCL));
    if (file.Get() < 0)
        return errno == EEXIST ? kFailed : KindOfError(errno);
    if (!WriteAll(file.Get(), text))
        return kFailed;
    return file.Close() ? kOk : kFailed;
}

int PlainFile::Remove(const std::string& path)
{
    if (const int kind = KindOf(path); kind != kOk)
        return kind;
    if (::unlink(path.c_str()) != 0)
        return KindOfError(errno);
    return kOk;
}

int PlainFile::KindOf(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return KindOfError(errno);
    return KindOfStatus(status);
}

}  // namespace platform
