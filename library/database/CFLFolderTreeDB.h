#pragma once

#include "storage/JobImageDatabase.h"

#include <mutex>
#include <string>
#include <vector>

// The image database of the open job, one for the process. The photos of a
// job live in "ImageContents" of the job folder (committed) and, while the
// job is edited, new ones in "ImageContents" of its working copy (pending).
//
// For now it keeps only its folders and state and moves the files between
// them; the image records and groups come with the photo library.
class CFLFolderTreeDB : public JobImageDatabase {
public:
    // The process-wide database, made on first use; NULL when it cannot be
    // made.
    static CFLFolderTreeDB* GetInstance();
    static void ReleaseInstance();

    CFLFolderTreeDB() = default;
    CFLFolderTreeDB(const CFLFolderTreeDB&) = delete;
    CFLFolderTreeDB& operator=(const CFLFolderTreeDB&) = delete;

    // The folders become "ImageContents" below `folder`; false for an empty
    // folder (the old one stays).
    bool SetImageContentsFolder(const std::string& folder) override;
    bool SetWorkImageContentsFolder(const std::string& folder) override;
    std::string GetImageContentsFolder() const override { return imageContentsFolder_; }
    std::string GetWorkImageContentsFolder() const { return workImageContentsFolder_; }

    bool ResetAll() override;
    void ClearAll() override;
    // True once the committed folder is set.
    bool Load() override;
    // Writes "imageinfo.xml" into the committed folder as a new file put in
    // the old one's place; false without a committed folder or when the file
    // cannot be written. While the database holds no image records, an index
    // the folder already has ("imageinfo.xml", and "groupinfo.xml", which is
    // never written) is kept byte for byte and only a missing one is made.
    bool Save() override;

    bool HasGroupStore() const override { return true; }
    bool EmptyTrash() override { return true; }
    // Copies every file below the pending folder that the committed folder
    // lacks or holds in an older version, sub-folders kept, reporting each
    // to the progress sink; stops at the first file that cannot be copied.
    bool CommitPendingImages() override;
    // Copies the committed, then the pending files into "ImageContents"
    // below the target, a newer pending file over its committed one; false
    // when a copy fails (the others are still made).
    bool CopyImageFilesTo(const std::string& targetJobFolder, JobOwnerWindow* owner) override;

    bool IsModified() const override { return modified_; }
    // The photo library marks its changes of the images or groups.
    void SetModified() { modified_ = true; }
    void ClearModified() override { modified_ = false; }

    void SetProgressSink(platform::ProgressSink* progress) override { progress_ = progress; }

    // The lock, owned by the caller, that serialises the image list between
    // the user-interface thread and the thumbnail loaders; NULL until given.
    void SetListLock(std::mutex* lock) { listLock_ = lock; }
    std::mutex* GetListLock() const { return listLock_; }

private:
    // Where the image records take over the index files: false until the
    // database reads and writes its records; Save then rewrites the index.
    bool WritesImageRecords() const { return false; }

    // The files below `from` (relative to it) whose copy below `to` is
    // missing or older.
    static std::vector<std::string> FilesToCopy(const std::string& from, const std::string& to);
    // Copies into a new file that then takes the target's place, so that a
    // file linked elsewhere is never written into.
    static bool CopyAsNewFile(const std::string& source, const std::string& target);

    std::string imageContentsFolder_;
    std::string workImageContentsFolder_;
    platform::ProgressSink* progress_ = nullptr;
    std::mutex* listLock_ = nullptr;
    bool modified_ = false;
};
