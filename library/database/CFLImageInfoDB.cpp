/*
 * Keeps image records in a vector, whose order is the display order, and in a map that finds the
 * same objects by id. Load parses a file into a separate vector, gives new ids where a record
 * lacks one of its own, and hands the rest to TakeRecord, which enters a record in both
 * containers; Add goes the same way. RemoveAt and Clear undo both entries together. Several locked
 * methods call others that lock again, such as Reset calling Clear, so the lock must be one that
 * its holder can take twice.
 */
#include "library/database/CFLImageInfoDB.h"

#include "common/PathStrings.h"
#include "library/LibraryLog.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/CFLXMLImageInfoReader.h"
#include "library/database/CFLXMLImageInfoWriter.h"
#include "library/database/ImageRecordSorter.h"
#include "library/database/ImageStoreErrors.h"
#include "library/database/InfoFileCheck.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <utility>

CFLImageInfoDB::CFLImageInfoDB(ImageInfoPathForm form)
    : form_(form)
    , sortCondition_(kDefaultImageSortCondition)
{
    header_.records = &records_;
}

CFLImageInfoDB::~CFLImageInfoDB() = default;

bool CFLImageInfoDB::Load(const char* path)
{
    const auto guard = LockGuard();
    // Reset before any check, so that after a missing or refused file the header holds default
    // values and not those of an earlier file.
    header_ = ImageInfoDBHeader{};
    header_.records = &records_;
    if (!path || !DoesPathExist(path))
        return true;
    // Read aside, so that a refused file leaves the store as it was.
    Records read;
    // The reader can fill header values before it refuses a file, so they are read aside as well
    // and reach header_ only at the end.
    ImageInfoDBHeader header;
    header.records = &read;
    CFLXMLImageInfoReader reader(path, form_);
    if (!reader.ReadInto(&header)) {
        loadProblem_ = InfoFileCheck::ReportRefused("Image information file", path, reader.GetProblem());
        SetLastError(kStoreErrorFileRefused);
        return false;
    }
    // Ids this file has given: a later record of the file with one of them
    // would be lost with its photo at the next save, so it gets an id of its
    // own and keeps the rest. An id a record loaded before holds is the same
    // record read again and is left out.
    std::set<std::string> fromThisFile;
    // The originals of the records loaded before this file, gathered only
    // when a record has no id to tell it by.
    const std::size_t loadedCount = records_.size();
    // Unset means not gathered yet, which an empty set could not tell apart from a store that had
    // no records.
    std::optional<std::set<std::string>> loadedBefore;
    for (auto& record : read) {
        const bool unusable = !HasUsableId(*record);
        // With "A" already in the store, a file holding A, B, B loses its A in TakeRecord, keeps
        // the first B and gives the second B a new id.
        if (unusable || fromThisFile.count(record->id) != 0) {
            if (unusable && !KeepsRecordWithoutId(*record, path, loadedCount, &loadedBefore))
                continue;
            const std::string taken = record->id;
            // A new id must be free in the store and in this file. Should a later record of the
            // file hold the same id, that one is then treated as the duplicate.
            do
                MakeGuidText(&record->id);
            while (idIndex_.count(record->id) != 0 || fromThisFile.count(record->id) != 0);
            // The joined text is a temporary that lives until the end of this statement, so the
            // pointer from c_str() holds while the line is logged.
            qCWarning(lcLibrary).noquote() << "An image record of" << path
                                           << (unusable ? "had no usable id" : ("had the taken id " + taken).c_str())
                                           << "and was given" << record->id.c_str();
            ++repairedIds_;
            SetModifiedFlag(true);
        }
        // Copied first, because TakeRecord moves the record away when it succeeds. Only ids that
        // were taken are remembered, so a repeat of a record from an earlier load is not mistaken
        // for a duplicate within this file.
        const std::string id = record->id;
        if (TakeRecord(record, path))
            fromThisFile.insert(id);
    }
    // Until here the header points at the local vector, which ends with this call; it must name
    // the store's own vector before it is kept.
    header.records = &records_;
    header_ = std::move(header);
    return true;
}

bool CFLImageInfoDB::HasUsableId(const ImageInfoRecord& record)
{
    // An empty id and one of blanks alone both fail, while " a" passes. The unsigned parameter
    // matters because isspace is undefined for negative char values, which bytes of UTF-8 text can
    // be.
    return std::any_of(record.id.begin(), record.id.end(), [](unsigned char c) { return !std::isspace(c); });
}

bool CFLImageInfoDB::KeepsRecordWithoutId(const ImageInfoRecord& record, const char* path,
                                          std::size_t loadedCount,
                                          std::optional<std::set<std::string>>* loadedBefore)
{
    // Without an original there is no photo the record could stand for.
    if (record.originalPath.empty()) {
        qCWarning(lcLibrary).noquote() << "An image record of" << path << "names no photo file and is left out";
        ++droppedRecords_;
        SetModifiedFlag(true);
        return false;
    }
    // A record without an id is told by its original: one a record loaded
    // before names is the same record read again.
    if (!*loadedBefore) {
        loadedBefore->emplace();
        // records_ grows while the file is taken in, so the bound keeps this file's own records
        // out. With 3 records loaded before, two records without ids that both name the same new
        // photo are both kept.
        for (std::size_t i = 0; i < loadedCount; ++i) {
            if (records_[i])
                (*loadedBefore)->insert(records_[i]->originalPath);
        }
    }
    return (*loadedBefore)->count(record.originalPath) == 0;
}

// The record is moved from only on success; after a refusal the caller still owns it. The index
// holds plain pointers to the objects, which stay where they are when the vector grows.
bool CFLImageInfoDB::TakeRecord(std::unique_ptr<ImageInfoRecord>& record, const std::string& source)
{
    if (record->id.empty() || idIndex_.count(record->id) != 0) {
        qCWarning(lcLibrary).noquote() << "An image record of" << source.c_str() << "is left out: its id"
                                       << (record->id.empty() ? "is empty" : ("\"" + record->id + "\" is taken").c_str());
        return false;
    }
    idIndex_.emplace(record->id, record.get());
    records_.push_back(std::move(record));
    return true;
}

bool CFLImageInfoDB::Save(const char* path)
{
    const auto guard = LockGuard();
    CFLXMLImageInfoWriter writer(path, "UTF-8");
    return writer.Write(records_, sortCondition_);
}

int CFLImageInfoDB::GetCount()
{
    const auto guard = LockGuard();
    return static_cast<int>(records_.size());
}

void CFLImageInfoDB::Clear()
{
    const auto guard = LockGuard();
    // The index goes first, since its pointers would dangle once the records are destroyed. The
    // header, the sort condition and the counts of repaired and dropped records stay.
    idIndex_.clear();
    records_.clear();
}

bool CFLImageInfoDB::IsModified()
{
    const auto guard = LockGuard();
    return GetModifiedFlag() ||
           std::any_of(records_.begin(), records_.end(), [](const auto& record) { return record && record->pending; });
}

bool CFLImageInfoDB::Reset()
{
    const auto guard = LockGuard();
    SetLastError(kStoreErrorNone);
    SetModifiedFlag(false);
    Clear();
    return true;
}

// Clears the flag only: IsModified still answers true while a record is pending.
void CFLImageInfoDB::ClearModified() { SetModifiedFlag(false); }

bool CFLImageInfoDB::LoadWithHeader(const char* path, ImageInfoDBHeader* header)
{
    // Held over both steps, so that no other load can replace header_ before it is copied. The
    // header is handed out after a failed load too, with its default values.
    const auto guard = LockGuard();
    const bool loaded = Load(path);
    if (header)
        *header = header_;
    return loaded;
}

int CFLImageInfoDB::TakeRepairedIds()
{
    const auto guard = LockGuard();
    // Reads and zeroes in one step under the lock: after loads that repaired 2 and 1 ids, the
    // first call gives 3 and the next 0.
    return std::exchange(repairedIds_, 0);
}

int CFLImageInfoDB::TakeDroppedRecords()
{
    const auto guard = LockGuard();
    return std::exchange(droppedRecords_, 0);
}

std::string CFLImageInfoDB::GetLoadProblem() const
{
    const auto guard = LockGuard();
    return loadProblem_;
}

// Takes no lock itself, so the caller must hold it for the answer to stay true. In an empty store
// no index is valid.
bool CFLImageInfoDB::IsValidIndex(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < records_.size();
}

ImageInfoRecord* CFLImageInfoDB::GetAt(int index)
{
    const auto guard = LockGuard();
    return IsValidIndex(index) ? records_[index].get() : nullptr;
}

ImageInfoRecord* CFLImageInfoDB::Add(std::unique_ptr<ImageInfoRecord> record)
{
    if (!record)
        return nullptr;
    const auto guard = LockGuard();
    // Fetched before the move, which leaves the unique_ptr empty. A refused record is destroyed
    // when this call returns.
    ImageInfoRecord* added = record.get();
    return TakeRecord(record, "a caller") ? added : nullptr;
}

std::unique_ptr<ImageInfoRecord> CFLImageInfoDB::RemoveAt(int index)
{
    const auto guard = LockGuard();
    if (!IsValidIndex(index) || !records_[index])
        return nullptr;
    // Looks up the id the record has now, so an id must not be changed while its record is in the
    // store, or the record can no longer be removed.
    const auto found = idIndex_.find(records_[index]->id);
    // The index must name this very record, or another one would lose its
    // entry.
    if (found == idIndex_.end() || found->second != records_[index].get())
        return nullptr;
    idIndex_.erase(found);
    std::unique_ptr<ImageInfoRecord> removed = std::move(records_[index]);
    // Later records move down by one: after index 2 is removed, the record that was at 3 is at 2.
    // Their index entries hold pointers, not positions, and need no change.
    records_.erase(records_.begin() + index);
    SetModifiedFlag(true);
    return removed;
}

ImageInfoRecord* CFLImageInfoDB::FindById(const std::string& id)
{
    const auto guard = LockGuard();
    const auto found = idIndex_.find(id);
    if (found == idIndex_.end()) {
        SetLastError(kStoreErrorIdNotFound);
        return nullptr;
    }
    return found->second;
}

// True means only that the id was found and out is not null; whether the names resolved is not
// passed on. Unlike FindById, an unknown id sets no store error.
bool CFLImageInfoDB::GetImagePathsById(const std::string& id, ImageInfoRecord* out)
{
    const auto guard = LockGuard();
    const auto found = idIndex_.find(id);
    if (found == idIndex_.end() || !out)
        return false;
    if (locator_)
        locator_->ResolvePathsInOwnFolder(*found->second, out);
    else
        CFLImageFileLocator::ResolvePathsInFolder(*found->second, out, std::string());
    return true;
}

void CFLImageInfoDB::SetRotationAt(int index, int degrees)
{
    const auto guard = LockGuard();
    if (!IsValidIndex(index))
        SetLastError(kStoreErrorIndexBeyondCount);
    else if (!records_[index])
        SetLastError(kStoreErrorNullEntry);
    else
        records_[index]->rotation = degrees;
}

int CFLImageInfoDB::GetRotationAt(int index)
{
    const auto guard = LockGuard();
    if (!IsValidIndex(index)) {
        SetLastError(kStoreErrorIndexBeyondCount);
        return -1;
    }
    if (!records_[index]) {
        SetLastError(kStoreErrorNullEntry);
        return -1;
    }
    return records_[index]->rotation;
}

// Works in three steps: the sorter takes what it needs from the records under the lock, reads file
// times without it so that slow disks do not block other threads, then sorts under the lock again.
// Other threads may add or remove records in between, so the last step is given the list as it
// then stands.
bool CFLImageInfoDB::Sort(int condition)
{
    ImageRecordSorter sorter(condition);
    {
        const auto guard = LockGuard();
        sortCondition_ = condition;
        if (!IsImageSortCondition(condition))
            return false;
        sorter.TakeRecords(records_);
    }
    sorter.ReadFileTimes(locator_);
    const auto guard = LockGuard();
    sorter.Sort(records_);
    return true;
}

int CFLImageInfoDB::GetSortCondition()
{
    const auto guard = LockGuard();
    return sortCondition_;
}
