#pragma once

#include "library/database/CFLGroupDB.h"
#include "library/database/CFLImageInfoDB.h"
#include "library/database/ImageDBError.h"
#include "library/database/ImageInfoPathForm.h"
#include "library/database/ImageInfoRecord.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CFLImageFileLocator;
class DropsNamedByRecords;
class WorkCopyListing;

namespace platform {
class ProgressSink;
}

// What the image database's families (import, rotation, commit) share with
// it: the image list and the groups, the committed and the work folder, the
// locks, the last error, the busy mark of a long operation, the file
// locator, the progress sink and the moved sources; and the answers about
// records each of them asks. The database owns it and hands it to each
// family.
//
// Locks: `lock` serialises composite operations, `listLock` the image list;
// always lock first, then the list lock. Both are recursive, so an operation
// may call another on the same thread.
struct FolderTreeDBCore {
    explicit FolderTreeDBCore(ImageInfoPathForm form);

    // Marks the database busy for a long operation; a nested change is
    // refused while it lasts.
    class BusyScope {
    public:
        explicit BusyScope(bool& busy)
            : busy_(busy)
        {
            busy_ = true;
        }
        ~BusyScope() { busy_ = false; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        bool& busy_;
    };

    // "ImageContents" below the folder; false for an empty folder.
    static bool MakeContentsFolder(const std::string& folder, std::string* out);
    // The progress lines: 0 "Saving ImageGroup", 1 "Updating ImageGroup",
    // 2 "Done".
    static std::string ProgressText(int index);

    ImageInfoRecord* RecordAt(int index, int group);
    // A copy of the record, an empty one when there is none; lastError
    // tells which.
    bool CopyRecordAt(ImageInfoRecord* out, int index, int group);
    // Refuses a change while a long operation pumps events.
    bool RefusedAsBusy();
    // The file a stored name reads, in either folder (a file whose name
    // differs in case when the exact one is missing: a job made elsewhere).
    std::string MakeCommittedPath(const std::string& name) const;
    std::string MakeWorkPath(const std::string& name) const;
    // The file a write or removal of a stored name in the work folder acts
    // on: the name exactly as stored.
    std::string MakeWorkTarget(const std::string& name) const;
    // Where a save writes the committed file of a stored name, exactly as
    // stored: its committed path, or while a save writes beside the
    // committed folder, its place there (noted as written); empty for a
    // name outside the committed folder then.
    std::string MakeCommitTarget(const std::string& name);
    // A path in the committed folder as names below it, '/' between them;
    // false for anything else.
    bool BelowCommitted(const std::string& path, std::string* relative) const;
    // Whether a record's files are still to be committed: pending, or held
    // by the work copy and missing in the committed folder or different
    // there (a save that did not land after it cleared the pending flags).
    // `work` lists the work folder once for all the records asked, so that
    // only the names it holds are looked up on the disk.
    bool NeedsCommit(const ImageInfoRecord& record, const WorkCopyListing& work) const;
    // The list indexes of the records with an id that need a commit, in
    // list order, from one listing of the work folder.
    std::vector<int> ImagesToCommit();
    // mode 1: rotations to apply; mode 0: records to commit (ImagesToCommit).
    std::uint16_t CountPendingImages(int mode);
    void RemoveBackups(const ImageInfoRecord& record);
    // Shows every record of the image list to the check.
    void ShowRecordsTo(DropsNamedByRecords& check);
    // Lists the committed files (paths in the committed folder) the Trash
    // gave up, to go with the next save that writes the list.
    void ListToDrop(const std::vector<std::string>& files);
    // Removes the files listed to drop from the committed folder (a save's
    // staging copy of the job), noting those gone.
    void DropCommittedFiles();
    // The save that removed them has landed: they are listed no more.
    void ForgetDroppedFiles();
    // Whether this user can reach the committed folder and every folder the
    // records' names lead through. One it may not enter hides the lists, or
    // the photos they name: it does not hold none.
    bool CommittedFoldersReachable() const;
    void BeginProgress(int total);
    void StepProgress(int position, const std::string& text);
    void PumpProgress();

    std::unique_ptr<CFLImageInfoDB> imageList;
    std::unique_ptr<CFLGroupDB> groupDB;
    std::string imageContentsFolder;
    std::string workImageContentsFolder;
    // While a save writes beside the committed folder: "ImageContents" below
    // its side folder, and the names (below "ImageContents") it wrote there,
    // a name perhaps more than once.
    std::string besideFolder;
    std::vector<std::string> writtenBeside;
    // The committed files of the photos the Trash gave up, as names below
    // "ImageContents": the list on the disk names them until a save that
    // removes them has landed, so they stay listed until then, from one
    // failed save to the next. And those the last save that wrote the list
    // removed (or is to remove once it lands).
    std::vector<std::string> committedToDrop;
    std::vector<std::string> droppedBySave;
    int lastError = kImageDBOk;
    platform::ProgressSink* progress = nullptr;
    std::recursive_mutex lock;
    std::recursive_mutex listLock;
    const CFLImageFileLocator* locator = nullptr;
    bool busy = false;
    // Sources imported with `move`, by record id, until a landed save lets
    // them go.
    std::map<std::string, std::string> movedSources;
};
