/*
 * Decides, before any copying, which name each photo file takes in the new folder. Plan makes two
 * passes: the first copies the records and gathers every target path in folded form, the second
 * claims a key per target in taken_ and has FreeName rename a later record whose key is already
 * held by a different path. Gathering first keeps a new name off names of records not yet reached.
 * Folder answers and listings are looked up once per folder and kept for the object's life.
 */
#include "library/database/CopyTargetNames.h"

#include "common/StoredPath.h"
#include "library/database/CFLImageFileLocator.h"
#include "platform/files/FolderCaseProbe.h"

#include <array>
#include <filesystem>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Enough for any job a user makes; a search beyond it would only mean the
// folder is full of such names, and the Save As is refused instead.
constexpr int kMaxNumberedNames = 10000;
// The longest file name the file systems a job is saved onto take, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

CopyTargetNames::CopyTargetNames(std::string root, const platform::FolderCaseProbe& probe)
    : root_(std::move(root))
    , probe_(probe)
{
}

CopyTargetNames::~CopyTargetNames() = default;

std::string CopyTargetNames::Target(const std::string& stored) const
{
    if (stored.empty() || stored.front() == '/')
        return {};
    return CFLImageFileLocator::TargetInFolder(stored, root_);
}

bool CopyTargetNames::FolderIgnoresCase(const std::string& folder)
{
    const auto known = ignoresCase_.find(folder);
    if (known != ignoresCase_.end())
        return known->second;
    const bool ignores = probe_.IgnoresCase(folder);
    ignoresCase_.emplace(folder, ignores);
    return ignores;
}

const CaseBlindNames& CopyTargetNames::EntriesOf(const std::string& folder)
{
    const auto known = entries_.find(folder);
    if (known != entries_.end())
        return known->second;
    // References into a std::map survive later insertions, so the one returned here stays valid as
    // more folders are listed.
    CaseBlindNames& names = entries_[folder];
    names.AddFolderEntries(folder);
    return names;
}

std::string CopyTargetNames::Key(const std::string& target)
{
    // The parent folder decides, but the whole path is folded: where case is ignored, "A.jpg" and
    // "a.jpg" get one key, elsewhere two.
    return FolderIgnoresCase(FolderOf(target)) ? CaseBlindNames::Folded(target) : target;
}

bool CopyTargetNames::FreeName(const std::string& stored, std::string* free)
{
    const std::size_t slash = stored.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : stored.substr(0, slash + 1);
    const std::string name = stored.substr(folder.size());
    const std::size_t dot = name.find_last_of('.');
    // A leading dot belongs to the stem. "sub\a.jpg" gives "sub\a(1).jpg", while ".jpg" has no
    // extension and gives ".jpg(1)".
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = name.substr(stem.size());
    for (int number = 1; number <= kMaxNumberedNames; ++number) {
        const std::string candidate = folder + stem + "(" + std::to_string(number) + ")" + extension;
        const std::string target = Target(candidate);
        // A candidate that cannot be stored ends the search, since a higher number changes only
        // the digits and never shortens the name.
        if (target.empty() || !IsStorableFileName(FileNameOf(target)) || FileNameOf(target).size() > kMaxFileNameBytes)
            return false;
        // Three sources must all be clear: the job's own names in any case, the keys already
        // claimed, and what the folder holds on disk.
        if (jobNames_.count(CaseBlindNames::Folded(target)) != 0 || taken_.count(Key(target)) != 0
            || EntriesOf(FolderOf(target)).Holds(FileNameOf(target)))
            continue;
        *free = candidate;
        return true;
    }
    return false;
}

bool CopyTargetNames::Plan(const std::vector<const ImageInfoRecord*>& records)
{
    names_.assign(records.size(), ImageInfoRecord(false));
    // Each name's path in the new folder, found once: the conversion looks
    // at the disk, and a job holds thousands of names.
    std::vector<std::array<std::string, 3>> targets(records.size());
    for (std::size_t at = 0; at < records.size(); ++at) {
        if (!records[at])
            continue;
        names_[at] = *records[at];
        const ImageInfoRecord& record = *records[at];
        targets[at] = {Target(record.thumbnailPath), Target(record.editThumbnailPath), Target(record.originalPath)};
        for (const std::string& target : targets[at]) {
            if (!target.empty())
                jobNames_.insert(CaseBlindNames::Folded(target));
        }
    }
    for (std::size_t at = 0; at < records.size(); ++at) {
        if (!records[at])
            continue;
        ImageInfoRecord& names = names_[at];
        std::string* const kinds[] = {&names.thumbnailPath, &names.editThumbnailPath, &names.originalPath};
        for (std::size_t kind = 0; kind < 3; ++kind) {
            std::string target = targets[at][kind];
            if (target.empty())
                continue;
            // With "A.jpg" claimed by record 0 and "a.jpg" in record 1, a folder ignoring case
            // finds the same key with another path, so record 1 gets "a(1).jpg" if that is free.
            const auto found = taken_.find(Key(target));
            // Two records on the very same name share one file already in
            // the open job: the copy keeps that as it is.
            if (found != taken_.end() && found->second.second != target) {
                std::string free;
                if (!FreeName(*kinds[kind], &free)) {
                    clashFirst_ = found->second.first;
                    clashSecond_ = at;
                    return false;
                }
                *kinds[kind] = free;
                target = Target(free);
                // Later searches must see the new name too, or two renamed files could meet.
                jobNames_.insert(CaseBlindNames::Folded(target));
            }
            // emplace leaves an existing entry alone, so a shared name stays credited to its first
            // record, the one ClashFirst reports.
            taken_.emplace(Key(target), std::pair{at, target});
        }
    }
    return true;
}
