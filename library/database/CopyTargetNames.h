#pragma once

#include "common/CaseBlindNames.h"
#include "library/database/ImageInfoRecord.h"

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
class FolderCaseProbe;
}

// The names the photo files of a job take in a new job's folder (Save As).
// Each record keeps its own, except where the new folder takes two records'
// names for one file: a job an earlier version made may name two photos'
// files in two cases, and a folder on exFAT or vfat holds one of them.
// There the later record's file takes a name free in every case in the new
// job, and the record names it, so that no copy lands on another's file.
// Whether a folder takes two cases for one file is asked of the folder.
class CopyTargetNames {
public:
    // root: the new job's "ImageContents"; probe not owned.
    CopyTargetNames(std::string root, const platform::FolderCaseProbe& probe);
    ~CopyTargetNames();
    CopyTargetNames(const CopyTargetNames&) = delete;
    CopyTargetNames& operator=(const CopyTargetNames&) = delete;

    // The names of the records, in their order (null records are skipped
    // and keep an empty entry). False when a record's file meets another's
    // and no free name can be given to it: Clash() names the two.
    bool Plan(const std::vector<const ImageInfoRecord*>& records);

    // Per record, a copy whose three names are those of the new job.
    const std::vector<ImageInfoRecord>& Names() const { return names_; }
    // Indexes of the earlier and the later record of the clash Plan met.
    std::size_t ClashFirst() const { return clashFirst_; }
    std::size_t ClashSecond() const { return clashSecond_; }

private:
    // The new file's path; empty for a name the copy does not take into
    // the folder (absolute, or refused by the stored-path conversion).
    std::string Target(const std::string& stored) const;
    // The path as the new folder tells it from others.
    std::string Key(const std::string& target);
    bool FolderIgnoresCase(const std::string& folder);
    const CaseBlindNames& EntriesOf(const std::string& folder);
    // A stored name beside `stored`, "name(N).ext", that is free in every
    // case in the new job; false when there is none.
    bool FreeName(const std::string& stored, std::string* free);

    std::string root_;
    const platform::FolderCaseProbe& probe_;
    std::vector<ImageInfoRecord> names_;
    std::map<std::string, bool> ignoresCase_;
    std::map<std::string, CaseBlindNames> entries_;
    // Every name of the job, folded: a new name must be none of them.
    std::unordered_set<std::string> jobNames_;
    // The key each file of the new job takes, with the record it is for and
    // its exact path.
    std::unordered_map<std::string, std::pair<std::size_t, std::string>> taken_;
    std::size_t clashFirst_ = 0;
    std::size_t clashSecond_ = 0;
};
