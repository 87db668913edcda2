#include "storage/JobFolderReplacement.h"

#include "common/CFLShellFileOp.h"
#include "common/MountsLeftInPlace.h"
#include "common/UserMessages.h"
#include "storage/JobFolderMends.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobFolderStaging.h"
#include "storage/StorageLog.h"
#include "storage/StorageStringIds.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The jobs this process is replacing now: the job it moved aside is its
// own until Finish, not one a crash left.
std::mutex replacingLock;
std::set<std::string>& BeingReplaced()
{
    static std::set<std::string> replacing;
    return replacing;
}

void MarkBeingReplaced(const std::string& jobFolder, bool replacing)
{
    const std::lock_guard<std::mutex> lock(replacingLock);
    if (replacing)
        BeingReplaced().insert(JobFolderKey(jobFolder));
    else
        BeingReplaced().erase(JobFolderKey(jobFolder));
}

bool IsBeingReplaced(const std::string& jobFolder)
{
    const std::lock_guard<std::mutex> lock(replacingLock);
    return BeingReplaced().count(JobFolderKey(jobFolder)) != 0;
}

}  // namespace

JobFolderReplacement::JobFolderReplacement(std::string jobFolder)
    : target_(std::move(jobFolder)), aside_(JobFolderStaging::ReplacedPathFor(target_))
{
}

JobFolderReplacement::~JobFolderReplacement()
{
    if (movedAside_)
        Finish(false);
}

bool JobFolderReplacement::MoveAside()
{
    if (movedAside_ || aside_.empty())
        return false;
    std::error_code ec;
    // Links are not followed: only a real folder of the job's name is moved.
    if (fs::symlink_status(target_, ec).type() != fs::file_type::directory || ec)
        return false;
    // What an interrupted save or replacement left beside the job is put
    // right first: a job an earlier replacement left aside is kept under a
    // plain name, and never overwritten.
    if (!JobFolderStaging::Recover(target_) || !Recover(target_) || fs::exists(fs::symlink_status(aside_, ec)))
        return false;
    fs::rename(target_, aside_, ec);
    movedAside_ = !ec;
    MarkBeingReplaced(target_, movedAside_);
    return movedAside_;
}

bool JobFolderReplacement::Finish(bool created)
{
    if (!movedAside_)
        return false;
    movedAside_ = false;
    MarkBeingReplaced(target_, false);
    if (created)
        return RemoveOldJob();
    std::error_code ec;
    // Whatever stands at the job's name now was made by the failed attempt.
    if (fs::exists(fs::symlink_status(target_, ec)) && !DeleteFolderTree(target_, nullptr)) {
        qCWarning(lcStorage) << "A failed new job cannot be removed; the old job stays aside:" << aside_.c_str();
        return false;
    }
    fs::rename(aside_, target_, ec);
    if (ec)
        qCWarning(lcStorage) << "A job moved aside cannot be put back:" << aside_.c_str();
    return !ec;
}

bool JobFolderReplacement::RemoveOldJob()
{
    std::vector<std::string> left;
    if (DeleteFolderTree(aside_, nullptr, &left))
        return true;
    if (left.empty())
        return false;
    // What stays is a mount the old job held and the folders that lead to
    // it. Under the hidden name it would block the next replacement of
    // this job; under a plain one beside the job the user finds it.
    const std::string kept = JobFolderMends::SetAside(aside_, target_, "mounts");
    mountsMoved_ = !kept.empty();
    const std::string& holder = kept.empty() ? aside_ : kept;
    const fs::path removed = fs::path(aside_).lexically_normal();
    for (const std::string& point : left)
        mountsLeft_.push_back((fs::path(holder) / fs::path(point).lexically_relative(removed)).string());
    return false;
}

void JobFolderReplacement::TellMountsLeft() const
{
    if (mountsLeft_.empty())
        return;
    if (!mountsMoved_) {
        MountsLeftInPlace::Tell(mountsLeft_);
        return;
    }
    UserMessages::ShowWarningNaming(kStringReplacedMountsKept,
                                    "Another file system was mounted in the job that was replaced. The folders "
                                    "that hold it were kept, with everything on it, beside the new job:\n%1",
                                    mountsLeft_);
}

bool JobFolderReplacement::Recover(const std::string& jobFolder)
{
    const std::string aside = JobFolderStaging::ReplacedPathFor(jobFolder);
    std::error_code ec;
    if (aside.empty() || fs::symlink_status(aside, ec).type() != fs::file_type::directory
        || IsBeingReplaced(jobFolder))
        return true;
    // A job in its place is the new one, whole or not: the old one beside
    // it is the user's to choose, kept where it is seen, and named.
    if (fs::symlink_status(jobFolder, ec).type() != fs::file_type::not_found)
        return JobFolderMends::Keep(aside, jobFolder, KeptAlbumNames::Kind::kReplaced);
    fs::rename(aside, jobFolder, ec);
    return !ec;
}
