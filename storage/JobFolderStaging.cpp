#include "storage/JobFolderStaging.h"

#include "platform/files/DiskSync.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/FolderExchange.h"
#include "platform/files/ShellFiles.h"
#include "platform/files/Trash.h"
#include "storage/FolderMirror.h"
#include "storage/JobFolderMends.h"
#include "storage/JobFolderUpdate.h"
#include "storage/KeptAlbumNames.h"
#include "storage/StorageLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingSuffix = ".folimo-staging";
constexpr const char* kMovedAsideSuffix = ".folimo-old";
constexpr const char* kReplacedSuffix = ".folimo-replaced";
constexpr const char* kUpdateSuffix = ".folimo-update";
constexpr const char* kUpdateRecordSuffix = ".folimo-update-record";
constexpr const char* kLeftoverSuffix = ".folimo-leftover-";
constexpr const char* kKeptNoteSuffix = ".folimo-kept";
// Inside the staging folder, then inside the target until the old folder is
// gone: a name no job entry has.
constexpr const char* kOwnSaveMark = ".folimo-own-save";
constexpr int kMostLeftovers = 999;

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A hidden sibling of the target with a suffix no user folder carries by
// accident: ".Album.JOB.folimo-staging" beside "Album.JOB".
std::string SiblingName(const std::string& target, const char* suffix)
{
    const std::string path = WithoutTrailingSlashes(target);
    const std::size_t slash = path.find_last_of('/');
    const std::string parent = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return {};
    return parent + "." + name + suffix;
}

// The entry itself, links not followed; none when it cannot be told.
fs::file_type TypeOf(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

// The target's leftover of that number: ".Album.JOB.folimo-leftover-2".
std::string LeftoverName(const std::string& target, int number)
{
    return SiblingName(target, (kLeftoverSuffix + std::to_string(number)).c_str());
}

// The leftover names beside the target, first free one first; empty when
// all are taken.
std::string FreeLeftoverName(const std::string& target)
{
    for (int number = 1; number <= kMostLeftovers; ++number) {
        const std::string name = LeftoverName(target, number);
        if (!name.empty() && TypeOf(name) == fs::file_type::not_found)
            return name;
    }
    return {};
}

// The leftovers beside the target, by their numbers. One listing of the
// parent finds them, as every open asks; a parent that cannot be listed is
// asked name by name.
std::vector<std::string> LeftoversBeside(const std::string& target)
{
    const fs::path unnumbered(SiblingName(target, kLeftoverSuffix));
    if (unnumbered.empty())
        return {};
    const std::string stem = unnumbered.filename().string();
    const fs::path parent = unnumbered.has_parent_path() ? unnumbered.parent_path() : fs::path(".");
    std::vector<int> numbers;
    std::error_code listError;
    for (fs::directory_iterator it(parent, listError), end; !listError && it != end; it.increment(listError)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0)
            continue;
        const std::string digits = name.substr(stem.size());
        if (digits.size() > 3 || digits[0] == '0'
            || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (const int number = std::stoi(digits); number <= kMostLeftovers)
            numbers.push_back(number);
    }
    if (listError) {
        numbers.clear();
        for (int number = 1; number <= kMostLeftovers; ++number) {
            if (TypeOf(LeftoverName(target, number)) != fs::file_type::not_found)
                numbers.push_back(number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> leftovers;
    for (const int number : numbers)
        leftovers.push_back(LeftoverName(target, number));
    return leftovers;
}

// Removes a tree of this class's own, but never what another file system
// mounted in it holds (ShellFiles stops at a mount point): such a tree
// stays, as one that cannot be removed.
bool RemoveTree(const std::string& path)
{
    const int removed = platform::ShellFiles::Delete(path, platform::ShellFiles::Options::Quiet());
    return removed == platform::ShellFiles::kOk || removed == platform::ShellFiles::kSourceMissing;
}

// Only ever called on the names this class gives its folders. A tree that
// cannot be removed (a folder in it this user may not empty) is renamed
// aside under a leftover name, so that it never takes the name the next
// save needs; false only when it still holds that name.
bool RemoveOwnTree(const std::string& path, const std::string& target)
{
    if (RemoveTree(path))
        return true;
    const std::string leftover = FreeLeftoverName(target);
    std::error_code renameError;
    if (!leftover.empty())
        fs::rename(path, leftover, renameError);
    if (leftover.empty() || renameError) {
        qCWarning(lcStorage) << "A folder of an unfinished save cannot be removed:" << path.c_str();
        return false;
    }
    qCWarning(lcStorage) << "A folder of an unfinished save cannot be removed and was set aside:" << leftover.c_str();
    return true;
}

// The mark, made before anything else is put in the staging folder: a
// staging folder without it is empty, or was not made by a save.
bool MakeOwnSaveMark(const std::string& staging)
{
    std::ofstream mark(JobFolderStaging::OwnSaveMarkIn(staging), std::ios::binary);
    mark << "Made by a save of the folder beside it; removed once the save is done.\n" << std::flush;
    return static_cast<bool>(mark);
}

bool HasOwnSaveMark(const std::string& folder)
{
    return TypeOf(JobFolderStaging::OwnSaveMarkIn(folder)) == fs::file_type::regular;
}

bool IsEmptyFolder(const std::string& folder)
{
    std::error_code ec;
    return fs::is_empty(folder, ec) && !ec;
}

// What stands in the target's place, as the recovery tells it apart.
enum class Place {
    kMissing,
    // A real folder that holds the mark: the save's own result.
    kOwnResult,
    // A real folder without the mark: a job as saved before, or one put
    // there by the user or another program.
    kOtherFolder,
    // A link, a file, anything but a real folder: never the save's.
    kOther,
    kUnknown,
};

Place PlaceOf(const std::string& target)
{
    switch (TypeOf(target)) {
    case fs::file_type::not_found:
        return Place::kMissing;
    case fs::file_type::none:
        return Place::kUnknown;
    case fs::file_type::directory:
        return HasOwnSaveMark(target) ? Place::kOwnResult : Place::kOtherFolder;
    default:
        return Place::kOther;
    }
}

int RenameEntry(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec.value();
}

}  // namespace

JobFolderStaging::JobFolderStaging(std::string target) : target_(WithoutTrailingSlashes(std::move(target))) {}

JobFolderStaging::~JobFolderStaging()
{
    Abandon();
}

bool JobFolderStaging::Begin()
{
    if (!staging_.empty())
        return false;
    const std::string staging = StagingPathFor(target_);
    if (staging.empty() || !Recover(target_))
        return false;
    const fs::file_type targetType = TypeOf(target_);
    if (targetType != fs::file_type::not_found && targetType != fs::file_type::directory)
        return false;
    std::error_code ec;
    // A folder of that name still there after recovery is not ours to reuse.
    if (!fs::create_directory(staging, ec))
        return false;
    staging_ = staging;
    committed_ = false;
    linked_.clear();
    if (!MakeOwnSaveMark(staging_)) {
        qCWarning(lcStorage) << "A staging folder cannot be marked as the save's own:" << staging_.c_str();
        Abandon();
        return false;
    }
    // A mark the target kept (one that could not be removed) is not mirrored
    // over the staging folder's own.
    std::vector<std::string> leftOut = leftOut_;
    leftOut.emplace_back(kOwnSaveMark);
    if (targetType == fs::file_type::directory && !foldermirror::MirrorTree(target_, staging_, linked_, leftOut)) {
        qCWarning(lcStorage) << "A job folder cannot be mirrored for saving:" << target_.c_str();
        Abandon();
        return false;
    }
    return true;
}

bool JobFolderStaging::Commit()
{
    if (staging_.empty() || committed_)
        return false;
    committed_ = true;
    platform::DiskSync& sync = platform::DiskSync::Current();
    const fs::file_type targetType = TypeOf(target_);
    bool placed = false;
    // Only what the save wrote is synced: the links of the saved job's files
    // are on the disk already, and a sync of the whole file system would
    // wait for every other program's writes too.
    if (!foldermirror::SyncWrittenTree(staging_, linked_, sync))
        qCWarning(lcStorage) << "A saved folder cannot be put on the disk:" << staging_.c_str();
    else if (targetType == fs::file_type::not_found)
        placed = RenameFolder(staging_, target_) == 0;
    else if (targetType == fs::file_type::directory)
        placed = SwapIntoPlace();
    if (!placed) {
        qCWarning(lcStorage) << "A saved folder cannot take the place of:" << target_.c_str();
        RemoveOwnTree(staging_, target_);
        staging_.clear();
        return false;
    }
    staging_.clear();
    // Until the parent is synced the exchange itself may be lost. The new
    // folder stays in place but the save is not reported as safe, and the
    // old tree is left to the next recovery.
    if (!sync.SyncFolder(platform::ParentFolderOf(target_))) {
        qCWarning(lcStorage) << "A saved folder's place cannot be put on the disk:" << target_.c_str();
        return false;
    }
    bool oldGone = true;
    if (targetType == fs::file_type::directory) {
        if (leftOutDisposal_ == LeftOut::kTrashed) {
            TrashLeftOut(StagingPathFor(target_));
            TrashLeftOut(MovedAsidePathFor(target_));
        }
        // The new folder is in place: an old tree that cannot be removed now
        // is removed by the next recovery and does not undo the save.
        oldGone = RemoveOwnTree(StagingPathFor(target_), target_);
        oldGone = RemoveOwnTree(MovedAsidePathFor(target_), target_) && oldGone;
    }
    // The mark tells the next recovery that an old folder beside the target
    // is this save's to remove; it goes only once there is none.
    if (oldGone) {
        std::error_code ec;
        fs::remove(OwnSaveMarkIn(target_), ec);
    }
    return true;
}

void JobFolderStaging::TrashLeftOut(const std::string& oldTree) const
{
    if (TypeOf(oldTree) != fs::file_type::directory)
        return;
    const std::string target = WithoutTrailingSlashes(target_);
    for (const std::string& name : leftOut_) {
        const std::string entry = oldTree + "/" + name;
        const fs::file_type type = TypeOf(entry);
        if (type == fs::file_type::not_found || type == fs::file_type::none)
            continue;
        if (!platform::Trash::MoveToTrash(entry, target + "/" + name))
            qCWarning(lcStorage) << "Replaced content cannot go to the trash and is removed:" << entry.c_str();
    }
}

void JobFolderStaging::Abandon()
{
    if (staging_.empty() || committed_)
        return;
    RemoveOwnTree(staging_, target_);
    staging_.clear();
}

bool JobFolderStaging::Recover(const std::string& given)
{
    // "Album.JOB/" would follow a link in the job's place.
    const std::string target = WithoutTrailingSlashes(given);
    const std::string staging = StagingPathFor(target);
    const std::string aside = MovedAsidePathFor(target);
    if (staging.empty() || aside.empty())
        return false;
    bool recovered = JobFolderUpdate::Recover(target);
    const Place place = PlaceOf(target);
    const fs::file_type stagingType = TypeOf(staging);
    const fs::file_type asideType = TypeOf(aside);
    if (place == Place::kUnknown || stagingType == fs::file_type::none || asideType == fs::file_type::none)
        return false;
    const bool stagingIsFolder = stagingType == fs::file_type::directory;
    const bool asideIsFolder = asideType == fs::file_type::directory;

    // A save that cannot exchange two folders moves the job aside and then
    // renames the staging folder in; while both are there that second
    // rename never happened, so whatever stands in the job's place beside
    // both is not the save's but was put back. Nothing is removed then: the
    // job as last saved and the new save are kept for the user to choose,
    // under names no later recovery takes for its own. The staging folder
    // goes first: a crash after it leaves a folder moved aside beside a
    // folder without the mark, which is kept too.
    if (stagingIsFolder && asideIsFolder && place != Place::kMissing) {
        const bool keptNew = JobFolderMends::Keep(staging, target, KeptAlbumNames::Kind::kNew);
        return JobFolderMends::Keep(aside, target, KeptAlbumNames::Kind::kOld) && keptNew && recovered;
    }

    if (stagingType != fs::file_type::not_found) {
        std::optional<KeptAlbumNames::Kind> keptAs;
        if (stagingIsFolder && place != Place::kMissing) {
            if (HasOwnSaveMark(staging)) {
                // An unfinished save: beside a real folder, that folder is
                // the job; beside a link or a file the save is all there is
                // of the job as the program wrote it last.
                if (place == Place::kOther)
                    keptAs = KeptAlbumNames::Kind::kNew;
            } else if (!IsEmptyFolder(staging) && place != Place::kOwnResult) {
                // The old folder an exchange took out, beside a folder the
                // save did not put in.
                keptAs = KeptAlbumNames::Kind::kOld;
            }
        }
        if (!keptAs)
            recovered = RemoveOwnTree(staging, target) && recovered;
        else
            recovered = JobFolderMends::Keep(staging, target, *keptAs) && recovered;
    }

    if (asideType != fs::file_type::not_found) {
        if (place == Place::kMissing && asideIsFolder) {
            // The save stopped between moving the old folder aside and
            // renaming the new one in; the old folder is the job.
            const int error = RenameEntry(aside, WithoutTrailingSlashes(target));
            if (error != 0)
                qCWarning(lcStorage) << "A job folder moved aside cannot be put back:" << aside.c_str();
            else
                JobFolderMends::NotePutBack(target);
            return error == 0 && recovered;
        }
        if (asideIsFolder && place != Place::kOwnResult)
            recovered = JobFolderMends::Keep(aside, target, KeptAlbumNames::Kind::kOld) && recovered;
        else
            recovered = RemoveOwnTree(aside, target) && recovered;
    }

    if (place == Place::kOwnResult && TypeOf(staging) == fs::file_type::not_found
        && TypeOf(aside) == fs::file_type::not_found) {
        std::error_code ec;
        fs::remove(OwnSaveMarkIn(target), ec);
        recovered = !ec && recovered;
    }
    return recovered;
}

std::string JobFolderStaging::StagingPathFor(const std::string& target)
{
    return SiblingName(target, kStagingSuffix);
}

std::string JobFolderStaging::MovedAsidePathFor(const std::string& target)
{
    return SiblingName(target, kMovedAsideSuffix);
}

std::string JobFolderStaging::ReplacedPathFor(const std::string& target)
{
    return SiblingName(target, kReplacedSuffix);
}

std::string JobFolderStaging::UpdatePathFor(const std::string& target)
{
    return SiblingName(target, kUpdateSuffix);
}

std::string JobFolderStaging::UpdateRecordPathFor(const std::string& target)
{
    return SiblingName(target, kUpdateRecordSuffix);
}

std::string JobFolderStaging::KeptNotePathFor(const std::string& target)
{
    return SiblingName(target, kKeptNoteSuffix);
}

std::string JobFolderStaging::OwnSaveMarkIn(const std::string& folder)
{
    return WithoutTrailingSlashes(folder) + "/" + kOwnSaveMark;
}

bool JobFolderStaging::RemoveOwnFolder(const std::string& path, const std::string& target)
{
    return RemoveOwnTree(path, WithoutTrailingSlashes(target));
}

std::vector<std::string> JobFolderStaging::RemoveLeftovers(const std::string& target)
{
    std::vector<std::string> remaining;
    for (const std::string& name : LeftoversBeside(target)) {
        if (!RemoveTree(name))
            remaining.push_back(name);
    }
    return remaining;
}

bool JobFolderStaging::SwapIntoPlace()
{
    const int error = ExchangeFolders(staging_, target_);
    if (error == 0)
        return true;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP)
        return SwapByTwoRenames();
    return false;
}

int JobFolderStaging::ExchangeFolders(const std::string& a, const std::string& b)
{
    return platform::ExchangePaths(a, b);
}

int JobFolderStaging::RenameFolder(const std::string& from, const std::string& to)
{
    return RenameEntry(from, to);
}

bool JobFolderStaging::SwapByTwoRenames()
{
    const std::string aside = MovedAsidePathFor(target_);
    if (TypeOf(aside) != fs::file_type::not_found || RenameFolder(target_, aside) != 0)
        return false;
    if (RenameFolder(staging_, target_) == 0)
        return true;
    // Left as it is, the next recovery puts the old folder back.
    if (RenameFolder(aside, target_) != 0)
        qCWarning(lcStorage) << "A job folder moved aside cannot be put back:" << aside.c_str();
    return false;
}
