/*
 * Encodes a picture to a JPEG or TIFF on a worker thread while the calling thread goes on. Start
 * checks the arguments and hands the worker the write path of a replacing file; Commit collects
 * the worker's result and puts the file in place. The future carries that single result, so a
 * second Commit without a new Start fails.
 */
#include "common/ProfileImageWriteJob.h"

#include "common/ColourProfileLibrary.h"
#include "platform/files/DiskSync.h"
#include "platform/files/ReplacingFile.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/system/WorkerPriority.h"

#include <string>
#include <utility>
#include <vector>

ProfileImageWriteJob::ProfileImageWriteJob() = default;

ProfileImageWriteJob::~ProfileImageWriteJob()
{
    // Commit's get() leaves the future invalid, so this waits only for a job that was never
    // committed.
    if (written_.valid())
        written_.wait();
}

int ProfileImageWriteJob::Start(const char16_t* path, int space, const QImage& picture, bool jpeg, int quality)
{
    if (file_)
        return kProfileBadArgument;
    std::string target;
    std::vector<std::uint8_t> profile;
    if (const int found = ProfileWriteInputs(path, space, picture, &target, &profile); found != 0)
        return found;
    auto file = std::make_unique<platform::ReplacingFile>(target);
    if (file->WritePath().empty())
        return kProfileWriteFailed;
    // The worker syncs the file's data too, through the sync the caller's
    // thread would have used, so the commit only renames and syncs the folder.
    written_ = std::async(std::launch::async, [where = file->WritePath(), picture, profile = std::move(profile), jpeg,
                                               quality, sync = &platform::DiskSync::Current()] {
        // std::launch::async gives the task its own thread, so the caller keeps its priority.
        platform::LowerThisThreadPriority();
        const bool written = jpeg ? platform::WriteJpegFile(where, picture, quality, profile)
                                  : platform::WriteTiffFile(where, picture, profile);
        return written && sync->SyncFileData(where);
    });
    file_ = std::move(file);
    return 0;
}

int ProfileImageWriteJob::Commit()
{
    const bool written = written_.valid() && written_.get() && file_ && file_->CommitSyncedData();
    // Dropped on failure too, which lets Start be called again.
    file_.reset();
    return written ? 0 : kProfileWriteFailed;
}
