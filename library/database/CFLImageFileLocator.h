#pragma once

#include <string>

class CFLFolderTreeDB;
struct ImageInfoRecord;

// Turns the file names of image records into paths on the disk, against the
// two ImageContents folders of an image database: the committed one in the
// job folder and the work one in the job's working copy. One per process,
// made on first use with the process's image database and released with the
// document; tests make their own on a database of their own.
//
// A relative name goes through the stored-path conversion (either separator,
// the case of files made on Windows); one that it refuses, or that has no
// folder to go to, resolves to nothing (an empty path). An absolute name (a
// folder database's) is kept as it is.
//
// Only the committed folder is read regardless of case: a job made on
// Windows names its files there in any case. The work folder holds only
// files this program wrote under a record's own spelling, so there a
// record's file is its exact name; a work file named in another case is
// another photo's (its turn, its import).
class CFLImageFileLocator {
public:
    // NULL when it or the image database cannot be made.
    static CFLImageFileLocator* GetInstance();
    static void ReleaseInstance();

    // database is not owned and must outlive the locator; null: the
    // process-wide database, asked at every use, so that the locator never
    // holds one that was released.
    explicit CFLImageFileLocator(const CFLFolderTreeDB* database);
    virtual ~CFLImageFileLocator();
    CFLImageFileLocator(const CFLImageFileLocator&) = delete;
    CFLImageFileLocator& operator=(const CFLImageFileLocator&) = delete;

    // *out is a copy of the record whose three names are resolved in the
    // record's own folder (work when pending, else committed), or, when no
    // file is there, in the other one; false when a name resolved to nothing.
    bool ResolvePaths(const ImageInfoRecord& record, ImageInfoRecord* out) const;
    // The same in the record's own folder only, without looking at the disk;
    // false when that folder is not set.
    bool ResolvePathsInOwnFolder(const ImageInfoRecord& record, ImageInfoRecord* out) const;
    // The same in the given folder; false when a name resolved to nothing.
    // A work folder's names are exact, a committed folder's forgive case.
    static bool ResolvePathsInFolder(const ImageInfoRecord& record, ImageInfoRecord* out,
                                     const std::string& folder, bool workFolder = false);

    // The same for a copy into the folder: each file's own name exactly as
    // the record spells it (StoredPathToTarget), so that a copy never lands
    // on another photo's file whose name differs only in case.
    static bool TargetPathsInFolder(const ImageInfoRecord& record, ImageInfoRecord* out, const std::string& folder);

    // One name in the own folder of a record that is pending or not.
    std::string ResolveInOwnFolder(const std::string& name, bool pending) const;
    // One name in a folder; empty when it resolves to nothing.
    static std::string ResolveInFolder(const std::string& name, const std::string& folder);
    // One name in the work folder or a committed one, as the folder holds it.
    static std::string ResolveInFolder(const std::string& name, const std::string& folder, bool workFolder);
    // The file a write or a removal of the name in the folder acts on.
    static std::string TargetInFolder(const std::string& name, const std::string& folder);

    std::string GetOwnFolder(bool pending) const;
    std::string GetOtherFolder(bool pending) const;

private:
    const CFLFolderTreeDB* GetDatabase() const;

    const CFLFolderTreeDB* database_ = nullptr;
};
