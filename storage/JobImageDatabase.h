#pragma once

#include "common/RegisteredService.h"

#include <string>
#include <vector>

class JobOwnerWindow;

namespace platform {
class ProgressSink;
}

// The job's image database as the job manager drives it: the photos a job
// uses live in "ImageContents" of the job folder (committed) and, while the
// job is edited, new ones in "ImageContents" of its working copy (pending).
// The photo library registers the process-wide database at start-up; without
// it the job manager answers that there is no image database.
class JobImageDatabase : public RegisteredService<JobImageDatabase> {
public:
    virtual ~JobImageDatabase() = default;

    // The committed and the pending folder become "ImageContents" below the
    // given folder. False when the path cannot be made.
    virtual bool SetImageContentsFolder(const std::string& folder) = 0;
    virtual bool SetWorkImageContentsFolder(const std::string& folder) = 0;
    // The committed folder; empty until set.
    virtual std::string GetImageContentsFolder() const = 0;

    // Empties the image list and the groups and makes the default groups
    // again; false when a store is missing.
    virtual bool ResetAll() = 0;
    // Empties the image list and the groups, the default groups included.
    virtual void ClearAll() = 0;
    // Reads the database files of the committed folder. False when one of
    // them cannot be read: the groups are then empty, and so is the image
    // list when it was the one that could not be read.
    virtual bool Load() = 0;
    // Writes the database files into the committed folder and removes the
    // committed files of the photos the Trash gave up there; false without
    // one or when a file was not written (the photos then stay to be
    // committed, the files to be removed).
    virtual bool Save() = 0;

    // A save of the photo list into the job's own folder that leaves the
    // committed folder untouched until the caller puts what it wrote in
    // place. From BeginSaveBeside to EndSaveBeside, what CommitPendingImages
    // and Save would write into the committed folder (committed photo files,
    // the database files) is written into "ImageContents" below `folder`
    // instead, and the committed files of the photos the Trash gave up are
    // left to the caller to remove. The pending marks stay until the save
    // has landed, so that whoever reads a photo during the save (page
    // pictures) finds the work copy's file, not the committed one it is to
    // replace. False when the database cannot save so; the caller then
    // writes the whole folder.
    virtual bool BeginSaveBeside(const std::string& folder)
    {
        static_cast<void>(folder);
        return false;
    }
    // Names below "ImageContents", '/' between them.
    struct SavedBeside {
        std::vector<std::string> written;
        std::vector<std::string> removed;
    };
    // Ends it, with what was written and is to be removed.
    virtual SavedBeside EndSaveBeside() { return {}; }
    // A save that wrote the photo list has landed: the photos it committed
    // are pending no more, and the committed files it removed are
    // forgotten. Until then, emptying the trash only lists its committed
    // files: each save that writes the list removes every file still
    // listed, so a save that fails hands them to the next.
    virtual void SaveLanded() {}
    // Of the entries a save into `jobFolder` drops (paths below it, '/'
    // between names), the photo files a photo of the job names once the
    // files the save puts (the same form) are in place: by the records the
    // database holds, which the save wrote. A save never drops such a file,
    // whatever listed it to go.
    virtual std::vector<std::string> NamedPhotoFiles(const std::string& jobFolder,
                                                     const std::vector<std::string>& put,
                                                     const std::vector<std::string>& dropped)
    {
        static_cast<void>(jobFolder);
        static_cast<void>(put);
        static_cast<void>(dropped);
        return {};
    }
    // The same by the photo list an earlier save left on the disk, for the
    // recovery of its record: the list waiting below `putFolder` when the
    // save puts one, else the job's own.
    virtual std::vector<std::string> NamedPhotoFilesInSavedList(const std::string& jobFolder,
                                                                const std::string& putFolder,
                                                                const std::vector<std::string>& put,
                                                                const std::vector<std::string>& dropped) const
    {
        static_cast<void>(jobFolder);
        static_cast<void>(putFolder);
        static_cast<void>(put);
        static_cast<void>(dropped);
        return {};
    }
    // Whether photos wait to be committed: pending, or work copy files the
    // committed folder lacks (a save that did not land).
    virtual bool HasImagesToCommit() { return false; }

    // Whether the database keeps groups (and with them a trash group).
    virtual bool HasGroupStore() const = 0;
    // Deletes the photos held in the trash group, and the files of theirs
    // no kept photo names; their committed files go with the next save that
    // writes the list into the committed folder (Save, or the caller of a
    // save beside it).
    virtual bool EmptyTrash() = 0;
    // Copies the files of every pending photo into the committed folder.
    virtual bool CommitPendingImages() = 0;
    // Copies every photo file into "ImageContents" below `targetJobFolder`.
    // A photo whose file would land on another's there takes a free name,
    // which its record names from then on.
    virtual bool CopyImageFilesTo(const std::string& targetJobFolder, JobOwnerWindow* owner) = 0;
    // The names the last CopyImageFilesTo gave records are taken back: the
    // Save As did not land.
    virtual void RevertCopiedNames() {}
    // Deletes the sources of photos imported by moving them, once the save
    // that committed their copies has landed in the job folder.
    virtual void DeleteMovedSources() = 0;

    // What the loads since the last call mended so that no photo is lost:
    // records given a new id in place of a taken or empty one, group ids
    // that named no group (dropped), and records that named no photo file
    // (dropped). The counts start again at 0.
    struct LoadRepairs {
        int newIds = 0;
        int unknownGroupIds = 0;
        int droppedRecords = 0;
        bool Any() const { return newIds > 0 || unknownGroupIds > 0 || droppedRecords > 0; }
    };
    virtual LoadRepairs TakeLoadRepairs() { return {}; }

    // Whether the database files of the open job could not be read: the job
    // is worked on without its photo list, whose files are then kept as they
    // are (never written over), and no photo is added or deleted. Emptying
    // or resetting the database ends it.
    virtual bool IsUnreadable() const = 0;
    virtual void MarkUnreadable() = 0;

    // Unsaved changes of the image list or the groups.
    virtual bool IsModified() const = 0;
    virtual void ClearModified() = 0;

    // Where the database reports its own long steps; not owned, NULL for
    // none.
    virtual void SetProgressSink(platform::ProgressSink* progress) = 0;
};
