#pragma once

#include <string>
#include <vector>

struct FolderTreeDBCore;
struct ImageInfoRecord;
class StoreFolderNames;

// Brings a photo into the job's image database: a copy of the source with
// its thumbnail and edit thumbnail in the work copy's "ImageContents", and a
// new pending record for them, until a save commits them.
class ImageImport {
public:
    explicit ImageImport(FolderTreeDBCore& core);

    // A new pending record for a copy of the source; null on failure, with
    // lastError and no file left. A `move` source is deleted only once a
    // save has committed the copy. `run` holds the names taken in the store
    // folders over the caller's run of imports; null for one import alone.
    ImageInfoRecord* ImportImage(const std::string& source, int group, bool move, StoreFolderNames* run);
    // Deletes the files the import under way has written.
    void DeleteImportedThumbnails();

private:
    bool AddToGroupAfterImport(ImageInfoRecord* record, int group);
    static int ImportErrorOf(int helperError);

    FolderTreeDBCore& core_;
    // The files written by the import under way, for DeleteImportedThumbnails.
    std::vector<std::string> importedFiles_;
};
