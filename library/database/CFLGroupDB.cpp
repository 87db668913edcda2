/*
 * Keeps the groups of an image database in a map from id to group. A group lists plain pointers to
 * records, which belong to the image list or, after MoveToTrash, to trashRecords_. Membership has
 * two sides, the group's images and the record's groupIds, and several methods change one side and
 * leave the other to their caller. Public methods call one another with the guard held, so the
 * lock behind it has to allow nesting in one thread. EmptyTrash ends the path of a deleted record:
 * it works out which files the image list still names, then removes the rest.
 */
#include "library/database/CFLGroupDB.h"

#include "common/FolderWalks.h"
#include "common/PathStrings.h"
#include "library/LibraryLog.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/CFLImageInfoDB.h"
#include "library/database/CFLXMLGroupInfoReader.h"
#include "library/database/CFLXMLGroupInfoWriter.h"
#include "library/database/ImageRecordSorter.h"
#include "library/database/ImageStoreErrors.h"
#include "library/database/InfoFileCheck.h"
#include "library/database/KeptPhotoFiles.h"
#include "library/database/StoredNameSieve.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <new>
#include <unordered_set>

namespace {

// Takes out one occurrence: {5, 7, 5} without 5 becomes {7, 5}. An id that is not there changes
// nothing.
void EraseFirst(std::vector<int>* ids, int id)
{
    const auto found = std::find(ids->begin(), ids->end(), id);
    if (found != ids->end())
        ids->erase(found);
}

// Calls `visit` with each stored name of every record. The records lie
// scattered over the heap, each name's text apart from it: the names of the
// records a few places ahead are asked of the memory while one is visited,
// so that a list of thousands waits for the memory about once, not several
// times a record.
template <typename Records, typename Visit>
void ForEachStoredName(const Records& records, Visit visit)
{
    constexpr std::size_t kAhead = 16;
    // Forms the addresses of the strings without reading them, so it can be used on a record that
    // has not reached the cache.
    const auto names = [](const ImageInfoRecord& record) {
        return std::array<const std::string*, 3>{&record.thumbnailPath, &record.editThumbnailPath,
                                                 &record.originalPath};
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Two distances are needed because a string object must be in the cache before its data
        // pointer can be read cheaply. At record 100 the objects of record 132 are asked for, and
        // the text of record 116, whose objects were asked for at record 84.
        if (i + 2 * kAhead < records.size() && records[i + 2 * kAhead]) {
            for (const std::string* name : names(*records[i + 2 * kAhead]))
                __builtin_prefetch(name);
        }
        if (i + kAhead < records.size() && records[i + kAhead]) {
            for (const std::string* name : names(*records[i + kAhead]))
                __builtin_prefetch(name->data());
        }
        if (records[i]) {
            for (const std::string* name : names(*records[i]))
                visit(*name);
        }
    }
}

// Compares ids, not addresses, so two record objects with one id count as the same image. It walks
// the whole group when the id is absent.
bool HoldsImageId(const GroupRecord& group, const std::string& id)
{
    return std::any_of(group.images.begin(), group.images.end(),
                       [&](const ImageInfoRecord* image) { return image && image->id == id; });
}

}  // namespace

CFLGroupDB::CFLGroupDB()
    : clock_([] { return static_cast<std::int64_t>(std::time(nullptr)); })
{
}

CFLGroupDB::~CFLGroupDB() = default;

bool CFLGroupDB::Load(const char* path)
{
    const auto guard = LockGuard();
    // A null path counts as a missing file: nothing to add and no error.
    if (!path || !DoesPathExist(path))
        return true;
    // Read aside, so that a refused file leaves the store as it was.
    std::map<int, std::unique_ptr<GroupRecord>> read;
    CFLXMLGroupInfoReader reader(path);
    if (!reader.ReadInto(&read)) {
        // The text stays until another load is refused; a later successful load or a Reset does
        // not clear it.
        loadProblem_ = InfoFileCheck::ReportRefused("Group information file", path, reader.GetProblem());
        SetLastError(kStoreErrorFileRefused);
        return false;
    }
    // Groups the store has already (Tree and Trash after a reset) stay.
    for (auto& [id, group] : read)
        groups_.try_emplace(id, std::move(group));
    // A group whose id was taken has not been moved out of `read` and is freed with it here.
    return true;
}

bool CFLGroupDB::Save(const char* path)
{
    const auto guard = LockGuard();
    // The map only lends the groups to the writer, so the guard is held until Write returns.
    std::map<int, GroupRecord*> groups;
    CopyGroups(&groups);
    CFLXMLGroupInfoWriter writer(path, "UTF-8");
    return writer.Write(groups);
}

int CFLGroupDB::GetCount()
{
    const auto guard = LockGuard();
    return static_cast<int>(groups_.size());
}

void CFLGroupDB::Clear()
{
    const auto guard = LockGuard();
    // Records of the image list survive this with their groupIds unchanged, since the groups held
    // plain pointers to them.
    groups_.clear();
    trashRecords_.clear();
}

bool CFLGroupDB::IsModified() { return GetModifiedFlag(); }

bool CFLGroupDB::Reset()
{
    const auto guard = LockGuard();
    SetLastError(kStoreErrorNone);
    Clear();
    // A failed Tree stops the && before the Trash is made, and Reset answers false.
    const bool made = CreateGroup(GroupRecord::kTreeId, "Tree") != -1 &&
                      CreateGroup(GroupRecord::kTrashId, "Trash") != -1;
    // CreateGroup raises the flag, so it is lowered after both calls; otherwise a fresh store
    // would count as modified.
    SetModifiedFlag(false);
    return made;
}

void CFLGroupDB::ClearModified() { SetModifiedFlag(false); }

std::string CFLGroupDB::GetLoadProblem() const
{
    const auto guard = LockGuard();
    return loadProblem_;
}

// Expects the caller to hold the guard. An entry without a group counts as not found, and the
// error is set here, so callers just return. The pointer stays good while other groups come and
// go, but ends when its own group is erased.
GroupRecord* CFLGroupDB::FindGroup(int id)
{
    const auto found = groups_.find(id);
    if (found == groups_.end() || !found->second) {
        SetLastError(kStoreErrorGroupNotFound);
        return nullptr;
    }
    return found->second.get();
}

int CFLGroupDB::CreateGroup(int id, const std::string& name)
{
    const auto guard = LockGuard();
    if (groups_.count(id) != 0) {
        SetLastError(kStoreErrorGroupIdUsed);
        return -1;
    }
    // If memory runs out at either allocation, the map is unchanged and the half-made group is
    // freed, so the id can be tried again.
    try {
        auto group = std::make_unique<GroupRecord>();
        group->id = id;
        group->name = name;
        group->sortCondition = kDefaultImageSortCondition;
        groups_.emplace(id, std::move(group));
    } catch (const std::bad_alloc&) {
        SetLastError(kStoreErrorOutOfMemory);
        return -1;
    }
    SetModifiedFlag(true);
    return id;
}

int CFLGroupDB::AddGroup(const std::string& name)
{
    const auto guard = LockGuard();
    // A group made in the same second as another (a user quick with the
    // name dialog) takes the next free second: the ids stay unique and
    // follow the order of making.
    std::int64_t id = clock_();
    // From 2038-01-19 the clock's seconds no longer fit an id: the group
    // takes the id after the last one in use, which keeps them unique and
    // in the order of making.
    if (id > std::numeric_limits<int>::max())
        id = groups_.empty() ? 1 : std::int64_t{groups_.rbegin()->first} + 1;
    // With the clock at 1000 and ids 1000 and 1001 in use, the loop stops at 1002. The range is
    // tested before the cast to int, and the 64-bit counter can step past the last id without
    // overflowing.
    while (id <= std::numeric_limits<int>::max() && groups_.count(static_cast<int>(id)) != 0)
        ++id;
    // With 2147483647 in use and the clock past it, the id after the last one is 2147483648, which
    // ends here.
    if (id > std::numeric_limits<int>::max()) {
        SetLastError(kStoreErrorGroupIdUsed);
        return -1;
    }
    // The guard is still held from the search, so the free id found above cannot be taken before
    // the group is made.
    return CreateGroup(static_cast<int>(id), name);
}

bool CFLGroupDB::RenameGroup(int id, const std::string& name)
{
    const auto guard = LockGuard();
    GroupRecord* group = FindGroup(id);
    if (!group)
        return false;
    group->name = name;
    SetModifiedFlag(true);
    return true;
}

bool CFLGroupDB::DeleteGroup(int id)
{
    const auto guard = LockGuard();
    if (!FindGroup(id))
        return false;
    // This must come before the erase: it finds the records through the group's own image list,
    // which the erase destroys.
    RemoveGroupFromImages(id);
    groups_.erase(id);
    SetModifiedFlag(true);
    return true;
}

// Changes the records' side only: their groupIds lose the id while the group goes on listing them.
// DeleteGroup evens this out by dropping the group next.
void CFLGroupDB::RemoveGroupFromImages(int id)
{
    const auto guard = LockGuard();
    GroupRecord* group = FindGroup(id);
    if (!group)
        return;
    for (ImageInfoRecord* image : group->images) {
        if (image)
            EraseFirst(&image->groupIds, id);
    }
    SetModifiedFlag(true);
}

bool CFLGroupDB::NameExists(const char* name)
{
    const auto guard = LockGuard();
    // The match is exact, including case, and covers Tree and Trash as well. CreateGroup and
    // RenameGroup do not test names, so a caller that wants them unique has to ask here first.
    return name && std::any_of(groups_.begin(), groups_.end(),
                               [&](const auto& entry) { return entry.second && entry.second->name == name; });
}

std::vector<ImageInfoRecord*>* CFLGroupDB::GetGroupImages(int id)
{
    const auto guard = LockGuard();
    GroupRecord* group = FindGroup(id);
    // This is the live list, not a copy: changes made through it pass by the duplicate test and
    // the modified flag, and the pointer ends with the group. GetImageList copies the pointers
    // instead.
    return group ? &group->images : nullptr;
}

bool CFLGroupDB::IsIndexIn(const GroupRecord& group, int index)
{
    // In a group of 3 images, 0 to 2 pass, while -1 and 3 set the error.
    if (index >= 0 && static_cast<std::size_t>(index) < group.images.size())
        return true;
    SetLastError(kStoreErrorIndexBeyondCount);
    return false;
}

// Null has three causes, told apart by the error set: no such group, an index out of range, or an
// empty entry in the list.
ImageInfoRecord* CFLGroupDB::ImageOf(int id, int index)
{
    GroupRecord* group = FindGroup(id);
    if (!group || !IsIndexIn(*group, index))
        return nullptr;
    if (!group->images[index])
        SetLastError(kStoreErrorNullEntry);
    return group->images[index];
}

ImageInfoRecord* CFLGroupDB::GetImageAt(int id, int index)
{
    const auto guard = LockGuard();
    return ImageOf(id, index);
}

int CFLGroupDB::GetImageCount(int id)
{
    const auto guard = LockGuard();
    GroupRecord* group = FindGroup(id);
    // Empty entries are counted too, so the count matches the range of valid indexes. A missing
    // group also gives 0, but sets the error.
    return group ? static_cast<int>(group->images.size()) : 0;
}

bool CFLGroupDB::GetImageList(int id, std::vector<ImageInfoRecord*>* out)
{
    const auto guard = LockGuard();
    GroupRecord* group = FindGroup(id);
    if (!group || !out)
        return false;
    *out = group->images;
    return true;
}

bool CFLGroupDB::AddImage(int id, ImageInfoRecord* record)
{
    const auto guard = LockGuard();
    GroupRecord* group = FindGroup(id);
    if (!group || !record)
        return false;
    if (!HoldsImageId(*group, record->id))
        group->images.push_back(record);
    SetModifiedFlag(true);
    return true;
}

bool CFLGroupDB::AddImages(int id, const std::vector<ImageInfoRecord*>& records)
{
    const auto guard = LockGuard();
    GroupRecord* group = FindGroup(id);
    if (!group)
        return false;
    // The set starts with the ids already in the group, and insert reports whether an id is new.
    // This catches repeats within `records` too: a group holding a, given b, a, b, gains one b.
    std::unordered_set<std::string> held;
    for (const ImageInfoRecord* image : group->images) {
        if (image)
            held.insert(image->id);
    }
    for (ImageInfoRecord* record : records) {
        if (record && held.insert(record->id).second)
            group->images.push_back(record);
    }
    SetModifiedFlag(true);
    return true;
}

bool CFLGroupDB::CopyImageToGroup(int sourceId, int index, int targetId)
{
    const auto guard = LockGuard();
    ImageInfoRecord* image = ImageOf(sourceId, index);
    // The target is looked up only once the image is found, so an error from the source side is
    // not overwritten.
    GroupRecord* target = image ? FindGroup(targetId) : nullptr;
    if (!target)
        return false;
    // Copying a listed image into its own group changes neither side, as the id is found here.
    if (!HoldsImageId(*target, image->id)) {
        image->groupIds.push_back(targetId);
        target->images.push_back(image);
    }
    SetModifiedFlag(true);
    return true;
}

bool CFLGroupDB::RemoveImageAt(int id, int index)
{
    const auto guard = LockGuard();
    GroupRecord* group = FindGroup(id);
    if (!group || !IsIndexIn(*group, index))
        return false;
    group->images.erase(group->images.begin() + index);
    SetModifiedFlag(true);
    return true;
}

bool CFLGroupDB::RemoveImageFromGroups(ImageInfoRecord* record)
{
    const auto guard = LockGuard();
    if (!record)
        return true;
    // The record's groupIds are read but not changed, so the loop is not disturbed by what it
    // removes. The map is searched directly because FindGroup would set an error for an id without
    // a group.
    for (const int id : record->groupIds) {
        // An id without a group (a group file that lost one) must not stop
        // the walk: a group left holding the record would point at it after
        // the Trash deletes it.
        const auto found = groups_.find(id);
        if (found == groups_.end() || !found->second)
            continue;
        std::vector<ImageInfoRecord*>& images = found->second->images;
        const auto removed = std::remove_if(images.begin(), images.end(), [&](const ImageInfoRecord* image) {
            // The id is compared as well as the address, so another object for the same image
            // leaves the group too. Null entries stay.
            return image == record || (image && image->id == record->id);
        });
        if (removed != images.end()) {
            images.erase(removed, images.end());
            SetModifiedFlag(true);
        }
    }
    return true;
}

void CFLGroupDB::SetRotationAt(int id, int index, int degrees)
{
    const auto guard = LockGuard();
    if (ImageInfoRecord* image = ImageOf(id, index))
        image->rotation = degrees;
}

int CFLGroupDB::GetRotationAt(int id, int index)
{
    const auto guard = LockGuard();
    const ImageInfoRecord* image = ImageOf(id, index);
    // -1 means no image was found, which keeps it apart from a rotation of 0.
    return image ? image->rotation : -1;
}

bool CFLGroupDB::Sort(int id, int condition)
{
    if (!IsImageSortCondition(condition))
        return false;
    // The work is split so that the file times are read without the guard: the records are taken
    // under it, the disk is visited, then the guard is taken again to reorder the list.
    ImageRecordSorter sorter(condition);
    {
        const auto guard = LockGuard();
        GroupRecord* group = FindGroup(id);
        if (!group)
            return false;
        sorter.TakeRecords(group->images);
    }
    sorter.ReadFileTimes(locator_);
    const auto guard = LockGuard();
    // The group is looked up anew because it may have been deleted while the guard was free, which
    // would leave the earlier pointer dangling.
    GroupRecord* group = FindGroup(id);
    if (!group)
        return false;
    sorter.Sort(group->images);
    group->sortCondition = condition;
    return true;
}

void CFLGroupDB::CopyGroups(std::map<int, GroupRecord*>* out)
{
    const auto guard = LockGuard();
    if (!out)
        return;
    // The ids are a snapshot, but the pointers lead to the live groups. Use them under the lock,
    // as Save does, since deleting a group leaves its entry dangling.
    out->clear();
    for (const auto& [id, group] : groups_)
        out->emplace(id, group.get());
}

bool CFLGroupDB::MoveToTrash(std::unique_ptr<ImageInfoRecord> record)
{
    const auto guard = LockGuard();
    GroupRecord* trash = FindGroup(GroupRecord::kTrashId);
    if (!trash || !record)
        return false;
    // The address has to be taken before the next line moves the record away. EmptyTrash later
    // compares this same address to see that the Trash owns it.
    trash->images.push_back(record.get());
    trashRecords_.push_back(std::move(record));
    SetModifiedFlag(true);
    return true;
}

std::vector<std::string> CFLGroupDB::FilesOf(const ImageInfoRecord& record) const
{
    // Gives up to six paths, three names in two folders. Whether a file is there is left to
    // DeleteImageFiles to test.
    std::vector<std::string> files;
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath}) {
        const std::vector<std::string> named = FilesNamed(*name);
        files.insert(files.end(), named.begin(), named.end());
    }
    return files;
}

std::vector<std::string> CFLGroupDB::FilesNamed(const std::string& name) const
{
    std::vector<std::string> files;
    // Only names inside the ImageContents folders: an absolute name is a
    // user's own file, never the database's to delete.
    if (!locator_ || name.empty() || name.front() == '/')
        return files;
    // False stands for the committed folder and true for the work folder. A name that cannot be
    // resolved in one of them comes back empty and is left out.
    for (const bool work : {false, true}) {
        const std::string path = locator_->ResolveInOwnFolder(name, work);
        if (!path.empty())
            files.push_back(path);
    }
    return files;
}

void CFLGroupDB::DeleteImageFiles(const ImageInfoRecord& record, KeptPhotoFiles& kept,
                                  std::vector<std::string>* committedLeft) const
{
    // The closing slash keeps out folders that merely begin alike: /a/Img2/x does not start with
    // /a/Img/. If the folder is unknown this is just "/", which would match any absolute path,
    // hence the size test below.
    const std::string committed = locator_ ? locator_->GetOwnFolder(false) + "/" : std::string();
    for (const std::string& file : FilesOf(record)) {
        // Tested first, so a file that is still named is neither deleted nor listed in
        // committedLeft.
        if (kept.Holds(file))
            continue;
        if (committedLeft && committed.size() > 1 && file.rfind(committed, 0) == 0) {
            committedLeft->push_back(file);
            continue;
        }
        // Gone already when another deleted record named it too.
        if (DoesPathExistStd(file) && !RemoveFile(file.c_str()))
            qCWarning(lcLibrary) << "A deleted image's file cannot be removed:" << file.c_str();
    }
}

bool CFLGroupDB::EmptyTrash(CFLImageInfoDB* kept, std::vector<std::string>* committedLeft)
{
    const auto guard = LockGuard();
    GroupRecord* trash = FindGroup(GroupRecord::kTrashId);
    if (!trash)
        return false;
    // Works in three steps: pick out the records the Trash owns, gather the files that must stay,
    // then delete or list the others. These pointers lead into trashRecords_, which therefore has
    // to stay whole until the last step is done.
    std::vector<const ImageInfoRecord*> deleted;
    for (ImageInfoRecord* image : trash->images) {
        if (!image)
            continue;
        const bool owned = std::any_of(trashRecords_.begin(), trashRecords_.end(),
                                       [&](const auto& record) { return record.get() == image; });
        if (!owned) {
            // A record of the image list that a file put in the Trash: it
            // leaves the Trash and keeps its files.
            EraseFirst(&image->groupIds, GroupRecord::kTrashId);
            continue;
        }
        deleted.push_back(image);
    }
    // A kept record's name is looked up on the disk only where it may lead
    // to a deleted record's file: a save of thousands of photos after one
    // went to the Trash resolves a few names, not three for every photo.
    if (!deleted.empty()) {
        StoredNameSieve deletedNames;
        for (const ImageInfoRecord* image : deleted) {
            for (const std::string* name : {&image->thumbnailPath, &image->editThumbnailPath, &image->originalPath})
                deletedNames.Add(*name);
        }
        // Without an image list this stays empty, and no file is held back from deletion.
        KeptPhotoFiles keptFiles;
        if (kept) {
            // The records are read in place, so the image list's own guard is held for the whole
            // walk.
            const auto keptGuard = kept->LockGuard();
            ForEachStoredName(kept->GetRecords(), [&](const std::string& name) {
                // A name turned away here gets no protection for its files, so the sieve must let
                // through each name that could lead to a deleted record's file.
                if (!deletedNames.MayMatch(name))
                    return;
                for (const std::string& file : FilesNamed(name))
                    keptFiles.Add(file);
            });
        }
        for (const ImageInfoRecord* image : deleted)
            DeleteImageFiles(*image, keptFiles, committedLeft);
    }
    // Cleared before the records are freed, so the Trash does not list dangling pointers.
    trash->images.clear();
    trashRecords_.clear();
    return true;
}
