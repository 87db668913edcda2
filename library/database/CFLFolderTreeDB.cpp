#include "library/database/CFLFolderTreeDB.h"

#include "common/PathStrings.h"
#include "common/StringTable.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/ImageStoreErrors.h"
#include "library/database/RotationBackups.h"
#include "platform/ProgressSink.h"
#include "platform/files/ReplacingFile.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::mutex instanceLock;
std::unique_ptr<CFLFolderTreeDB> instance;

constexpr char kImageContents[] = "ImageContents";
constexpr unsigned kStringFirstProgressText = 1909;

bool MakeContentsFolder(const std::string& folder, std::string* out)
{
    std::string joined;
    if (folder.empty() || !JoinPathStd(&joined, folder, kImageContents))
        return false;
    *out = joined;
    return true;
}

// A path on the disk for a stored name in `folder`; an absolute name (a
// folder database's) stays as it is.
std::string InFolder(const std::string& name, const std::string& folder)
{
    return CFLImageFileLocator::ResolveInFolder(name, folder);
}

}  // namespace

CFLFolderTreeDB* CFLFolderTreeDB::GetInstance()
{
    const std::lock_guard guard(instanceLock);
    if (!instance) {
        try {
            instance = std::make_unique<CFLFolderTreeDB>();
        } catch (const std::bad_alloc&) {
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

CFLFolderTreeDB::CFLFolderTreeDB(ImageInfoPathForm form)
    : imageList_(std::make_unique<CFLImageInfoDB>(form))
    , groupDB_(std::make_unique<CFLGroupDB>())
{
    imageList_->SetLock(&listLock_);
    groupDB_->Reset();
}

CFLFolderTreeDB::~CFLFolderTreeDB() = default;

void CFLFolderTreeDB::SetFileLocator(const CFLImageFileLocator* locator)
{
    locator_ = locator;
    imageList_->SetFileLocator(locator);
    groupDB_->SetFileLocator(locator);
}

bool CFLFolderTreeDB::SetImageContentsFolder(const std::string& folder)
{
    const std::lock_guard guard(lock_);
    return MakeContentsFolder(folder, &imageContentsFolder_);
}

bool CFLFolderTreeDB::SetWorkImageContentsFolder(const std::string& folder)
{
    const std::lock_guard guard(lock_);
    return MakeContentsFolder(folder, &workImageContentsFolder_);
}

std::string CFLFolderTreeDB::GetImageContentsFolder() const { return imageContentsFolder_; }

std::string CFLFolderTreeDB::GetWorkImageContentsFolder() const { return workImageContentsFolder_; }

// Queries.

ImageInfoRecord* CFLFolderTreeDB::RecordAt(int index, int group)
{
    return group == 0 ? imageList_->GetAt(index) : groupDB_->GetImageAt(group, index);
}

int CFLFolderTreeDB::IndexOf(const ImageInfoRecord* record)
{
    const auto& records = imageList_->GetRecords();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].get() == record)
            return static_cast<int>(i);
    }
    return -1;
}

ImageInfoRecord* CFLFolderTreeDB::GetImageInfo(int index, int group)
{
    const std::lock_guard guard(lock_);
    return RecordAt(index, group);
}

bool CFLFolderTreeDB::GetImageInfoCopy(ImageInfoRecord* out, int index, int group)
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    const ImageInfoRecord* record = RecordAt(index, group);
    if (out)
        *out = record ? *record : ImageInfoRecord();
    lastError_ = record ? kImageDBOk : kImageDBNoRecord;
    return record != nullptr;
}

bool CFLFolderTreeDB::GetImageInfoCopyById(const std::string& id, ImageInfoRecord* out)
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    const ImageInfoRecord* record = imageList_->FindById(id);
    if (!record || !out)
        return false;
    *out = *record;
    return true;
}

bool CFLFolderTreeDB::AcquireImageInfo(ImageInfoRecord* out, int index, int group)
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    ImageInfoRecord* record = RecordAt(index, group);
    if (!record) {
        if (group == 0)
            lastError_ = kImageDBNoRecordInList;
        if (out)
            *out = ImageInfoRecord();
        return false;
    }
    AdjustUseCount(record->id, true);
    if (out)
        *out = *record;
    lastError_ = kImageDBOk;
    return true;
}

int CFLFolderTreeDB::GetImageCount(int group)
{
    const std::lock_guard guard(lock_);
    return group == 0 ? imageList_->GetCount() : groupDB_->GetImageCount(group);
}

bool CFLFolderTreeDB::GetImageList(std::vector<ImageInfoRecord*>* out, int group)
{
    const std::lock_guard guard(lock_);
    if (!out)
        return false;
    if (group != 0)
        return groupDB_->GetImageList(group, out);
    out->clear();
    for (const auto& record : imageList_->GetRecords())
        out->push_back(record.get());
    return true;
}

int CFLFolderTreeDB::GetGroupCount()
{
    const std::lock_guard guard(lock_);
    return groupDB_->GetCount();
}

void CFLFolderTreeDB::GetGroups(std::map<int, GroupRecord*>* out)
{
    const std::lock_guard guard(lock_);
    groupDB_->CopyGroups(out);
}

bool CFLFolderTreeDB::GroupNameExists(const std::string& name)
{
    const std::lock_guard guard(lock_);
    return groupDB_->NameExists(name.c_str());
}

bool CFLFolderTreeDB::GetImagePaths(ImageInfoRecord* out, int index, int group)
{
    const std::lock_guard guard(lock_);
    ImageInfoRecord record;
    if (!GetImageInfoCopy(&record, index, group) || !out)
        return false;
    const std::string& folder = record.pending ? workImageContentsFolder_ : imageContentsFolder_;
    CFLImageFileLocator::ResolvePathsInFolder(record, out, folder);
    return true;
}

std::string CFLFolderTreeDB::GetImagePath(int kind, int index, int group)
{
    ImageInfoRecord paths;
    const int kept = lastError_;
    const bool found = GetImagePaths(&paths, index, group);
    lastError_ = kept;
    if (!found)
        return {};
    switch (kind) {
    case 0:
        return paths.thumbnailPath;
    case 1:
        return paths.editThumbnailPath;
    case 2:
        return paths.originalPath;
    default:
        return {};
    }
}

std::string CFLFolderTreeDB::GetThumbnailPath(int index, int group) { return GetImagePath(0, index, group); }

std::string CFLFolderTreeDB::GetEditThumbnailPath(int index, int group) { return GetImagePath(1, index, group); }

std::string CFLFolderTreeDB::GetOriginalPath(int index, int group) { return GetImagePath(2, index, group); }

std::string CFLFolderTreeDB::MakeCommittedPath(const std::string& name) const
{
    return InFolder(name, imageContentsFolder_);
}

std::string CFLFolderTreeDB::MakeWorkPath(const std::string& name) const
{
    return InFolder(name, workImageContentsFolder_);
}

int CFLFolderTreeDB::GetRotation(int index, int group)
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    const ImageInfoRecord* record = RecordAt(index, group);
    return record ? record->rotation : -1;
}

void CFLFolderTreeDB::SetRotation(int index, int degrees, int group)
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    if (ImageInfoRecord* record = RecordAt(index, group))
        record->rotation = degrees;
}

bool CFLFolderTreeDB::AdjustUseCount(const std::string& id, bool add)
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    ImageInfoRecord* record = imageList_->FindById(id);
    if (!record)
        return false;
    if (add)
        ++record->useCount;
    else if (record->useCount > 0)
        --record->useCount;
    return true;
}

bool CFLFolderTreeDB::ResetUseCounts()
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    for (const auto& record : imageList_->GetRecords()) {
        if (record)
            record->useCount = 0;
    }
    return true;
}

ImageRecordServices::Lookup CFLFolderTreeDB::GetImagePaths(const std::string& id, bool resolved, Paths* out)
{
    ImageInfoRecord record;
    if (!GetImageInfoCopyById(id, &record))
        return Lookup::kNoRecord;
    ImageInfoRecord paths = record;
    bool whole = true;
    if (resolved) {
        // Only inside the job's folders: a name that would leave them
        // resolves to nothing. A pending record's file not yet turned or
        // copied into the work copy is still the committed one.
        const std::string& own = record.pending ? workImageContentsFolder_ : imageContentsFolder_;
        const std::string& other = record.pending ? imageContentsFolder_ : workImageContentsFolder_;
        whole = !own.empty() && CFLImageFileLocator::ResolvePathsInFolder(record, &paths, own);
        ImageInfoRecord elsewhere;
        if (whole && !other.empty() && CFLImageFileLocator::ResolvePathsInFolder(record, &elsewhere, other)) {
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

bool CFLFolderTreeDB::RefusedAsBusy()
{
    if (!busy_)
        return false;
    lastError_ = kImageDBBusy;
    return true;
}

bool CFLFolderTreeDB::SortImages(int condition, int group)
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    if (imageList_->GetCount() == 0) {
        lastError_ = kImageDBListEmpty;
        return false;
    }
    return group == 0 ? imageList_->Sort(condition) : groupDB_->Sort(group, condition);
}

int CFLFolderTreeDB::AddGroup(const std::string& name)
{
    const std::lock_guard guard(lock_);
    return RefusedAsBusy() ? -1 : groupDB_->AddGroup(name);
}

bool CFLFolderTreeDB::RenameGroup(int id, const std::string& name)
{
    const std::lock_guard guard(lock_);
    return !RefusedAsBusy() && groupDB_->RenameGroup(id, name);
}

bool CFLFolderTreeDB::DeleteGroup(int id)
{
    const std::lock_guard guard(lock_);
    return id != 0 && !RefusedAsBusy() && groupDB_->DeleteGroup(id);
}

bool CFLFolderTreeDB::AddImageToGroup(int sourceGroup, int index, int targetGroup)
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    if (sourceGroup != 0)
        return groupDB_->CopyImageToGroup(sourceGroup, index, targetGroup);
    const auto listGuard = imageList_->LockGuard();
    ImageInfoRecord* record = imageList_->GetAt(index);
    if (!record || !groupDB_->GetGroupImages(targetGroup))
        return false;
    const bool member = std::find(record->groupIds.begin(), record->groupIds.end(), targetGroup)
                        != record->groupIds.end();
    if (!member)
        record->groupIds.push_back(targetGroup);
    return groupDB_->AddImage(targetGroup, record);
}

bool CFLFolderTreeDB::RemoveImageFromGroup(int index, int group)
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    const auto listGuard = imageList_->LockGuard();
    ImageInfoRecord* record = groupDB_->GetImageAt(group, index);
    if (!record) {
        // The "system last-error value" of the Parts is our lastError.
        lastError_ = groupDB_->GetLastError() == kStoreErrorGroupNotFound ? groupDB_->GetLastError()
                                                                            : kImageDBNoRecordInList;
        return false;
    }
    if (!groupDB_->RemoveImageAt(group, index)) {
        lastError_ = groupDB_->GetLastError();
        return false;
    }
    const auto id = std::find(record->groupIds.begin(), record->groupIds.end(), group);
    if (id != record->groupIds.end())
        record->groupIds.erase(id);
    return true;
}

bool CFLFolderTreeDB::DeleteImage(int index)
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    const auto listGuard = imageList_->LockGuard();
    ImageInfoRecord* record = imageList_->GetAt(index);
    if (!record || !groupDB_->RemoveImageFromGroups(record))
        return false;
    std::unique_ptr<ImageInfoRecord> removed = imageList_->RemoveAt(index);
    if (!removed)
        return false;
    removed->groupIds.clear();
    return groupDB_->MoveToTrash(std::move(removed));
}

bool CFLFolderTreeDB::DeleteImages(std::vector<int> indexes)
{
    const std::lock_guard guard(lock_);
    if (indexes.empty())
        return false;
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    for (const int index : indexes) {
        if (!DeleteImage(index))
            return false;
    }
    return true;
}

// The job manager's calls.

bool CFLFolderTreeDB::ResetAll()
{
    const std::lock_guard guard(lock_);
    movedSources_.clear();
    return imageList_->Reset() && groupDB_->Reset();
}

void CFLFolderTreeDB::ClearAll()
{
    const std::lock_guard guard(lock_);
    movedSources_.clear();
    imageList_->Clear();
    groupDB_->Clear();
}

bool CFLFolderTreeDB::Load()
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    std::string groups;
    std::string images;
    if (imageContentsFolder_.empty() || !JoinPathStd(&groups, imageContentsFolder_, groupDB_->GetFileName())
        || !JoinPathStd(&images, imageContentsFolder_, imageList_->GetFileName()))
        return false;
    if (!groupDB_->Load(groups.c_str()) || !imageList_->Load(images.c_str()))
        return false;
    const auto listGuard = imageList_->LockGuard();
    for (const auto& record : imageList_->GetRecords()) {
        if (!record)
            continue;
        // A group id that names no group would hold the record nowhere.
        auto& ids = record->groupIds;
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [&](int id) { return !groupDB_->GetGroupImages(id); }),
                  ids.end());
        for (const int id : ids)
            groupDB_->AddImage(id, record.get());
    }
    groupDB_->ClearModified();
    return true;
}

bool CFLFolderTreeDB::Save()
{
    const std::lock_guard guard(lock_);
    if (imageContentsFolder_.empty()) {
        lastError_ = kImageDBNoCommittedFolder;
        return false;
    }
    std::string groups;
    std::string images;
    if (!JoinPathStd(&groups, imageContentsFolder_, groupDB_->GetFileName())
        || !JoinPathStd(&images, imageContentsFolder_, imageList_->GetFileName()) || !MakeFolderPathStd(images)) {
        lastError_ = kImageDBFileNotWritten;
        return false;
    }
    // A file not written leaves the records pending, so that the next save
    // commits them again.
    if ((groupDB_->GetCount() > 0 && !groupDB_->Save(groups.c_str())) || !imageList_->Save(images.c_str())) {
        lastError_ = kImageDBFileNotWritten;
        return false;
    }
    return ClearPendingFlags();
}

bool CFLFolderTreeDB::EmptyTrash()
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    std::vector<ImageInfoRecord*> trashed;
    if (groupDB_->GetImageList(GroupRecord::kTrashId, &trashed)) {
        for (const ImageInfoRecord* record : trashed) {
            if (record)
                RemoveBackups(*record);
        }
    }
    return groupDB_->EmptyTrash(imageList_.get());
}

bool CFLFolderTreeDB::CopyImageFilesTo(const std::string& targetJobFolder, JobOwnerWindow*)
{
    const std::lock_guard guard(lock_);
    std::string root;
    if (!MakeContentsFolder(targetJobFolder, &root))
        return false;
    const auto listGuard = imageList_->LockGuard();
    bool copied = true;
    for (const auto& record : imageList_->GetRecords()) {
        ImageInfoRecord from;
        ImageInfoRecord to;
        // Each file where it is: a pending record's files not yet in the
        // work copy are still the committed ones.
        if (!record || !locator_ || !locator_->ResolvePaths(*record, &from)
            || !CFLImageFileLocator::ResolvePathsInFolder(*record, &to, root)) {
            copied = false;
            continue;
        }
        for (const auto& [source, target] : {std::pair{from.thumbnailPath, to.thumbnailPath},
                                             std::pair{from.editThumbnailPath, to.editThumbnailPath},
                                             std::pair{from.originalPath, to.originalPath}}) {
            if (!source.empty() && !CopyAsNewFile(source, target))
                copied = false;
        }
    }
    return copied;
}

bool CFLFolderTreeDB::IsModified() const { return imageList_->IsModified() || groupDB_->IsModified(); }

void CFLFolderTreeDB::ClearModified()
{
    imageList_->ClearModified();
    groupDB_->ClearModified();
}

bool CFLFolderTreeDB::CopyAsNewFile(const std::string& source, const std::string& target)
{
    if (target.empty() || !MakeFolderPathStd(target))
        return false;
    // The committed folder may be a save's staging copy whose files are
    // links to the saved job's: a file there is replaced, never written into.
    platform::ReplacingFile file(target);
    if (file.WritePath().empty())
        return false;
    std::error_code ec;
    fs::copy_file(source, file.WritePath(), ec);
    if (ec)
        return false;
    const auto time = fs::last_write_time(source, ec);
    if (!ec)
        fs::last_write_time(file.WritePath(), time, ec);
    return file.Commit();
}

// Progress.

std::string CFLFolderTreeDB::GetProgressText(int index)
{
    static const char* const fallbacks[] = {"Saving ImageGroup", "Updating ImageGroup", "Done"};
    if (index < 0 || index > 2)
        return {};
    return LoadStringOr(kStringFirstProgressText + static_cast<unsigned>(index), fallbacks[index]).toStdString();
}

void CFLFolderTreeDB::BeginProgress(int total)
{
    if (progress_)
        progress_->SetRange(total);
}

void CFLFolderTreeDB::StepProgress(int position, const std::string& text)
{
    if (!progress_)
        return;
    progress_->SetText(text);
    progress_->SetPosition(position);
}

void CFLFolderTreeDB::PumpProgress()
{
    if (progress_)
        progress_->Pump();
}
