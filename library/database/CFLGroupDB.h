#pragma once

#include "library/database/GroupRecord.h"
#include "storage/xml/CFLImageDBBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFLImageFileLocator;
class CFLImageInfoDB;
class KeptPhotoFiles;
struct ImageInfoRecord;

// The groups of one image database: 1 "Tree", 2 "Trash" and the user's own.
// A group lists records of the image list store without owning them; the one
// exception is an image deleted by the user, which the Trash owns from
// MoveToTrash until EmptyTrash deletes it with its files.
//
// The image database serialises the store with its own lock (it gives the
// store none). Store errors: 2 group id used, 10 index beyond a group's
// count, 11 null entry, 13 out of memory, 15 group not found,
// kStoreErrorFileRefused for a group file that cannot be taken.
class CFLGroupDB : public CFLImageDBBase {
public:
    using Clock = std::function<std::int64_t()>;

    CFLGroupDB();
    ~CFLGroupDB() override;

    // Adds the groups of a group information file whose ids are new. A
    // missing file adds nothing (true); a file that exists but is refused
    // answers false, adds nothing and sets kStoreErrorFileRefused.
    bool Load(const char* path) override;
    bool Save(const char* path) override;
    int GetCount() override;
    // Deletes every group; records the Trash owned go with it, their files
    // stay.
    void Clear() override;
    const char* GetFileName() const override { return "groupinfo.xml"; }
    bool IsModified() override;
    // Only the groups "Tree" and "Trash", not modified.
    bool Reset() override;
    void ClearModified() override;
    // The file and the reason of the last refused load.
    std::string GetLoadProblem() const;

    // -1 with error 2 when the id is taken, 13 when memory runs out.
    int CreateGroup(int id, const std::string& name);
    // CreateGroup with the clock's seconds as the id, or the first free
    // second after it when that one is taken; once the clock has passed the
    // last id, the id after the last in use. -1 with error 2 past the last
    // id.
    int AddGroup(const std::string& name);
    bool RenameGroup(int id, const std::string& name);
    // Takes the group's id out of its images, then deletes it.
    bool DeleteGroup(int id);
    void RemoveGroupFromImages(int id);
    bool NameExists(const char* name);

    std::vector<ImageInfoRecord*>* GetGroupImages(int id);
    ImageInfoRecord* GetImageAt(int id, int index);
    int GetImageCount(int id);
    bool GetImageList(int id, std::vector<ImageInfoRecord*>* out);
    // Appends unless an image of that id is there (modified in both cases);
    // the record's groupIds are the caller's.
    bool AddImage(int id, ImageInfoRecord* record);
    // AddImage for many records at once, in their order, without a walk of
    // the group per record; false when the group does not exist.
    bool AddImages(int id, const std::vector<ImageInfoRecord*>& records);
    // Both sides: the image joins the target and the target's id its
    // groupIds, unless it is there already (then only modified).
    bool CopyImageToGroup(int sourceId, int index, int targetId);
    // The entry only; the record's groupIds are the caller's.
    bool RemoveImageAt(int id, int index);
    // Takes the record out of every group its groupIds name; ids without a
    // group are passed over.
    bool RemoveImageFromGroups(ImageInfoRecord* record);
    void SetRotationAt(int id, int index, int degrees);
    int GetRotationAt(int id, int index);
    // Sorts the group stably and stores the condition; false, nothing
    // stored, for an unknown condition.
    bool Sort(int id, int condition);
    // The records themselves stay shared.
    void CopyGroups(std::map<int, GroupRecord*>* out);

    // The Trash takes over a record the image list gave up (RemoveAt); false
    // when there is no Trash (the record is then deleted, its files kept).
    bool MoveToTrash(std::unique_ptr<ImageInfoRecord> record);
    // Deletes the records of the Trash and their files in both ImageContents
    // folders, keeping every file that a record of `kept` (the image list)
    // still names; false without a Trash. With `committedLeft`, the files in
    // the committed folder are listed there instead of deleted (a save that
    // removes them only once it has landed).
    bool EmptyTrash(CFLImageInfoDB* kept, std::vector<std::string>* committedLeft = nullptr);

    // Not owned; null: no file can be found, none is deleted.
    void SetFileLocator(const CFLImageFileLocator* locator) { locator_ = locator; }
    // The source of the ids of new user groups; time() by default.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

private:
    GroupRecord* FindGroup(int id);
    ImageInfoRecord* ImageOf(int id, int index);
    // Error 10 when the index is not below the group's count.
    bool IsIndexIn(const GroupRecord& group, int index);
    // The files of the record in both folders, as paths on the disk.
    std::vector<std::string> FilesOf(const ImageInfoRecord& record) const;
    // The files one stored name of a record leads to in both folders.
    std::vector<std::string> FilesNamed(const std::string& name) const;
    // Removes those files of the record that `kept` does not hold; with
    // `committedLeft`, lists those of the committed folder instead.
    void DeleteImageFiles(const ImageInfoRecord& record, KeptPhotoFiles& kept,
                          std::vector<std::string>* committedLeft) const;

    std::map<int, std::unique_ptr<GroupRecord>> groups_;
    std::vector<std::unique_ptr<ImageInfoRecord>> trashRecords_;
    std::string loadProblem_;
    const CFLImageFileLocator* locator_ = nullptr;
    Clock clock_;
};
