#pragma once

#include "library/database/CFLGroupDB.h"
#include "library/database/CFLImageInfoDB.h"
#include "library/database/FolderTreeDBCore.h"
#include "library/database/GroupRecord.h"
#include "library/database/ImageDBError.h"
#include "library/database/ImageInfoRecord.h"
#include "storage/JobImageDatabase.h"
#include "view/imaging/ImageRecordServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFLImageFileLocator;
class ImageCommit;
class ImageImport;
class ImageRotation;
class StoreFolderNames;

// The image database of the open job, one for the process: the image list,
// the groups and the job's photo files. The files of a job live in
// "ImageContents" of the job folder (committed) and, while the job is edited,
// new and changed ones in "ImageContents" of its working copy (pending) until
// a save commits them.
//
// The database answers the queries and makes the changes of the image list
// and the groups itself; importing, turning and committing photo files are
// families of their own (ImageImport, ImageRotation, ImageCommit), which
// share its records, folders and locks (FolderTreeDBCore) with it.
//
// Locks: see FolderTreeDBCore. Long operations (imports, turns, commits)
// run on a worker while the program is busy, reporting through the progress
// sink; a change asked for from a sink that pumps events meanwhile is
// refused with kImageDBBusy.
class CFLFolderTreeDB : public JobImageDatabase, public ImageRecordServices {
public:
    // The process-wide database, made on first use by any thread; NULL when
    // it cannot be made.
    static CFLFolderTreeDB* GetInstance();
    static void ReleaseInstance();

    CFLFolderTreeDB();
    ~CFLFolderTreeDB() override;
    CFLFolderTreeDB(const CFLFolderTreeDB&) = delete;
    CFLFolderTreeDB& operator=(const CFLFolderTreeDB&) = delete;

    // Not owned; null: no file can be found (rotations answer 9).
    void SetFileLocator(const CFLImageFileLocator* locator);
    const CFLImageFileLocator* GetFileLocator() const { return core_.locator; }

    // The folders become "ImageContents" below `folder`; false for an empty
    // folder (the old one stays).
    bool SetImageContentsFolder(const std::string& folder) override;
    bool SetWorkImageContentsFolder(const std::string& folder) override;
    std::string GetImageContentsFolder() const override;
    std::string GetWorkImageContentsFolder() const;

    int GetLastError() const { return core_.lastError; }
    void SetLastError(int code) { core_.lastError = code; }
    bool GetRotationsRestored() const;
    void SetProgressSink(platform::ProgressSink* progress) override { core_.progress = progress; }

    // Queries; group 0 is every image in list order.
    ImageInfoRecord* GetImageInfo(int index, int group);
    bool GetImageInfoCopy(ImageInfoRecord* out, int index, int group);
    // A copy of the record of that id; false, out untouched, when none has it.
    bool GetImageInfoCopyById(const std::string& id, ImageInfoRecord* out);
    bool AcquireImageInfo(ImageInfoRecord* out, int index, int group);
    int GetImageCount(int group);
    // The file sizes of the images at the indexes of the group added up, read
    // in one pass under the lock; indexes with no image count nothing.
    std::uint64_t SumFileSizes(const std::vector<int>& indexes, int group);
    bool GetImageList(std::vector<ImageInfoRecord*>* out, int group);
    int GetGroupCount();
    void GetGroups(std::map<int, GroupRecord*>* out);
    bool GroupNameExists(const std::string& name);
    // A copy with the three names as paths: in the work copy when pending,
    // else in the committed folder.
    bool GetImagePaths(ImageInfoRecord* out, int index, int group);
    std::string GetThumbnailPath(int index, int group);
    std::string GetEditThumbnailPath(int index, int group);
    std::string GetOriginalPath(int index, int group);
    // kind 0 thumbnail, 1 edit thumbnail, 2 original.
    std::string GetImagePath(int kind, int index, int group);
    std::string MakeCommittedPath(const std::string& name) const;
    std::string MakeWorkPath(const std::string& name) const;
    int GetRotation(int index, int group);
    void SetRotation(int index, int degrees, int group);
    // The use count of the record of that id moves by one, never below 0;
    // false when no record has the id.
    bool AdjustUseCount(const std::string& id, bool add);
    bool ResetUseCounts();

    // Changes.
    bool SortImages(int condition, int group);
    int AddGroup(const std::string& name);
    bool RenameGroup(int id, const std::string& name);
    bool DeleteGroup(int id);
    bool AddImageToGroup(int sourceGroup, int index, int targetGroup);
    bool RemoveImageFromGroup(int index, int group);
    // The record goes to the Trash; its files stay until the Trash is emptied.
    bool DeleteImage(int index);
    // Highest index first, so that each index names the image it named.
    bool DeleteImages(std::vector<int> indexes);

    // Import, rotation and commit.
    // A new pending record for a copy of the source; null on failure, with
    // lastError and no file left. A `move` source is deleted only by
    // DeleteMovedSources, once a save has committed the copy. A run of
    // imports hands in the names taken in the store folders it keeps for
    // the run, so that each folder is read once, not once a photo.
    ImageInfoRecord* ImportImage(const std::string& source, int group, bool move, StoreFolderNames* run = nullptr);
    // ImportImage into "Tree", the record's use count one up; an empty
    // record when the import failed.
    ImageInfoRecord AddImageFile(const std::string& source, StoreFolderNames* run = nullptr);
    // Turns the thumbnail (kind 0) and records the turn; the edit thumbnail
    // and the original follow in ApplyPendingRotations.
    bool RotateImage(int index, int group, int degrees, int kind);
    bool ApplyPendingRotations();
    void RestoreFailedRotations();
    bool CommitPendingImages() override;
    // kind 0 original, 1 thumbnail, 2 edit thumbnail.
    bool CommitImageFile(int index, int kind);
    // mode 1: rotations to apply; mode 0: pending records.
    std::uint16_t CountPendingImages(int mode);
    bool ClearPendingFlags();
    void DeleteImportedThumbnails();
    void DeleteMovedSources() override;

    // The job manager's calls.
    bool ResetAll() override;
    void ClearAll() override;
    bool Load() override;
    LoadRepairs TakeLoadRepairs() override;
    bool Save() override;
    bool HasGroupStore() const override { return true; }
    bool IsUnreadable() const override { return unreadable_; }
    void MarkUnreadable() override { unreadable_ = true; }
    bool EmptyTrash() override;
    bool BeginSaveBeside(const std::string& folder) override;
    SavedBeside EndSaveBeside() override;
    void SaveLanded() override;
    std::vector<std::string> NamedPhotoFiles(const std::string& jobFolder, const std::vector<std::string>& put,
                                             const std::vector<std::string>& dropped) override;
    std::vector<std::string> NamedPhotoFilesInSavedList(const std::string& jobFolder, const std::string& putFolder,
                                                        const std::vector<std::string>& put,
                                                        const std::vector<std::string>& dropped) const override;
    bool HasImagesToCommit() override { return CountPendingImages(0) > 0; }
    bool CopyImageFilesTo(const std::string& targetJobFolder, JobOwnerWindow* owner) override;
    void RevertCopiedNames() override;
    // Whether a copy into the job folder would be refused because two
    // photos' files land on one file there and no free name is left; their
    // shown names.
    bool FindCopyClash(const std::string& targetJobFolder, std::string* first, std::string* second);
    bool IsModified() const override;
    void ClearModified() override;

    // The view adapter's calls.
    bool ChangeUseCount(const std::string& id, bool add) override { return AdjustUseCount(id, add); }
    Lookup GetImagePaths(const std::string& id, bool resolved, Paths* out) override;

    // The progress lines: 0 "Saving ImageGroup", 1 "Updating ImageGroup",
    // 2 "Done".
    static std::string GetProgressText(int index);

    // For the stores' callers that hold the lock.
    CFLImageInfoDB& GetImageListStore() { return *core_.imageList; }
    CFLGroupDB& GetGroupStore() { return *core_.groupDB; }

protected:
    // Folder databases keep absolute names.
    explicit CFLFolderTreeDB(ImageInfoPathForm form);
    void BeginProgress(int total);
    void StepProgress(int position, const std::string& text);
    void PumpProgress();

private:
    FolderTreeDBCore core_;
    int unknownGroupIds_ = 0;
    // Set and read on the interface thread, where the job is opened.
    bool unreadable_ = false;
    std::unique_ptr<ImageImport> import_;
    std::unique_ptr<ImageRotation> rotation_;
    std::unique_ptr<ImageCommit> commit_;
};
