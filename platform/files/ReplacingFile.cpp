/*
 * Picks a free name beside the target for the caller to write to, then renames that file over the
 * target. The commits nest: Commit syncs the data and calls CommitSyncedData, which has
 * CommitUnsynced do the rename and then syncs the folder. An empty temporary name means there is
 * nothing to commit or remove.
 */
#include "platform/files/ReplacingFile.h"

#include "platform/files/DiskSync.h"

#include <QRandomGenerator>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

ReplacingFile::ReplacingFile(const std::string& target)
    : target_(target)
{
    if (target.empty())
        return;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string candidate
            = target + ".part" + std::to_string(QRandomGenerator::global()->bounded(1000000));
        std::error_code error;
        // The link itself is looked at, so a dangling link counts as taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            temporary_ = candidate;
            return;
        }
    }
}

ReplacingFile::~ReplacingFile()
{
    if (temporary_.empty())
        return;
    std::error_code error;
    std::filesystem::remove(temporary_, error);
}

bool ReplacingFile::Commit()
{
    if (temporary_.empty())
        return false;
    DiskSync& sync = DiskSync::Current();
    // The data first: renamed before it is on the disk, a power cut could
    // leave the target's name on an empty file.
    if (!sync.SyncFileData(temporary_))
        return false;
    return CommitSyncedData();
}

bool ReplacingFile::CommitSyncedData()
{
    if (!CommitUnsynced())
        return false;
    // Until the folder is synced the rename itself may be lost.
    return DiskSync::Current().SyncFolder(ParentFolderOf(target_));
}

bool ReplacingFile::CommitUnsynced()
{
    if (temporary_.empty())
        return false;
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error)
        return false;
    // Keeps the destructor from removing that name later, and makes a second commit answer false.
    temporary_.clear();
    return true;
}

bool ReplacingFile::WriteWhole(const std::string& target, const void* bytes, std::size_t size)
{
    ReplacingFile file(target);
    if (file.WritePath().empty())
        return false;
    {
        std::ofstream out(file.WritePath(), std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        // Closing flushes the stream's buffer, so a write that fails only then, as on a full disk,
        // is caught by the check after it.
        out.close();
        if (!out)
            return false;
    }
    return file.Commit();
}

}  // namespace platform
