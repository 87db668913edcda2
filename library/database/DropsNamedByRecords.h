#pragma once

#include "library/database/StoredNameSieve.h"

#include <set>
#include <string>
#include <vector>

// Of the files a save is to remove from a photo folder, those the records of
// a photo list still name. A record's stored name reaches the file the
// stored-path conversion leads it to in that folder (an entry whose case
// differs, for a file made on Windows, included), or the file the save puts
// there under that very name; such a file is a photo's own, whatever listed
// it to go. Only the names the case rule of the sieve lets through are
// looked up on the disk, so a list of thousands of photos costs a few
// lookups.
class DropsNamedByRecords {
public:
    // `dropped` and `put`: names below `folder`, '/' between them.
    DropsNamedByRecords(std::string folder, const std::vector<std::string>& dropped,
                        const std::vector<std::string>& put);

    // One stored name of a record.
    void Visit(const std::string& stored);
    // The dropped names that a name visited reaches.
    const std::set<std::string>& Named() const { return named_; }

    // The same for a save into `jobFolder`: of `dropped` (paths below it,
    // '/' between names), the photo files the job's photo list names once
    // the files `put` (the same form) are in place. The list read is the
    // one waiting below `putFolder` when the save puts one, else the job's
    // own. Every photo file among them when that list cannot be read: a
    // file it may name is no file to remove.
    static std::vector<std::string> NamedBySavedList(const std::string& jobFolder, const std::string& putFolder,
                                                     const std::vector<std::string>& put,
                                                     const std::vector<std::string>& dropped);

private:
    std::string folder_;
    std::set<std::string> dropped_;
    std::set<std::string> put_;
    StoredNameSieve sieve_;
    std::set<std::string> named_;
};
