#pragma once

#include "library/database/StoredNameSieve.h"
#include "platform/files/FolderCaseAnswers.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct ImageInfoRecord;

// Of the files a save is to remove from a photo folder, those the records of
// a photo list still name. A record's stored name reaches the file the
// stored-path conversion leads it to in that folder (an entry whose case
// differs, for a file made on Windows, included), or the file the save puts
// there under that very name; such a file is a photo's own, whatever listed
// it to go. A dropped name that differs from a record's only in case is
// judged by name where its folder ignores case (the two spellings open one
// file there, on every driver) and by identity where the folder tells the
// cases apart (a link of the record's file). Only the names the case rule
// of the sieve lets through are looked up on the disk, so a list of
// thousands of photos costs a few lookups.
class DropsNamedByRecords {
public:
    // `dropped` and `put`: names below `folder`, '/' between them.
    DropsNamedByRecords(std::string folder, const std::vector<std::string>& dropped,
                        const std::vector<std::string>& put);
    // The check of a save into `jobFolder`: `dropped` and `put` are paths
    // below it, '/' between names, of which those in the job's photo folder
    // count.
    static DropsNamedByRecords OfJobSave(const std::string& jobFolder, const std::vector<std::string>& dropped,
                                         const std::vector<std::string>& put);

    // Whether any file is to be checked.
    bool Any() const { return !dropped_.empty(); }
    // One stored name of a record; the three of a record.
    void Visit(const std::string& stored);
    void VisitRecord(const ImageInfoRecord& record);
    // For a check OfJobSave, the records of the job's photo list: the one
    // waiting below `putFolder` (laid out as the job) when the save puts
    // one, else the job's own. Every file counts as named when that list
    // cannot be read: a file it may name is no file to remove.
    void VisitSavedList(const std::string& putFolder);

    // The dropped names that a name visited reaches.
    const std::set<std::string>& Named() const { return named_; }
    // The same as paths below the job, for a check OfJobSave.
    std::vector<std::string> NamedInJob() const;

private:
    // Whether the folder of a dropped name takes two spellings for one
    // file: asked of each folder once, and only when a name visited meets a
    // drop in another case.
    bool FolderIgnoresCase(const std::string& dropped);

    std::string folder_;
    // What a name below the folder is below the job.
    std::string prefix_;
    std::set<std::string> dropped_;
    // The dropped names by their case folding.
    std::map<std::string, std::vector<std::string>> droppedByFolded_;
    std::set<std::string> put_;
    StoredNameSieve sieve_;
    std::set<std::string> named_;
    platform::FolderCaseAnswers folders_;
};
