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
#include "storage/SaveMarks.h"
#include "storage/StorageLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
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

// A tree of this class's names that cannot be removed (a folder in it this
// user may not empty) is renamed aside under a leftover name, so that it
// never takes the name the next save needs; false only when it still holds
// that name.
bool SetAsideAsLeftover(const std::string& path, const std::string& target)
{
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

// Only ever called on the names this class gives its folders.
bool RemoveOwnTree(const std::string& path, const std::string& target)
{
    return RemoveTree(path) || SetAsideAsLeftover(path, target);
}

// A save's folder (a staging folder, an old folder moved out of the job's
// place) goes with its marks last: stopped half-way, what is left of it is
// still told for what it was, and once only the marks went it is empty.
bool RemoveMarksLast(const std::string& path)
{
    if (TypeOf(path) != fs::file_type::directory)
        return RemoveTree(path);
    std::vector<std::string> entries;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (!SaveMarks::IsMarkName(it->path().filename().string()))
            entries.push_back(it->path().string());
    }
    if (ec)
        return false;
    for (const std::string& entry : entries) {
        if (!RemoveTree(entry))
            return false;
    }
    // Whatever a mark's name holds that is no mark goes with the folder.
    SaveMarks::RemoveOwnSaveMark(path);
    SaveMarks::RemoveOldFolderMark(path);
    return RemoveTree(path);
}

bool RemoveSaveFolder(const std::string& path, const std::string& target)
{
    return RemoveMarksLast(path) || SetAsideAsLeftover(path, target);
}

bool IsEmptyFolder(const std::string& folder)
{
    std::error_code ec;
    return fs::is_empty(folder, ec) && !ec;
}

// What stands in the target's place, as the recovery tells it apart.
enum class Place {
    kMissing,
    // A real folder: the save's own result where its mark carries the
    // token of the old folder beside it; else a job as saved before, or
    // one put there by the user or another program.
    kFolder,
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
        return Place::kFolder;
    default:
        return Place::kOther;
    }
}

// What becomes of a real folder at the staging folder's name beside
// `target`: kept as what it is, or nothing (it is removed).
std::optional<KeptAlbumNames::Kind> StagingFolderKeptAs(const std::string& staging, const std::string& target,
                                                        Place place)
{
    // The old folder an exchange took out of the job's place: removed only
    // beside that save's own result.
    if (SaveMarks::IsAnOldFolder(staging)) {
        if (place == Place::kFolder && SaveMarks::IsOldFolderOf(staging, target))
            return std::nullopt;
        return KeptAlbumNames::Kind::kOld;
    }
    // An unfinished first save, or one beside the folder moved aside that
    // is put back.
    if (place == Place::kMissing)
        return std::nullopt;
    if (SaveMarks::HasOwnSaveMark(staging)) {
        // An unfinished save: beside a real folder, that folder is the job;
        // beside a link or a file the save is all there is of the job as
        // the program wrote it last.
        if (place == Place::kOther)
            return KeptAlbumNames::Kind::kNew;
        return std::nullopt;
    }
    // Neither mark: the old folder an earlier version's exchange took out.
    if (!IsEmptyFolder(staging))
        return KeptAlbumNames::Kind::kOld;
    return std::nullopt;
}

// A folder of the save's is kept as an album of its own, without the token
// that tied it to the save.
bool KeepAlbum(const std::string& folder, const std::string& target, KeptAlbumNames::Kind kind)
{
    SaveMarks::RemoveOldFolderMark(folder);
    return JobFolderMends::Keep(folder, target, kind);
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
    token_ = SaveMarks::NewToken();
    if (!SaveMarks::MarkStaging(staging_, token_)) {
        qCWarning(lcStorage) << "A staging folder cannot be marked as the save's own:" << staging_.c_str();
        Abandon();
        return false;
    }
    // Marks the target kept (ones that could not be removed) are not
    // mirrored: the staging folder's is its own, and the new folder is no
    // old one.
    std::vector<std::string> leftOut = leftOut_;
    leftOut.emplace_back(fs::path(SaveMarks::OwnSaveMarkIn(staging_)).filename().string());
    leftOut.emplace_back(fs::path(SaveMarks::OldFolderMarkIn(staging_)).filename().string());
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
        placed = SwapMarkedIntoPlace();
    if (!placed) {
        qCWarning(lcStorage) << "A saved folder cannot take the place of:" << target_.c_str();
        RemoveSaveFolder(staging_, target_);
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
        oldGone = RemoveSaveFolder(StagingPathFor(target_), target_);
        oldGone = RemoveSaveFolder(MovedAsidePathFor(target_), target_) && oldGone;
    }
    // The mark tells the next recovery that an old folder beside the target
    // is this save's to remove; it goes only once there is none.
    if (oldGone)
        SaveMarks::RemoveOwnSaveMark(target_);
    return true;
}

bool JobFolderStaging::SwapMarkedIntoPlace()
{
    // The old folder carries this save's token out of the job's place. A
    // save that cannot write it goes on: an old folder a crash then leaves
    // is kept and named rather than removed.
    if (!SaveMarks::MarkOldFolder(target_, token_))
        qCWarning(lcStorage) << "A job folder cannot be marked as the one a save replaces:" << target_.c_str();
    if (SwapIntoPlace())
        return true;
    SaveMarks::RemoveOldFolderMark(target_);
    return false;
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
    RemoveSaveFolder(staging_, target_);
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
    // folder whose mark does not carry its token, which is kept too.
    if (stagingIsFolder && asideIsFolder && place != Place::kMissing) {
        const bool keptNew = KeepAlbum(staging, target, KeptAlbumNames::Kind::kNew);
        return KeepAlbum(aside, target, KeptAlbumNames::Kind::kOld) && keptNew && recovered;
    }

    if (stagingType != fs::file_type::not_found) {
        const std::optional<KeptAlbumNames::Kind> keptAs
            = stagingIsFolder ? StagingFolderKeptAs(staging, target, place) : std::nullopt;
        if (!keptAs)
            recovered = RemoveSaveFolder(staging, target) && recovered;
        else
            recovered = KeepAlbum(staging, target, *keptAs) && recovered;
    }

    if (asideType != fs::file_type::not_found) {
        if (place == Place::kMissing && asideIsFolder) {
            // The save stopped between moving the old folder aside and
            // renaming the new one in; the old folder is the job. Its token
            // goes first, so that the rename is the last step and a crash
            // after it loses no word of the job put back.
            SaveMarks::RemoveOldFolderMark(aside);
            const int error = RenameEntry(aside, target);
            if (error != 0)
                qCWarning(lcStorage) << "A job folder moved aside cannot be put back:" << aside.c_str();
            else
                JobFolderMends::NotePutBack(target);
            recovered = error == 0 && recovered;
        } else if (asideIsFolder && !SaveMarks::IsOldFolderOf(aside, target) && !IsEmptyFolder(aside)) {
            // Beside anything but the result of the save that moved it
            // aside (a copy put back by hand, with another save's mark or
            // none), the job as last saved is kept.
            recovered = KeepAlbum(aside, target, KeptAlbumNames::Kind::kOld) && recovered;
        } else {
            recovered = RemoveSaveFolder(aside, target) && recovered;
        }
    }

    // In a real folder in the job's place, a token is one written just
    // before a swap that never came (or the job put back carried it), and
    // the mark has done its work once no folder of a save is beside it.
    if (PlaceOf(target) == Place::kFolder) {
        if (!SaveMarks::RemoveOldFolderMark(target))
            qCWarning(lcStorage) << "A save's mark in a job folder cannot be removed:" << target.c_str();
        if (TypeOf(staging) == fs::file_type::not_found && TypeOf(aside) == fs::file_type::not_found
            && !SaveMarks::RemoveOwnSaveMark(target)) {
            qCWarning(lcStorage) << "A save's mark in a job folder cannot be removed:" << target.c_str();
            recovered = false;
        }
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
    return SaveMarks::OwnSaveMarkIn(folder);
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
