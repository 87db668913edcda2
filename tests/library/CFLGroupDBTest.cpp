/*
 * Checks how groups get their ids, hold and sort images, and empty the Trash. The image store owns
 * the listed records; groups keep plain pointers to them, and a record's groupIds names its
 * groups. Several tests set that list by hand, so that both sides agree or differ as needed.
 * Deletion runs in order: RemoveImageFromGroups, RemoveAt on the image store, MoveToTrash, which
 * takes ownership, and then EmptyTrash, which removes files.
 */
#include "library/database/CFLGroupDB.h"

#include "ImageStoreFixture.h"
#include "library/database/CFLImageInfoDB.h"
#include "library/database/ImageStoreErrors.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class CFLGroupDBTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        groups_.SetFileLocator(&locator_);
        images_.SetFileLocator(&locator_);
        // The clock reads now_ when it is called, so a test moves time by assigning to it. The
        // Reset that follows creates Tree and Trash; a store without it has no Trash to empty.
        groups_.SetClock([this] { return now_; });
        ASSERT_TRUE(groups_.Reset());
    }

    // The record goes into the image store and into no group. The pointer is valid for as long as
    // the record lives there, and null if the id was taken.
    ImageInfoRecord* AddImage(const std::string& id) { return images_.Add(MakeRecord(id, id + ".jpg")); }

    // The group's image ids in order.
    std::string Ids(int group)
    {
        std::string ids;
        for (int k = 0; k < groups_.GetImageCount(group); ++k)
            ids += groups_.GetImageAt(group, k)->id;
        return ids;
    }

    std::int64_t now_ = 1'700'000'000;
    // Declared before groups_, so the groups with their pointers are destroyed before the records.
    CFLImageInfoDB images_;
    CFLGroupDB groups_;
};

TEST_F(CFLGroupDBTest, ResetLeavesTreeAndTrashUnmodified)
{
    CFLGroupDB fresh;
    EXPECT_TRUE(fresh.Reset());
    EXPECT_EQ(fresh.GetCount(), 2);
    EXPECT_FALSE(fresh.IsModified());
    std::map<int, GroupRecord*> groups;
    fresh.CopyGroups(&groups);
    EXPECT_EQ(groups.at(1)->name, "Tree");
    EXPECT_EQ(groups.at(2)->name, "Trash");
    EXPECT_EQ(groups.at(2)->sortCondition, 3);
}

TEST_F(CFLGroupDBTest, GroupsMadeInOneSecondTakeTheNextFreeSeconds)
{
    EXPECT_EQ(groups_.AddGroup("Holiday"), now_);
    EXPECT_TRUE(groups_.IsModified());
    // now_ is taken, so the search goes up one second at a time: Party gets now_ + 1, Beach now_ +
    // 2.
    EXPECT_EQ(groups_.AddGroup("Party"), now_ + 1);
    EXPECT_EQ(groups_.AddGroup("Beach"), now_ + 2);
    // The clock catches up with a second already taken: still the next one.
    ++now_;
    // The clock stands at 1'700'000'001; that second and the next are in use, so the id is
    // 1'700'000'003, the new now_ + 2.
    EXPECT_EQ(groups_.AddGroup("Mountains"), now_ + 2);
    EXPECT_EQ(groups_.GetCount(), 6);
    std::map<int, GroupRecord*> groups;
    groups_.CopyGroups(&groups);
    std::vector<std::string> names;
    // The map runs in id order, which here is also the order of creation, with Tree 1 and Trash 2
    // in front.
    for (const auto& [id, group] : groups)
        names.push_back(group->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Tree", "Trash", "Holiday", "Party", "Beach", "Mountains"}));
    EXPECT_TRUE(groups_.NameExists("Party"));
    EXPECT_FALSE(groups_.NameExists("party"));
    EXPECT_FALSE(groups_.NameExists(nullptr));
}

TEST_F(CFLGroupDBTest, NoFreeIdAfterTheClockIsRefusedWithError2)
{
    now_ = std::numeric_limits<int>::max();
    // The largest int is still a usable id. The next group finds nothing above it and gets -1.
    EXPECT_EQ(groups_.AddGroup("Last"), now_);
    EXPECT_EQ(groups_.AddGroup("Beyond"), -1);
    EXPECT_EQ(groups_.GetLastError(), kStoreErrorGroupIdUsed);
    EXPECT_EQ(groups_.GetCount(), 3);
}

// Once the clock has passed 2038-01-19 its seconds fit no id: new groups
// take the ids after the last in use, one after the other, until the last id.
TEST_F(CFLGroupDBTest, GroupsMadeWithTheClockPastTheIdRangeFollowTheIdsInUse)
{
    EXPECT_EQ(groups_.AddGroup("Before"), now_);
    now_ = std::int64_t{std::numeric_limits<int>::max()} + 1;
    // The highest id in use is 1'700'000'000, so the new one is that plus one. A day later the
    // next id again follows the last and ignores the clock.
    EXPECT_EQ(groups_.AddGroup("After"), 1'700'000'001);
    now_ += 86'400;
    EXPECT_EQ(groups_.AddGroup("Later"), 1'700'000'002);
    std::map<int, GroupRecord*> groups;
    groups_.CopyGroups(&groups);
    std::vector<std::string> names;
    for (const auto& [id, group] : groups)
        names.push_back(group->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Tree", "Trash", "Before", "After", "Later"}));

    now_ = std::numeric_limits<std::int64_t>::max();
    // Counting up from this clock value would overflow, so ids must come from those in use. With
    // the largest int minus one taken, one id is left for Last and none for Beyond.
    ASSERT_EQ(groups_.CreateGroup(std::numeric_limits<int>::max() - 1, "Almost last"), std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(groups_.AddGroup("Last"), std::numeric_limits<int>::max());
    EXPECT_EQ(groups_.AddGroup("Beyond"), -1);
    EXPECT_EQ(groups_.GetLastError(), kStoreErrorGroupIdUsed);
}

TEST_F(CFLGroupDBTest, AMissingGroupSetsError15)
{
    EXPECT_FALSE(groups_.RenameGroup(99, "x"));
    EXPECT_EQ(groups_.GetLastError(), kStoreErrorGroupNotFound);
    groups_.SetLastError(0);
    EXPECT_EQ(groups_.GetGroupImages(99), nullptr);
    EXPECT_EQ(groups_.GetLastError(), kStoreErrorGroupNotFound);
    EXPECT_EQ(groups_.GetImageCount(99), 0);
    EXPECT_FALSE(groups_.AddImage(99, AddImage("a")));
    EXPECT_FALSE(groups_.DeleteGroup(99));
}

TEST_F(CFLGroupDBTest, CopyingAnImageTwiceAddsOneEntryAndOneId)
{
    ImageInfoRecord* a = AddImage("a");
    // AddImage lists the record in the group without writing groupIds, whereas CopyImageToGroup
    // adds the target's id. That is why groupIds holds target below and not 1.
    ASSERT_TRUE(groups_.AddImage(1, a));
    const int target = groups_.AddGroup("Holiday");
    groups_.ClearModified();
    EXPECT_TRUE(groups_.CopyImageToGroup(1, 0, target));
    groups_.ClearModified();
    // The repeat succeeds and marks the store modified although it adds nothing.
    EXPECT_TRUE(groups_.CopyImageToGroup(1, 0, target));
    EXPECT_TRUE(groups_.IsModified());
    EXPECT_EQ(Ids(target), "a");
    EXPECT_EQ(a->groupIds, std::vector<int>{target});
    EXPECT_FALSE(groups_.CopyImageToGroup(1, 1, target));
    EXPECT_EQ(groups_.GetLastError(), kStoreErrorIndexBeyondCount);
    EXPECT_FALSE(groups_.CopyImageToGroup(1, 0, 99));
}

TEST_F(CFLGroupDBTest, DeletingAGroupTakesItsIdOutOfItsImages)
{
    ImageInfoRecord* a = AddImage("a");
    groups_.AddImage(1, a);
    const int holiday = groups_.AddGroup("Holiday");
    groups_.CopyImageToGroup(1, 0, holiday);
    // Put in by hand, since AddImage leaves groupIds alone. With 1 in front, DeleteGroup has to
    // find its id in second place and keep the other.
    a->groupIds.insert(a->groupIds.begin(), 1);
    EXPECT_TRUE(groups_.DeleteGroup(holiday));
    EXPECT_EQ(a->groupIds, std::vector<int>{1});
    EXPECT_EQ(images_.GetCount(), 1);
}

TEST_F(CFLGroupDBTest, AnUnknownFirstGroupIdDoesNotKeepTheImageInLaterGroups)
{
    ImageInfoRecord* a = AddImage("a");
    const int holiday = groups_.AddGroup("Holiday");
    groups_.AddImage(holiday, a);
    groups_.AddImage(1, a);
    // RemoveImageFromGroups works through these ids. Stopping at 424242, which no group has, would
    // leave the image in both Holiday and Tree.
    a->groupIds = {424242, holiday, 1};
    EXPECT_TRUE(groups_.RemoveImageFromGroups(a));
    EXPECT_EQ(Ids(holiday), "");
    EXPECT_EQ(Ids(1), "");
}

TEST_F(CFLGroupDBTest, RotationsAndSortsOfAGroup)
{
    for (const char* id : {"c", "a", "b"})
        groups_.AddImage(1, AddImage(id));
    groups_.SetRotationAt(1, 2, 90);
    EXPECT_EQ(groups_.GetRotationAt(1, 2), 90);
    EXPECT_EQ(groups_.GetRotationAt(1, 3), -1);
    EXPECT_EQ(groups_.GetLastError(), kStoreErrorIndexBeyondCount);
    EXPECT_TRUE(groups_.Sort(1, 1));
    EXPECT_EQ(Ids(1), "abc");
    // An unknown condition fails and the group keeps its 1. The image list differs: its Sort
    // stores the unknown value.
    EXPECT_FALSE(groups_.Sort(1, 9));
    std::map<int, GroupRecord*> groups;
    groups_.CopyGroups(&groups);
    EXPECT_EQ(groups.at(1)->sortCondition, 1);
    EXPECT_FALSE(groups_.Sort(99, 1));
}

TEST_F(CFLGroupDBTest, EmptyingAnEmptyTrashDeletesNothing)
{
    Touch(committed_ / "Originals" / "a.jpg");
    EXPECT_TRUE(groups_.EmptyTrash(&images_));
    EXPECT_TRUE(fs::exists(committed_ / "Originals" / "a.jpg"));
    CFLGroupDB none;
    EXPECT_FALSE(none.EmptyTrash(&images_));
}

TEST_F(CFLGroupDBTest, EmptyTrashDeletesBothCopiesButNoFileAnotherRecordNames)
{
    // "gone" was committed and then changed in the work copy; "shared" names
    // the original of a record that stays.
    ImageInfoRecord* gone = AddImage("gone");
    gone->pending = true;
    auto shared = MakeRecord("shared", "shared.jpg");
    shared->originalPath = "Originals\\keep.jpg";
    ImageInfoRecord* sharing = images_.Add(std::move(shared));
    // This record stays in the image store and protects the original that "shared" names. For the
    // job folder the comparison ignores case, so both spellings mean one file.
    auto keeper = MakeRecord("keeper", "keeper.jpg");
    keeper->originalPath = "originals\\KEEP.JPG";  // the same file, as Windows wrote it
    images_.Add(std::move(keeper));
    for (const fs::path& folder : {committed_, pending_}) {
        Touch(folder / "Thumbnails" / "gone.jpg.jpg");
        Touch(folder / "EditThumbnails" / "gone.jpg.jpg");
        Touch(folder / "Originals" / "gone.jpg");
        Touch(folder / "Thumbnails" / "shared.jpg.jpg");
        Touch(folder / "Originals" / "keep.jpg");
    }
    // The work copy holds only files written under a record's own spelling:
    // there "keep.jpg" is the deleted record's turned file, and the keeper's
    // is "KEEP.JPG".
    Touch(pending_ / "Originals" / "KEEP.JPG");
    groups_.AddImage(1, gone);
    gone->groupIds = {1};
    // The id set above lets this call find the Tree. The record must leave its groups before the
    // Trash owns it, or the Tree would keep a pointer to a record that EmptyTrash deletes.
    ASSERT_TRUE(groups_.RemoveImageFromGroups(gone));
    ASSERT_TRUE(groups_.MoveToTrash(images_.RemoveAt(0)));
    ASSERT_TRUE(groups_.RemoveImageFromGroups(sharing));
    // With "gone" removed, the shared record has moved from index 1 to 0.
    ASSERT_TRUE(groups_.MoveToTrash(images_.RemoveAt(0)));
    // Deleted too, so nothing keeps the original it shares with "gone".
    auto twin = MakeRecord("twin", "twin.jpg");
    twin->originalPath = "Originals\\gone.jpg";
    ASSERT_TRUE(groups_.MoveToTrash(std::move(twin)));
    EXPECT_EQ(groups_.GetImageCount(2), 3);

    EXPECT_TRUE(groups_.EmptyTrash(&images_));
    EXPECT_EQ(groups_.GetImageCount(2), 0);
    for (const fs::path& folder : {committed_, pending_}) {
        EXPECT_FALSE(fs::exists(folder / "Thumbnails" / "gone.jpg.jpg")) << folder;
        EXPECT_FALSE(fs::exists(folder / "EditThumbnails" / "gone.jpg.jpg")) << folder;
        EXPECT_FALSE(fs::exists(folder / "Originals" / "gone.jpg")) << folder;
        EXPECT_FALSE(fs::exists(folder / "Thumbnails" / "shared.jpg.jpg")) << folder;
    }
    EXPECT_TRUE(fs::exists(committed_ / "Originals" / "keep.jpg"));
    EXPECT_FALSE(fs::exists(pending_ / "Originals" / "keep.jpg"));
    EXPECT_TRUE(fs::exists(pending_ / "Originals" / "KEEP.JPG"));
}

TEST_F(CFLGroupDBTest, EmptyTrashTouchesNothingOutsideTheImageContentsFolders)
{
    const fs::path outside = root_ / "secret.txt";
    Touch(outside);
    const fs::path user = root_ / "Photos" / "mine.jpg";
    Touch(user);
    auto hostile = MakeRecord("h", "h.jpg");
    // One path climbs out with "..", the other is absolute. The locator returns an absolute path
    // unchanged, so resolving it does not keep EmptyTrash away from the file; a check of where the
    // file lies has to.
    hostile->originalPath = "..\\..\\secret.txt";
    hostile->thumbnailPath = user.string();
    ASSERT_TRUE(groups_.MoveToTrash(std::move(hostile)));
    // A record of the image list that was put in the Trash by its group ids.
    ImageInfoRecord* listed = AddImage("listed");
    Touch(committed_ / "Originals" / "listed.jpg");
    listed->groupIds = {2};
    // images_ still owns this record. Emptying the Trash takes it out of the group and clears its
    // ids, but keeps the record and its original.
    groups_.AddImage(2, listed);

    EXPECT_TRUE(groups_.EmptyTrash(&images_));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(user));
    EXPECT_TRUE(fs::exists(committed_ / "Originals" / "listed.jpg"));
    EXPECT_TRUE(listed->groupIds.empty());
    EXPECT_EQ(images_.GetCount(), 1);
}
