#include "storage/MountCrossingSteps.h"

#include "common/UserMessages.h"
#include "platform/files/DiskSync.h"
#include "platform/files/EntryMoves.h"
#include "platform/files/MountIdentity.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobFolderStaging.h"
#include "storage/StorageStringIds.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// Beside the job's entry, on its mount; a name no save gives an entry of
// the job, so one left by a crash is made again by the step's next try.
constexpr const char* kCarriedPrefix = ".folimo-carried-";
// A step's entry lies at most four names below the job, so a copy beside
// it at most three folders down.
constexpr std::size_t kDeepestHolder = 3;

struct Noted {
    std::string entry;
    MountCrossingSteps::Undone why;
    MountCrossingSteps::Whose whose;
};

std::mutex unfinishedLock;
std::map<std::string, std::vector<Noted>>& Unfinished()
{
    static std::map<std::string, std::vector<Noted>> unfinished;
    return unfinished;
}

std::vector<Noted> TakeNoted(const std::string& target)
{
    const std::lock_guard<std::mutex> hold(unfinishedLock);
    std::vector<Noted> taken;
    const auto found = Unfinished().find(JobFolderKey(target));
    if (found != Unfinished().end()) {
        taken = std::move(found->second);
        Unfinished().erase(found);
    }
    return taken;
}

std::vector<std::string> EntriesOf(const std::vector<Noted>& noted, MountCrossingSteps::Undone why,
                                   MountCrossingSteps::Whose whose)
{
    std::vector<std::string> entries;
    for (const Noted& step : noted) {
        if (step.why == why && step.whose == whose
            && std::find(entries.begin(), entries.end(), step.entry) == entries.end())
            entries.push_back(step.entry);
    }
    return entries;
}

fs::file_type TypeOf(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

// The data of every file of the copy, then every folder of it, reach the
// disk before the copy takes the entry's name.
bool SyncCopy(const fs::path& copy)
{
    platform::DiskSync& sync = platform::DiskSync::Current();
    if (TypeOf(copy) != fs::file_type::directory)
        return sync.SyncFileData(copy.string());
    std::error_code ec;
    for (fs::recursive_directory_iterator it(copy, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_type type = it->symlink_status(ec).type();
        if (type == fs::file_type::regular && !sync.SyncFileData(it->path().string()))
            return false;
        if (type == fs::file_type::directory && !sync.SyncFolder(it->path().string()))
            return false;
    }
    return !ec && sync.SyncFolder(copy.string());
}

fs::path CarriedCopyOf(const fs::path& there)
{
    return there.parent_path() / (kCarriedPrefix + there.filename().string());
}

// Removes the carried copies in `folder` and in its folders down to `depth`
// more, links not followed; notes those that stay.
void RemoveCarriedCopiesIn(const fs::path& folder, std::size_t depth, std::vector<std::string>* left)
{
    std::error_code walkError;
    for (fs::directory_iterator it(folder, walkError), end; !walkError && it != end; it.increment(walkError)) {
        std::error_code ec;
        if (it->path().filename().string().rfind(kCarriedPrefix, 0) == 0) {
            fs::remove_all(it->path(), ec);
            if (ec)
                left->push_back(it->path().string());
        } else if (depth > 0 && it->symlink_status(ec).type() == fs::file_type::directory) {
            RemoveCarriedCopiesIn(it->path(), depth - 1, left);
        }
    }
}

}  // namespace

std::vector<std::string> MountCrossingSteps::ReportUnfinished(const std::string& target)
{
    const std::vector<Noted> noted = TakeNoted(target);
    if (noted.empty())
        return {};
    using enum Undone;
    if (const auto entries = EntriesOf(noted, kMountInTheWay, Whose::kEarlierSave); !entries.empty())
        UserMessages::ShowWarningNaming(kStringSaveStepsLeftUndone,
                                        "The last save of this job could not be finished; these parts of the job "
                                        "stayed as they were (a mount in the job is never changed):\n%1",
                                        entries);
    if (const auto entries = EntriesOf(noted, kFailed, Whose::kEarlierSave); !entries.empty())
        UserMessages::ShowWarningNaming(kStringSaveStepsRetried,
                                        "The last save of this job could not be finished; these parts of the job "
                                        "stayed as they were. The next open or save of the job tries again:\n%1",
                                        entries);
    std::vector<std::string> thisSave = EntriesOf(noted, kFailed, Whose::kThisSave);
    const std::vector<std::string> mounted = EntriesOf(noted, kMountInTheWay, Whose::kThisSave);
    thisSave.insert(thisSave.end(), mounted.begin(), mounted.end());
    if (!thisSave.empty())
        UserMessages::ShowWarningNaming(kStringThisSaveStepsUndone,
                                        "This save could not be finished: these parts of the job stayed as they "
                                        "were. The next open or save of the job tries again to finish it (a mount "
                                        "in the job is never changed):\n%1",
                                        thisSave);
    const bool copiesKept = std::any_of(noted.begin(), noted.end(), [](const Noted& step) {
        return step.why == kCopyKept;
    });
    // The copies stayed in the folder of the save's new entries, which was
    // set aside under a leftover name when it could not be removed.
    const std::vector<std::string> kept = copiesKept ? JobFolderStaging::RemoveLeftovers(target)
                                                     : std::vector<std::string>{};
    if (!kept.empty())
        UserMessages::ShowWarningNaming(kStringRetiredCopiesKept,
                                        "The job was saved, but a copy the save carried parts of the job from could "
                                        "not be removed. It lies here:\n%1\nYou can remove it yourself.",
                                        kept);
    return kept;
}

bool MountCrossingSteps::HoldsAMount(const fs::path& entry)
{
    platform::MountIdentity& mounts = platform::MountIdentity::Current();
    const fs::file_type type = TypeOf(entry);
    if (type == fs::file_type::not_found || type == fs::file_type::symlink)
        return false;
    return mounts.IsMountPoint(entry.string())
           || (type == fs::file_type::directory && !mounts.MountPointsBelow(entry.string()).empty());
}

bool MountCrossingSteps::PutInPlace(const fs::path& written, const fs::path& there, const fs::path& retired,
                                    std::error_code& ec)
{
    const fs::path copy = CarriedCopyOf(there);
    fs::remove_all(copy, ec);
    if (!ec)
        fs::copy(written, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (!ec && !SyncCopy(copy))
        ec = std::make_error_code(std::errc::io_error);
    // A folder cannot be renamed onto one that holds names; the record says
    // the old one goes.
    if (!ec && TypeOf(there) == fs::file_type::directory)
        fs::remove_all(there, ec);
    if (!ec) {
        if (const int error = platform::EntryMoves::Current().Rename(copy.string(), there.string()))
            ec = std::error_code(error, std::generic_category());
    }
    if (ec) {
        std::error_code ignored;
        fs::remove_all(copy, ignored);
        return true;
    }
    // The entry and `written` lie on two file systems: the new name is on
    // the disk before `written` starts to go, and `written` goes whole, in
    // one rename, before anything of it is removed. A copy half removed
    // would be carried over the good entry by the next try.
    platform::DiskSync& sync = platform::DiskSync::Current();
    fs::remove_all(retired, ec);
    if (!ec && !sync.SyncFolder(there.parent_path().string()))
        ec = std::make_error_code(std::errc::io_error);
    if (!ec) {
        if (const int error = platform::EntryMoves::Current().Rename(written.string(), retired.string()))
            ec = std::error_code(error, std::generic_category());
    }
    if (!ec
        && (!sync.SyncFolder(written.parent_path().string())
            || (retired.parent_path() != written.parent_path() && !sync.SyncFolder(retired.parent_path().string()))))
        ec = std::make_error_code(std::errc::io_error);
    if (ec)
        return true;
    // The step is taken: a retired copy that stays is no part of the job.
    std::error_code removal;
    fs::remove_all(retired, removal);
    return !removal;
}

void MountCrossingSteps::RemoveCarriedCopy(const fs::path& there)
{
    std::error_code ec;
    fs::remove_all(CarriedCopyOf(there), ec);
}

std::vector<std::string> MountCrossingSteps::RemoveCarriedCopies(const std::string& target)
{
    // A copy is carried only onto a mount other than the one beside the
    // job, where the save's new entries wait: a mount inside the job, or
    // the job folder itself.
    platform::MountIdentity& mounts = platform::MountIdentity::Current();
    std::vector<std::string> points = mounts.MountPointsBelow(target);
    std::error_code ec;
    const fs::path job = fs::weakly_canonical(fs::absolute(target, ec), ec).lexically_normal();
    if (ec)
        return {};
    if (mounts.IsMountPoint(target))
        points.push_back(job.string());
    std::vector<std::string> left;
    for (const std::string& point : points) {
        const fs::path below = fs::path(point).lexically_relative(job);
        const std::size_t depth = below == "." ? 0 : static_cast<std::size_t>(std::distance(below.begin(), below.end()));
        if (depth <= kDeepestHolder && TypeOf(point) == fs::file_type::directory)
            RemoveCarriedCopiesIn(point, kDeepestHolder - depth, &left);
    }
    return left;
}

void MountCrossingSteps::RemoveInPlace(const fs::path& entry, std::error_code& ec)
{
    fs::remove_all(entry, ec);
}

void MountCrossingSteps::NoteUnfinished(const std::string& target, const std::string& entry, Undone why,
                                        Whose whose)
{
    const std::lock_guard<std::mutex> hold(unfinishedLock);
    Unfinished()[JobFolderKey(target)].push_back({entry, why, whose});
}

std::vector<std::string> MountCrossingSteps::TakeUnfinished(const std::string& target)
{
    std::vector<std::string> taken;
    for (const Noted& step : TakeNoted(target))
        taken.push_back(step.entry);
    return taken;
}
