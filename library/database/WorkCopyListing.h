#pragma once

#include <string>
#include <unordered_set>

// The files of a work ImageContents folder, listed once. A commit asks it
// for every record instead of resolving each record's names on the disk:
// the work copy holds only what was imported or turned since the job was
// opened, so a name it does not list has no work file, and a record none of
// whose names it lists has nothing to commit unless it is pending. Names
// match apart from case and separators, as a stored name finds its file.
class WorkCopyListing {
public:
    // An empty or missing folder lists nothing. A listing the file system
    // broke off holds every name, so that each is asked of the disk.
    explicit WorkCopyListing(const std::string& folder);

    // Whether a file of that stored relative name may lie in the folder;
    // false for an absolute name, which no work copy holds.
    bool MayHold(const std::string& storedName) const;

private:
    // The name's segments joined by '\', case-folded; empty for a name that
    // is not a stored relative one.
    static std::string Key(const std::string& relative);

    std::unordered_set<std::string> keys_;
    bool complete_ = true;
};
