#pragma once

#include "library/database/ImageInfoDBHeader.h"
#include "library/database/ImageInfoPathForm.h"
#include "library/database/ImageInfoRecord.h"
#include "storage/xml/CFLImageDBBase.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CFLImageFileLocator;

// The image records of one image database in display order, with an index by
// id and the root values of the last file loaded. The store owns the records;
// groups and the index point at them. Ids are unique: a record with an empty
// or known id is not taken.
//
// Every operation takes the store's lock for its whole duration, except
// GetRecords (for callers holding it) and the disk reads of a sort by time.
class CFLImageInfoDB : public CFLImageDBBase {
public:
    using Records = std::vector<std::unique_ptr<ImageInfoRecord>>;

    explicit CFLImageInfoDB(ImageInfoPathForm form = ImageInfoPathForm::kRelative);
    ~CFLImageInfoDB() override;

    // Appends the records of an image information file. A missing file adds
    // nothing (true). A file that exists but is refused (see
    // CFLXMLImageInfoReader) answers false, adds nothing and sets store error
    // kStoreErrorFileRefused and the problem text. A record whose id an
    // earlier record of the same file holds, or that has no usable id (empty
    // or blank), gets a new id of its own and keeps its files, groups and use
    // count (logged, counted for TakeRepairedIds, and the store is marked
    // modified so that the next save keeps it). Left out (logged): a record
    // without an id that names no original (counted for TakeDroppedRecords),
    // one without an id whose original a record loaded before names, and one
    // whose id a record loaded before holds: both are that record read again.
    bool Load(const char* path) override;
    // Writes every record in its order with the store's sort condition.
    bool Save(const char* path) override;
    int GetCount() override;
    void Clear() override;
    const char* GetFileName() const override { return "imageinfo.xml"; }
    // The modified flag is set or a record is pending.
    bool IsModified() override;
    bool Reset() override;
    void ClearModified() override;

    // Load, then the header's values into *header (its records pointer is
    // this store's vector).
    bool LoadWithHeader(const char* path, ImageInfoDBHeader* header);
    // The records given a new id by the loads since the last call; the
    // count starts again at 0.
    int TakeRepairedIds();
    // The records left out by the loads since the last call because they
    // name no photo file; the count starts again at 0.
    int TakeDroppedRecords();
    // The file and the reason of the last refused load.
    std::string GetLoadProblem() const;

    // Null when the index is not below the count.
    ImageInfoRecord* GetAt(int index);
    // Takes the record over and appends it; null (the record is dropped,
    // logged) when its id is empty or indexed already. The modified flag is
    // not touched: new records are pending.
    ImageInfoRecord* Add(std::unique_ptr<ImageInfoRecord> record);
    // Takes the record out of the list and gives it to the caller; null, and
    // nothing changes, when the index is beyond the count or the index does
    // not hold this record under its id.
    std::unique_ptr<ImageInfoRecord> RemoveAt(int index);
    // Null with store error 14 when the id is not indexed.
    ImageInfoRecord* FindById(const std::string& id);
    // A copy of the record with its three names resolved in its own folder;
    // false when the id is not indexed.
    bool GetImagePathsById(const std::string& id, ImageInfoRecord* out);
    // Store error 10 beyond the count, 11 for a null entry.
    void SetRotationAt(int index, int degrees);
    // -1 with store error 10 or 11 as above.
    int GetRotationAt(int index);
    // Stores the condition, then sorts stably; false for an unknown
    // condition (still stored, nothing sorted).
    bool Sort(int condition);
    int GetSortCondition();

    // For callers that hold the lock.
    Records& GetRecords() { return records_; }
    // The locator that finds the files of the records (not owned; null: no
    // file can be found).
    void SetFileLocator(const CFLImageFileLocator* locator) { locator_ = locator; }
    const CFLImageFileLocator* GetFileLocator() const { return locator_; }
    ImageInfoPathForm GetPathForm() const { return form_; }

private:
    static bool HasUsableId(const ImageInfoRecord& record);
    // Whether a record read without a usable id is kept under a new one;
    // `loadedBefore` gathers the originals of the first `loadedCount`
    // records, those loaded before this file, on first use.
    bool KeepsRecordWithoutId(const ImageInfoRecord& record, const char* path, std::size_t loadedCount,
                              std::optional<std::set<std::string>>* loadedBefore);
    bool TakeRecord(std::unique_ptr<ImageInfoRecord>& record, const std::string& source);
    bool IsValidIndex(int index) const;

    ImageInfoPathForm form_;
    Records records_;
    std::map<std::string, ImageInfoRecord*> idIndex_;
    int sortCondition_;
    ImageInfoDBHeader header_;
    std::string loadProblem_;
    int repairedIds_ = 0;
    int droppedRecords_ = 0;
    const CFLImageFileLocator* locator_ = nullptr;
};
