#pragma once

#include <string>
#include <unordered_set>

// File names compared without regard to case. A job's stored names are
// found regardless of case (a job made on Windows), and the folder may lie
// on a file system that ignores case (exFAT, vfat, a share): a name a new
// file of the job takes must therefore be free in every case, or the new
// file would be found as, or written over, another one.
class CaseBlindNames {
public:
    // Every entry of the folder; nothing for a folder that cannot be read.
    void AddFolderEntries(const std::string& folder);
    void Add(const std::string& name);
    // A name added equals this one apart from case.
    bool Holds(const std::string& name) const;

    // The name's case folding in UTF-8: equal for names equal apart from
    // case, as the stored-path conversion compares them. Bytes that are not
    // UTF-8 fold alike, which only counts more names as taken.
    static std::string Folded(const std::string& name);

private:
    std::unordered_set<std::string> folded_;
};
