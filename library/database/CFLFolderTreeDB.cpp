/*
 * Serves a job's photo records and groups from one shared core, on which the import, rotation and
 * commit helpers work too. Methods take the core's lock first and the image list's second, and
 * call one another while holding them, so both must allow the same thread in again. Load links the
 * records to their groups, and deleting moves a record to the trash. Save writes into the
 * committed folder, or into another one between BeginSaveBeside and EndSaveBeside; in that case
 * SaveLanded does the closing steps.
 */
#include "library/database/CFLFolderTreeDB.h"

#include "common/PathStrings.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/DropsNamedByRecords.h"
#include "library/database/ImageCommit.h"
#include "library/database/ImageImport.h"
#include "library/database/ImageRotation.h"
#include "library/database/ImageStoreErrors.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace {

// Guards the making and the release of the instance, not its use: a pointer from GetInstance is
// dead after ReleaseInstance, so the release has to come after the last use.
std::mutex instanceLock;
std::unique_ptr<CFLFolderTreeDB> instance;

}  // namespace

CFLFolderTreeDB* CFLFolderTreeDB::GetInstance()
{
    const std::lock_guard guard(instanceLock);
    if (!instance) {
        try {
            instance = std::make_unique<CFLFolderTreeDB>();
        } catch (const std::bad_alloc&) {
            // The instance stays empty, so a later call tries again.
            return nullptr;
        }
    }
    return instance.get();
}

void CFLFolderTreeDB::ReleaseInstance()
{
    const std::lock_guard guard(instanceLock);
    instance.reset();
}

CFLFolderTreeDB::CFLFolderTreeDB()
    : CFLFolderTreeDB(ImageInfoPathForm::kRelative)
{
}

// Members are built in the order of their declaration: core_ has to be declared before the three
// helpers, and rotation_ before commit_, which dereferences it here.
CFLFolderTreeDB::CFLFolderTreeDB(ImageInfoPathForm form)
    : core_(form)
    , import_(std::make_unique<ImageImport>(core_))
    , rotation_(std::make_unique<ImageRotation>(core_))
    , commit_(std::make_unique<ImageCommit>(core_, *rotation_))
{
}

CFLFolderTreeDB::~CFLFolderTreeDB() = default;

// The core, the image list and the group database hold the locator separately, so it has to be
// changed through this call for the three to agree.
void CFLFolderTreeDB::SetFileLocator(const CFLImageFileLocator* locator)
{
    core_.locator = locator;
    core_.imageList->SetFileLocator(locator);
    core_.groupDB->SetFileLocator(locator);
}

bool CFLFolderTreeDB::SetImageContentsFolder(const std::string& folder)
{
    const std::lock_guard guard(core_.lock);
    return FolderTreeDBCore::MakeContentsFolder(folder, &core_.imageContentsFolder);
}

bool CFLFolderTreeDB::SetWorkImageContentsFolder(const std::string& folder)
{
    const std::lock_guard guard(core_.lock);
    return FolderTreeDBCore::MakeContentsFolder(folder, &core_.workImageContentsFolder);
}

std::string CFLFolderTreeDB::GetImageContentsFolder() const { return core_.imageContentsFolder; }

std::string CFLFolderTreeDB::GetWorkImageContentsFolder() const { return core_.workImageContentsFolder; }

// Queries.

ImageInfoRecord* CFLFolderTreeDB::GetImageInfo(int index, int group)
{
    // The lock ends with the call but the pointer goes on: it is good only as long as the database
    // keeps the record. A caller that needs the values for longer takes a copy.
    const std::lock_guard guard(core_.lock);
    return core_.RecordAt(index, group);
}

bool CFLFolderTreeDB::GetImageInfoCopy(ImageInfoRecord* out, int index, int group)
{
    return core_.CopyRecordAt(out, index, group);
}

bool CFLFolderTreeDB::GetImageInfoCopyById(const std::string& id, ImageInfoRecord* out)
{
    const std::lock_guard guard(core_.lock);
    // Held from the lookup until the copy is done, so that the record found is not removed in
    // between.
    const auto listGuard = core_.imageList->LockGuard();
    const ImageInfoRecord* record = core_.imageList->FindById(id);
    if (!record || !out)
        return false;
    *out = *record;
    return true;
}

bool CFLFolderTreeDB::AcquireImageInfo(ImageInfoRecord* out, int index, int group)
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    ImageInfoRecord* record = core_.RecordAt(index, group);
    if (!record) {
        // For a group other than 0 the last error is left as it was.
        if (group == 0)
            core_.lastError = kImageDBNoRecordInList;
        // Blanked so that the caller cannot go on with the values of an earlier record.
        if (out)
            *out = ImageInfoRecord();
        return false;
    }
    // Counted before the copy is made, so the copy shows the caller's own use: a record used twice
    // comes back with a count of 3. The call takes both locks a second time.
    AdjustUseCount(record->id, true);
    if (out)
        *out = *record;
    core_.lastError = kImageDBOk;
    return true;
}

int CFLFolderTreeDB::GetImageCount(int group)
{
    const std::lock_guard guard(core_.lock);
    // Group 0 stands for the whole image list; any other number is looked up among the groups.
    return group == 0 ? core_.imageList->GetCount() : core_.groupDB->GetImageCount(group);
}

std::uint64_t CFLFolderTreeDB::SumFileSizes(const std::vector<int>& indexes, int group)
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    std::uint64_t sum = 0;
    // An index without a record adds nothing, and an index given twice counts twice: with sizes
    // 100 and 50, the indexes 0, 0, 1 give 250.
    for (const int index : indexes) {
        if (const ImageInfoRecord* record = core_.RecordAt(index, group))
            sum += record->fileInfo.fileSize;
    }
    return sum;
}

bool CFLFolderTreeDB::GetImageList(std::vector<ImageInfoRecord*>* out, int group)
{
    const std::lock_guard guard(core_.lock);
    if (!out)
        return false;
    if (group != 0)
        return core_.groupDB->GetImageList(group, out);
    out->clear();
    // The list goes on owning the records; the caller gets plain pointers and must not delete
    // them.
    for (const auto& record : core_.imageList->GetRecords())
        out->push_back(record.get());
    return true;
}

int CFLFolderTreeDB::GetGroupCount()
{
    const std::lock_guard guard(core_.lock);
    return core_.groupDB->GetCount();
}

void CFLFolderTreeDB::GetGroups(std::map<int, GroupRecord*>* out)
{
    const std::lock_guard guard(core_.lock);
    core_.groupDB->CopyGroups(out);
}

bool CFLFolderTreeDB::GroupNameExists(const std::string& name)
{
    const std::lock_guard guard(core_.lock);
    return core_.groupDB->NameExists(name.c_str());
}

bool CFLFolderTreeDB::GetImagePaths(ImageInfoRecord* out, int index, int group)
{
    const std::lock_guard guard(core_.lock);
    ImageInfoRecord record;
    if (!GetImageInfoCopy(&record, index, group) || !out)
        return false;
    // A pending record has its files in the work folder until it is committed, so the flag picks
    // the folder.
    const std::string& folder = record.pending ? core_.workImageContentsFolder : core_.imageContentsFolder;
    // The outcome of resolving is not passed on: true from this method means that the record was
    // found, not that its files exist.
    CFLImageFileLocator::ResolvePathsInFolder(record, out, folder, record.pending);
    return true;
}

std::string CFLFolderTreeDB::GetImagePath(int kind, int index, int group)
{
    // Only the asked name is resolved: the thumbnail loader asks this of
    // every item of a list, and each resolution goes to the disk.
    std::string name;
    std::string folder;
    bool pending = false;
    {
        // The lock covers the lookup and the copying of the name and folder. The disk is asked
        // after it is given back, so a slow disk does not hold up other threads.
        const std::lock_guard guard(core_.lock);
        const auto listGuard = core_.imageList->LockGuard();
        const ImageInfoRecord* record = core_.RecordAt(index, group);
        if (!record)
            return {};
        switch (kind) {
        case 0: name = record->thumbnailPath; break;
        case 1: name = record->editThumbnailPath; break;
        case 2: name = record->originalPath; break;
        default: return {};
        }
        pending = record->pending;
        folder = pending ? core_.workImageContentsFolder : core_.imageContentsFolder;
    }
    // An unknown kind, an index without a record and a record without this name all end in an
    // empty string.
    return name.empty() ? std::string() : CFLImageFileLocator::ResolveInFolder(name, folder, pending);
}

std::string CFLFolderTreeDB::GetThumbnailPath(int index, int group) { return GetImagePath(0, index, group); }

std::string CFLFolderTreeDB::GetEditThumbnailPath(int index, int group) { return GetImagePath(1, index, group); }

std::string CFLFolderTreeDB::GetOriginalPath(int index, int group) { return GetImagePath(2, index, group); }

std::string CFLFolderTreeDB::MakeCommittedPath(const std::string& name) const
{
    return core_.MakeCommittedPath(name);
}

std::string CFLFolderTreeDB::MakeWorkPath(const std::string& name) const
{
    return core_.MakeWorkPath(name);
}

int CFLFolderTreeDB::GetRotation(int index, int group)
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    const ImageInfoRecord* record = core_.RecordAt(index, group);
    // -1 tells a missing record from a rotation of 0.
    return record ? record->rotation : -1;
}

// Sets the number in the record and touches no picture file; turning the files is the work of
// RotateImage. An index without a record is ignored.
void CFLFolderTreeDB::SetRotation(int index, int degrees, int group)
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    if (ImageInfoRecord* record = core_.RecordAt(index, group))
        record->rotation = degrees;
}

bool CFLFolderTreeDB::AdjustUseCount(const std::string& id, bool add)
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    ImageInfoRecord* record = core_.imageList->FindById(id);
    if (!record)
        return false;
    // The count stops at zero: taking a use from a record that has none leaves 0 and still returns
    // true. False means only that the id is unknown.
    if (add)
        ++record->useCount;
    else if (record->useCount > 0)
        --record->useCount;
    return true;
}

bool CFLFolderTreeDB::ResetUseCounts()
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    for (const auto& record : core_.imageList->GetRecords()) {
        if (record)
            record->useCount = 0;
    }
    return true;
}

ImageRecordServices::Lookup CFLFolderTreeDB::GetImagePaths(const std::string& id, bool resolved, Paths* out)
{
    // Works on a copy, so the disk checks further down run without the database's locks.
    ImageInfoRecord record;
    if (!GetImageInfoCopyById(id, &record))
        return Lookup::kNoRecord;
    // Starts as the record's own names, which is what the caller gets when no resolving is asked
    // for.
    ImageInfoRecord paths = record;
    bool whole = true;
    if (resolved) {
        // Only inside the job's folders: a name that would leave them
        // resolves to nothing. A pending record's file not yet turned or
        // copied into the work copy is still the committed one.
        const std::string& own = record.pending ? core_.workImageContentsFolder : core_.imageContentsFolder;
        const std::string& other = record.pending ? core_.imageContentsFolder : core_.workImageContentsFolder;
        // Without a folder of its own kind, or with a name that does not resolve, the answer is
        // kUnresolved, and the paths are still handed out as far as they got.
        whole = !own.empty() && CFLImageFileLocator::ResolvePathsInFolder(record, &paths, own, record.pending);
        ImageInfoRecord elsewhere;
        if (whole && !other.empty()
            && CFLImageFileLocator::ResolvePathsInFolder(record, &elsewhere, other, !record.pending)) {
            // Each of the three files is decided for itself, so a thumbnail can come from the work
            // folder and the original from the committed one. When neither place has the file, the
            // path in the record's own folder stays.
            for (const auto& [path, fallback] : {std::pair{&paths.thumbnailPath, &elsewhere.thumbnailPath},
                                                 std::pair{&paths.editThumbnailPath, &elsewhere.editThumbnailPath},
                                                 std::pair{&paths.originalPath, &elsewhere.originalPath}}) {
                if (!DoesPathExistStd(*path) && DoesPathExistStd(*fallback))
                    *path = *fallback;
            }
        }
    }
    if (out)
        *out = {paths.originalPath, paths.thumbnailPath, paths.editThumbnailPath};
    return whole ? Lookup::kFound : Lookup::kUnresolved;
}

// Changes.

bool CFLFolderTreeDB::SortImages(int condition, int group)
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    // Asks about the whole list even when a group is to be sorted, and records the empty list as
    // the reason.
    if (core_.imageList->GetCount() == 0) {
        core_.lastError = kImageDBListEmpty;
        return false;
    }
    return group == 0 ? core_.imageList->Sort(condition) : core_.groupDB->Sort(group, condition);
}

int CFLFolderTreeDB::AddGroup(const std::string& name)
{
    const std::lock_guard guard(core_.lock);
    // -1 is the answer while the database is busy, so callers have to check the id before they use
    // it.
    return core_.RefusedAsBusy() ? -1 : core_.groupDB->AddGroup(name);
}

bool CFLFolderTreeDB::RenameGroup(int id, const std::string& name)
{
    const std::lock_guard guard(core_.lock);
    return !core_.RefusedAsBusy() && core_.groupDB->RenameGroup(id, name);
}

bool CFLFolderTreeDB::DeleteGroup(int id)
{
    const std::lock_guard guard(core_.lock);
    // Group 0 is the whole image list and cannot be deleted.
    return id != 0 && !core_.RefusedAsBusy() && core_.groupDB->DeleteGroup(id);
}

bool CFLFolderTreeDB::AddImageToGroup(int sourceGroup, int index, int targetGroup)
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    // From a real group the copy is made by the group database; the steps below serve only images
    // taken from the whole list.
    if (sourceGroup != 0)
        return core_.groupDB->CopyImageToGroup(sourceGroup, index, targetGroup);
    const auto listGuard = core_.imageList->LockGuard();
    ImageInfoRecord* record = core_.imageList->GetAt(index);
    // The target is checked before the record is touched, so that a record does not end up listing
    // a group that does not exist.
    if (!record || !core_.groupDB->GetGroupImages(targetGroup))
        return false;
    // The record lists each group once. Adding the same image again leaves its ids alone, and the
    // group database decides about the second entry.
    const bool member = std::find(record->groupIds.begin(), record->groupIds.end(), targetGroup)
                        != record->groupIds.end();
    if (!member)
        record->groupIds.push_back(targetGroup);
    return core_.groupDB->AddImage(targetGroup, record);
}

bool CFLFolderTreeDB::RemoveImageFromGroup(int index, int group)
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    const auto listGuard = core_.imageList->LockGuard();
    ImageInfoRecord* record = core_.groupDB->GetImageAt(group, index);
    if (!record) {
        // The reason is kept in lastError, where callers ask for the last failure.
        core_.lastError = core_.groupDB->GetLastError() == kStoreErrorGroupNotFound ? core_.groupDB->GetLastError()
                                                                            : kImageDBNoRecordInList;
        return false;
    }
    // Membership is kept on two sides, in the group's list and in the record's ids. The id goes
    // only after the group has let the image go, so a failure here leaves both sides as they were.
    if (!core_.groupDB->RemoveImageAt(group, index)) {
        core_.lastError = core_.groupDB->GetLastError();
        return false;
    }
    const auto id = std::find(record->groupIds.begin(), record->groupIds.end(), group);
    if (id != record->groupIds.end())
        record->groupIds.erase(id);
    return true;
}

bool CFLFolderTreeDB::DeleteImage(int index)
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    const auto listGuard = core_.imageList->LockGuard();
    // The record leaves its groups while the image list still owns it. The groups hold plain
    // pointers, so they have to let go before the record moves on.
    ImageInfoRecord* record = core_.imageList->GetAt(index);
    if (!record || !core_.groupDB->RemoveImageFromGroups(record))
        return false;
    // Ownership passes from the image list to this pointer and from there to the trash, so the
    // record lives on until the trash is emptied.
    std::unique_ptr<ImageInfoRecord> removed = core_.imageList->RemoveAt(index);
    if (!removed)
        return false;
    // It has left its groups, so no id may go on claiming a membership.
    removed->groupIds.clear();
    return core_.groupDB->MoveToTrash(std::move(removed));
}

bool CFLFolderTreeDB::DeleteImages(std::vector<int> indexes)
{
    const std::lock_guard guard(core_.lock);
    // Without its list the job's photo files are not told apart.
    if (indexes.empty() || unreadable_)
        return false;
    // Highest first, so that the indexes still to come stay right: of 1 and 4, deleting 1 first
    // would move the other image to 3. For the same reason the indexes have to be distinct.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    // Stops at the first failure; images deleted before it stay in the trash.
    for (const int index : indexes) {
        if (!DeleteImage(index))
            return false;
    }
    return true;
}

// The job manager's calls.

bool CFLFolderTreeDB::ResetAll()
{
    const std::lock_guard guard(core_.lock);
    // The lists start afresh, so the block that an unreadable list puts on importing and
    // DeleteImages is lifted.
    unreadable_ = false;
    // These three lists name files of the job being left. Carried over, they would have the next
    // job's save act on files that are not its own.
    core_.movedSources.clear();
    core_.committedToDrop.clear();
    core_.droppedBySave.clear();
    // The groups are reset only when the image list was; ClearAll, in contrast, clears both
    // whatever happens and reports nothing.
    return core_.imageList->Reset() && core_.groupDB->Reset();
}

void CFLFolderTreeDB::ClearAll()
{
    const std::lock_guard guard(core_.lock);
    unreadable_ = false;
    core_.movedSources.clear();
    core_.committedToDrop.clear();
    core_.droppedBySave.clear();
    core_.imageList->Clear();
    core_.groupDB->Clear();
}

bool CFLFolderTreeDB::Load()
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    std::string groups;
    std::string images;
    // Both files lie in the committed folder, so that folder has to be set before loading.
    if (core_.imageContentsFolder.empty() || !JoinPathStd(&groups, core_.imageContentsFolder, core_.groupDB->GetFileName())
        || !JoinPathStd(&images, core_.imageContentsFolder, core_.imageList->GetFileName()))
        return false;
    // Both reads are made before either result is judged, so a bad group file does not keep the
    // images from being read.
    const bool groupsRead = core_.groupDB->Load(groups.c_str());
    const bool imagesRead = core_.imageList->Load(images.c_str()) && core_.CommittedFoldersReachable();
    if (!groupsRead || !imagesRead) {
        // What cannot be read is left empty; records that could be read
        // still give the photos the pages use their files.
        core_.groupDB->Clear();
        // With only the groups unreadable, the images stay loaded although the answer is false.
        if (!imagesRead)
            core_.imageList->Clear();
        return false;
    }
    const auto listGuard = core_.imageList->LockGuard();
    // Gathered per group first: one walk of each group, not one per record.
    std::map<int, std::vector<ImageInfoRecord*>> members;
    for (const auto& record : core_.imageList->GetRecords()) {
        if (!record)
            continue;
        // A group id that names no group would hold the record nowhere.
        auto& ids = record->groupIds;
        // Taken before the erasing to count what goes: of the ids 2, 7 and 9 with no group 7, two
        // remain and the counter rises by 1.
        const std::size_t listed = ids.size();
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [&](int id) { return !core_.groupDB->GetGroupImages(id); }),
                  ids.end());
        // Adds up until TakeLoadRepairs collects it.
        unknownGroupIds_ += static_cast<int>(listed - ids.size());
        for (const int id : ids)
            members[id].push_back(record.get());
    }
    // The groups get their images from the ids in the records, so this has to follow the removal
    // of unknown ids.
    for (const auto& [id, records] : members)
        core_.groupDB->AddImages(id, records);
    // Filling the groups from the files is no change by the user, so it must not make the job look
    // edited. The image list's own mark is left as loading set it.
    core_.groupDB->ClearModified();
    return true;
}

JobImageDatabase::LoadRepairs CFLFolderTreeDB::TakeLoadRepairs()
{
    const std::lock_guard guard(core_.lock);
    LoadRepairs repairs;
    repairs.newIds = core_.imageList->TakeRepairedIds();
    repairs.droppedRecords = core_.imageList->TakeDroppedRecords();
    // Handed over once: the counter is back at zero, and a second call reports no unknown groups
    // until another load finds some.
    repairs.unknownGroupIds = std::exchange(unknownGroupIds_, 0);
    return repairs;
}

bool CFLFolderTreeDB::Save()
{
    const std::lock_guard guard(core_.lock);
    if (core_.imageContentsFolder.empty()) {
        core_.lastError = kImageDBNoCommittedFolder;
        return false;
    }
    // A folder set by BeginSaveBeside takes the place of the committed one, for the two list files
    // alone.
    const bool beside = !core_.besideFolder.empty();
    const std::string& folder = beside ? core_.besideFolder : core_.imageContentsFolder;
    std::string groups;
    std::string images;
    if (!JoinPathStd(&groups, folder, core_.groupDB->GetFileName())
        || !JoinPathStd(&images, folder, core_.imageList->GetFileName()) || !MakeFolderPathStd(images)) {
        core_.lastError = kImageDBFileNotWritten;
        return false;
    }
    // Without groups no group file is written or reported, and only the image list is saved.
    const bool withGroups = core_.groupDB->GetCount() > 0;
    // A file not written leaves the records pending, so that the next save
    // commits them again.
    if ((withGroups && !core_.groupDB->Save(groups.c_str())) || !core_.imageList->Save(images.c_str())) {
        core_.lastError = kImageDBFileNotWritten;
        return false;
    }
    // Only a save straight into the committed folder is final at this point. A save beside it may
    // still fail to land, so its records stay pending and its dropped files stay listed until
    // SaveLanded.
    if (!beside) {
        // The list no longer names them: the committed folder (a save's
        // staging copy of the job) loses them with it.
        core_.DropCommittedFiles();
        return ClearPendingFlags();
    }
    // Only names are noted, and only after both writes went well; EndSaveBeside hands them to the
    // caller.
    if (withGroups)
        core_.writtenBeside.push_back(core_.groupDB->GetFileName());
    core_.writtenBeside.push_back(core_.imageList->GetFileName());
    return true;
}

void CFLFolderTreeDB::SaveLanded()
{
    const std::lock_guard guard(core_.lock);
    // The steps that Save put off while it was writing beside. Calling this before the files are
    // in place would send path lookups to the committed folder too early.
    ClearPendingFlags();
    core_.ForgetDroppedFiles();
}

std::vector<std::string> CFLFolderTreeDB::NamedPhotoFiles(const std::string& jobFolder,
                                                          const std::vector<std::string>& put,
                                                          const std::vector<std::string>& dropped)
{
    DropsNamedByRecords check = DropsNamedByRecords::OfJobSave(jobFolder, dropped, put);
    // With nothing to check, the lock is not taken and the records are not walked.
    if (!check.Any())
        return {};
    const std::lock_guard guard(core_.lock);
    // Asks the records in memory, whereas NamedPhotoFilesInSavedList asks the list written in the
    // put folder and so needs no lock.
    core_.ShowRecordsTo(check);
    return check.NamedInJob();
}

std::vector<std::string> CFLFolderTreeDB::NamedPhotoFilesInSavedList(const std::string& jobFolder,
                                                                     const std::string& putFolder,
                                                                     const std::vector<std::string>& put,
                                                                     const std::vector<std::string>& dropped) const
{
    DropsNamedByRecords check = DropsNamedByRecords::OfJobSave(jobFolder, dropped, put);
    check.VisitSavedList(putFolder);
    return check.NamedInJob();
}

bool CFLFolderTreeDB::BeginSaveBeside(const std::string& folder)
{
    const std::lock_guard guard(core_.lock);
    std::string contents;
    // A second start before EndSaveBeside is refused. The new path is built in a local string, so
    // a refusal leaves the running save as it was.
    if (core_.imageContentsFolder.empty() || !core_.besideFolder.empty()
        || !FolderTreeDBCore::MakeContentsFolder(folder, &contents))
        return false;
    core_.besideFolder = contents;
    core_.writtenBeside.clear();
    return true;
}

JobImageDatabase::SavedBeside CFLFolderTreeDB::EndSaveBeside()
{
    const std::lock_guard guard(core_.lock);
    // The written names are moved out, but the files to drop are only copied: they are still due
    // until the save has landed.
    SavedBeside saved{std::exchange(core_.writtenBeside, {}), core_.committedToDrop};
    core_.besideFolder.clear();
    // Sorting brings equal names together, as unique needs. Two saves of both lists note four
    // names, and two remain.
    std::sort(saved.written.begin(), saved.written.end());
    saved.written.erase(std::unique(saved.written.begin(), saved.written.end()), saved.written.end());
    // Kept apart from committedToDrop, which can grow again before the save lands.
    core_.droppedBySave = saved.removed;
    return saved;
}

bool CFLFolderTreeDB::EmptyTrash()
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    std::vector<ImageInfoRecord*> trashed;
    // The backups are found through the records, so they go first, while the trash still holds
    // them.
    if (core_.groupDB->GetImageList(GroupRecord::kTrashId, &trashed)) {
        for (const ImageInfoRecord* record : trashed) {
            if (record)
                core_.RemoveBackups(*record);
        }
    }
    // The committed files go with the save that lands without them; the
    // work copy's now.
    std::vector<std::string> committed;
    const bool emptied = core_.groupDB->EmptyTrash(core_.imageList.get(), &committed);
    // Listed even when emptying reported a failure, so that the files named up to then are not
    // forgotten.
    core_.ListToDrop(committed);
    return emptied;
}

bool CFLFolderTreeDB::CopyImageFilesTo(const std::string& targetJobFolder, JobOwnerWindow*)
{
    return commit_->CopyImageFilesTo(targetJobFolder);
}

void CFLFolderTreeDB::RevertCopiedNames() { commit_->RevertCopiedNames(); }

bool CFLFolderTreeDB::FindCopyClash(const std::string& targetJobFolder, std::string* first, std::string* second)
{
    return commit_->FindCopyClash(targetJobFolder, first, second);
}

// A change in either list makes the job count as modified, and ClearModified has to clear both.
bool CFLFolderTreeDB::IsModified() const { return core_.imageList->IsModified() || core_.groupDB->IsModified(); }

void CFLFolderTreeDB::ClearModified()
{
    core_.imageList->ClearModified();
    core_.groupDB->ClearModified();
}

// Progress.

std::string CFLFolderTreeDB::GetProgressText(int index)
{
    return FolderTreeDBCore::ProgressText(index);
}

void CFLFolderTreeDB::BeginProgress(int total)
{
    core_.BeginProgress(total);
}

void CFLFolderTreeDB::StepProgress(int position, const std::string& text)
{
    core_.StepProgress(position, text);
}

void CFLFolderTreeDB::PumpProgress()
{
    core_.PumpProgress();
}

// Import, rotation and commit.

ImageInfoRecord* CFLFolderTreeDB::ImportImage(const std::string& source, int group, bool move, StoreFolderNames* run)
{
    // A photo added now could be named by no list the save may write.
    if (unreadable_)
        return nullptr;
    return import_->ImportImage(source, group, move, run);
}

ImageInfoRecord CFLFolderTreeDB::AddImageFile(const std::string& source, StoreFolderNames* run)
{
    // Held from the import to the copy, so that no other thread can remove the new record before
    // its use is counted.
    const std::lock_guard guard(core_.lock);
    // The photo goes into the tree group and is not moved, so the source file stays with its
    // owner. A failed import comes back as a blank record.
    ImageInfoRecord* record = ImportImage(source, GroupRecord::kTreeId, false, run);
    if (!record)
        return ImageInfoRecord();
    // Counted before the copy, as in AcquireImageInfo, so the returned record already includes the
    // caller's use. The caller has to give it back through AdjustUseCount.
    AdjustUseCount(record->id, true);
    core_.lastError = kImageDBOk;
    ImageInfoRecord copy;
    GetImageInfoCopyById(record->id, &copy);
    return copy;
}

void CFLFolderTreeDB::DeleteImportedThumbnails()
{
    import_->DeleteImportedThumbnails();
}

bool CFLFolderTreeDB::RotateImage(int index, int group, int degrees, int kind)
{
    return rotation_->RotateImage(index, group, degrees, kind);
}

bool CFLFolderTreeDB::ApplyPendingRotations()
{
    return rotation_->ApplyPendingRotations();
}

void CFLFolderTreeDB::RestoreFailedRotations()
{
    rotation_->RestoreFailedRotations();
}

bool CFLFolderTreeDB::GetRotationsRestored() const
{
    return rotation_->GetRotationsRestored();
}

// Belongs before the final save: once that clears the flags, the records' files are looked for in
// the committed folder.
bool CFLFolderTreeDB::CommitPendingImages()
{
    return commit_->CommitPendingImages();
}

bool CFLFolderTreeDB::CommitImageFile(int index, int kind)
{
    return commit_->CommitImageFile(index, kind);
}

std::uint16_t CFLFolderTreeDB::CountPendingImages(int mode)
{
    return core_.CountPendingImages(mode);
}

// Reached from Save when it writes in place and from SaveLanded otherwise. The flag also picks the
// folder in GetImagePath, so the committed files have to be there before it is cleared.
bool CFLFolderTreeDB::ClearPendingFlags()
{
    return commit_->ClearPendingFlags();
}

void CFLFolderTreeDB::DeleteMovedSources()
{
    commit_->DeleteMovedSources();
}
