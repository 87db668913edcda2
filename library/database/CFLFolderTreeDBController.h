#pragma once

#include "library/database/CFLFolderTreeDB.h"
#include "library/database/FolderDatabaseWriter.h"
#include "library/database/ImageInfoDBHeader.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A thumbnail still to be made for a folder database: the record it fills,
// the picture, and the thumbnail's name, reserved when the work was planned
// so two pictures of one stem never take the same name.
struct FolderThumbnailJob {
    std::string id;
    std::string source;
    std::string thumbnail;
};

// What one thumbnail build found; `built` false leaves the record out.
struct FolderThumbnailResult {
    std::string id;
    bool built = false;
    int errorCode = 0;
    ImageFileInfo fileInfo{};
};

// The image database of a photo folder on disk: one record per image file
// directly in the folder and a thumbnail of each in "FLThumbnails" of the
// database folder (the folder itself or its mirror). A visit keeps the
// records of unchanged files (same path, size and time) and builds only what
// is new or changed; the builds need no database, so they may run on any
// thread. Nothing outside the folder and its "FLThumbnails" is read for the
// database, and only files the database names inside "FLThumbnails" are
// ever deleted.
class CFLFolderTreeDBController : public CFLFolderTreeDB {
public:
    static constexpr const char* kThumbnailsFolder = "FLThumbnails";
    static constexpr const char* kCurrentVersion = "2.01";
    static constexpr int kThumbnailBox = 240;

    CFLFolderTreeDBController();
    ~CFLFolderTreeDBController() override;

    // The records at once, with the work still to do: unchanged files keep
    // their records, new and changed ones get a record and a job. False when
    // the folder cannot be listed or has no image file.
    bool PrepareImageInfoList(const std::string& folder, const std::string& databaseFolder,
                              std::vector<FolderThumbnailJob>* jobs);
    // Takes no lock and reads no database, so any thread may build. `picture`
    // (may be NULL) receives the thumbnail's pixels as written, null when the
    // build failed. The thumbnail is not yet synced to the disk: the next
    // write of the database file syncs it first.
    static FolderThumbnailResult BuildFolderThumbnail(const FolderThumbnailJob& job, QImage* picture = nullptr);
    // Fills the record of a build, or drops it when the build failed.
    void StoreFolderThumbnail(const FolderThumbnailResult& result);
    // Stores a build of the jobs last prepared and writes the file when it
    // was the last one still awaited. A result of an earlier visit finds no
    // record and changes nothing.
    void LandFolderThumbnail(const FolderThumbnailResult& result);
    // Hands the file to the database's writer thread when it no longer says
    // what the records are (true then): a list leaving the folder mid-way
    // leaves a database the next visit completes, and names every thumbnail
    // a build still running will write. A write that fails leaves the file
    // to be written by the next flush.
    bool FlushImageInfoList();
    // The database file with the records now held, written at once after
    // the writes handed over before; false when not written.
    bool WriteImageInfoList();
    // Returns once the writes handed over are on the disk (or failed).
    void WaitForWrites();
    // For results that land later, on the user-interface thread: it expires
    // with the controller.
    std::weak_ptr<CFLFolderTreeDBController> LandingHandle() const { return landing_; }

    // Prepare, build every job with progress, store and write: the records,
    // or null when the folder has no usable image.
    CFLImageInfoDB::Records* GetImageInfoList(const std::string& folder, const std::string& databaseFolder);

    bool FindDatabaseFile(const std::string& databaseFolder);
    bool IsOldVersion() const;
    // A picture of the last visit had a colour format no thumbnail is made of.
    bool HadUnsupportedImage() const { return hadUnsupportedImage_; }
    const std::string& GetDatabaseFile() const { return databaseFile_; }

    // Full paths of the image files (.jpg .jpe .jpeg .tif .tiff .bmp, any
    // case) directly in the folder; false when it cannot be listed.
    static bool ListImageFiles(const std::string& folder, std::vector<std::string>* out);

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    // What one write of the database file needs, copied so that it can be
    // written while the records change.
    struct ImageInfoListSnapshot {
        std::string thumbnailsFolder;
        std::string databaseFile;
        int numOfSrcImgFiles = 0;
        // The thumbnails to sync before the file that names them.
        std::vector<std::string> thumbnailsToSync;
        CFLImageInfoDB::Records records;
    };

    ImageInfoListSnapshot TakeSnapshot();
    static bool WriteSnapshot(const ImageInfoListSnapshot& snapshot);
    void TakeWriteFailure();

    // The records of the file on disk that may be trusted, by original path;
    // the others' thumbnails inside "FLThumbnails" are deleted. True when
    // any record was dropped.
    bool TakeStoredRecords(const std::string& folder, CFLImageInfoDB::Records* kept);
    bool IsOwnThumbnail(const std::string& path) const;
    void DeleteThumbnail(const std::string& path) const;
    std::string ReserveThumbnailName(const std::string& source, const std::unordered_set<std::string>& taken) const;
    // StoreFolderThumbnail looking first at the record at `hint`: a landing
    // per build must not walk every record of a large folder.
    void StoreBuild(const FolderThumbnailResult& result, std::size_t hint);

    std::recursive_mutex ownLock_;
    ImageInfoDBHeader header_;
    std::string title_ = "Creating Database";
    std::string databaseFile_;
    std::string thumbnailsFolder_;
    int numOfSrcImgFiles_ = 0;
    bool hadUnsupportedImage_ = false;
    // The file on disk no longer says what the records are.
    bool needsWrite_ = false;
    // Thumbnails built since the last sync; after a failed write, every
    // thumbnail the records name.
    std::vector<std::string> unsyncedThumbnails_;
    bool syncAllThumbnails_ = false;
    // Ids of the jobs last prepared whose builds have not landed, with
    // where their records were put.
    std::unordered_map<std::string, std::size_t> awaited_;
    const std::shared_ptr<CFLFolderTreeDBController> landing_{this, [](CFLFolderTreeDBController*) {}};
    // Set by the writer thread when a handed-over write failed.
    std::atomic<bool> writeFailed_{false};
    // Last: drained in the destructor, before the members its writes set.
    FolderDatabaseWriter writer_;
};
