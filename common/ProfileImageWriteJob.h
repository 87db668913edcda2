#pragma once

#include <QImage>

#include <future>
#include <memory>

namespace platform {
class ReplacingFile;
}

// ProfileWriteImageJpeg or ProfileWriteImageTiff on a worker thread: the
// file is encoded and its data synced beside whatever the caller does next,
// and takes the
// target's place only when the caller commits it, on its own thread. A job
// dropped before its commit waits for the worker and leaves the old file as
// it was.
class ProfileImageWriteJob {
public:
    ProfileImageWriteJob();
    ~ProfileImageWriteJob();
    ProfileImageWriteJob(const ProfileImageWriteJob&) = delete;
    ProfileImageWriteJob& operator=(const ProfileImageWriteJob&) = delete;

    // 0 once the worker writes; else the code ProfileWriteImageJpeg answers
    // for the arguments, and kProfileWriteFailed for a file that cannot be
    // made. The worker reads a shared copy of the picture, which the caller
    // leaves unchanged until Commit.
    int Start(const char16_t* path, int space, const QImage& picture, bool jpeg, int quality);
    // Waits for the worker; 0 once the whole file stands in the target's
    // place, else kProfileWriteFailed and the target untouched.
    int Commit();

private:
    // Declared first so that it outlives the worker that fills it.
    std::unique_ptr<platform::ReplacingFile> file_;
    std::future<bool> written_;
};
