/*
 * Exercises one CFLFolderTreeDB against real files below a temporary folder: folders, modified
 * mark, saving and loading, deletion, path lookup and copying. The fixture works out the job
 * folder and its working copy as plain paths; a test that needs both passes them on through
 * SetFolders. AddRecord puts a record straight into the image list, without files or groups, so a
 * test writes the files it wants found. What was saved is checked by loading it into a second
 * database.
 */
#include "library/database/CFLFolderTreeDB.h"

#include "library/database/CFLImageFileLocator.h"

#include "ImageStoreFixture.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

// Gives 0 in place of an inode number when stat fails. Two paths on one file system with the same
// inode are two names for one file.
ino_t Inode(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

// A database of its own with a job folder and its working copy below a
// temporary folder; the folders are set by the tests.
class CFLFolderTreeDBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The paths below derive from dir_, so an invalid temporary folder ends the set-up first.
        // Nothing is created under root_ here, and the test that expects root_ to be empty after a
        // refused Save relies on that.
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        job_ = root_ / "Album.JOB";
        work_ = root_ / "work" / "Album.JOB";
        committed_ = job_ / "ImageContents";
        pending_ = work_ / "ImageContents";
    }

    void SetFolders()
    {
        ASSERT_TRUE(db_.SetImageContentsFolder(job_.string()));
        ASSERT_TRUE(db_.SetWorkImageContentsFolder(work_.string()));
    }

    // A record of the job's names for `name`, pending or committed.
    void AddRecord(const std::string& id, const std::string& name, bool pending)
    {
        // Add takes ownership, so pending is set before the move. It returns null for an empty or
        // taken id, so ids must differ within a test.
        auto record = ImageStoreFixture::MakeRecord(id, name);
        record->pending = pending;
        ASSERT_NE(db_.GetImageListStore().Add(std::move(record)), nullptr);
    }

    // Declared before db_ and so destroyed after it: the folder leaves the disk once the database
    // is gone.
    QTemporaryDir dir_;
    fs::path root_;
    fs::path job_;
    fs::path work_;
    fs::path committed_;
    fs::path pending_;
    CFLFolderTreeDB db_;
};

TEST_F(CFLFolderTreeDBTest, TheFoldersAreImageContentsBelowTheGivenFolders)
{
    EXPECT_EQ(db_.GetImageContentsFolder(), "");
    EXPECT_FALSE(db_.Load());
    SetFolders();
    EXPECT_EQ(db_.GetImageContentsFolder(), committed_.string());
    EXPECT_EQ(db_.GetWorkImageContentsFolder(), pending_.string());
    // No index has been saved here yet, and Load still succeeds: a missing index is no error, a
    // missing folder is.
    EXPECT_TRUE(db_.Load());
    EXPECT_FALSE(db_.SetImageContentsFolder(""));
    EXPECT_EQ(db_.GetImageContentsFolder(), committed_.string());
}

TEST_F(CFLFolderTreeDBTest, TheModifiedMarkLastsUntilClearedOrReset)
{
    EXPECT_FALSE(db_.IsModified());
    ASSERT_GT(db_.AddGroup("Holiday"), 2);
    EXPECT_TRUE(db_.IsModified());
    db_.ClearModified();
    EXPECT_FALSE(db_.IsModified());
    // Gives ResetAll a fresh change to undo. Holiday goes as well, which leaves Tree and Trash as
    // the two groups counted below.
    ASSERT_TRUE(db_.RenameGroup(GroupRecord::kTreeId, "Boom"));
    EXPECT_TRUE(db_.ResetAll());
    EXPECT_FALSE(db_.IsModified());
    EXPECT_EQ(db_.GetGroupCount(), 2);
}

TEST_F(CFLFolderTreeDBTest, SaveWithoutACommittedFolderWritesNothing)
{
    ASSERT_TRUE(db_.SetWorkImageContentsFolder(work_.string()));
    EXPECT_FALSE(db_.Save());
    EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(CFLFolderTreeDBTest, SaveWritesTheIndexAsANewFileEachTime)
{
    SetFolders();
    ASSERT_TRUE(db_.Save());
    const fs::path index = committed_ / "imageinfo.xml";
    const std::string first = ReadFile(index);
    EXPECT_NE(first.find("<imageInfoDB"), std::string::npos);
    EXPECT_NE(first.find("version=\"2.0\""), std::string::npos);

    // As in a save's staging folder, the index is a link to the saved job's.
    const fs::path saved = root_ / "saved-imageinfo.xml";
    // Both names now share one inode, so a Save that wrote into the existing file would change the
    // saved one too. Replacing the file gives the index an inode of its own.
    fs::create_hard_link(index, saved);
    WriteFile(saved, "saved");
    ASSERT_TRUE(db_.Save());
    EXPECT_EQ(ReadFile(saved), "saved");
    EXPECT_EQ(ReadFile(index), first);
    EXPECT_NE(Inode(index), Inode(saved));
}

TEST_F(CFLFolderTreeDBTest, SaveAndLoadKeepRecordsAndGroups)
{
    SetFolders();
    const int holiday = db_.AddGroup("Holiday");
    ASSERT_GT(holiday, 2);
    AddRecord("a", "a.jpg", false);
    AddRecord("b", "b.jpg", false);
    // Group 0 is the whole image list, so this puts the record at index 1, which is b, into
    // Holiday.
    ASSERT_TRUE(db_.AddImageToGroup(0, 1, holiday));
    ASSERT_TRUE(db_.Save());

    CFLFolderTreeDB reopened;
    ASSERT_TRUE(reopened.SetImageContentsFolder(job_.string()));
    ASSERT_TRUE(reopened.Load());
    ASSERT_EQ(reopened.GetImageCount(0), 2);
    EXPECT_EQ(reopened.GetImageCount(holiday), 1);
    ImageInfoRecord b;
    ASSERT_TRUE(reopened.GetImageInfoCopy(&b, 0, holiday));
    EXPECT_EQ(b.id, "b");
    EXPECT_FALSE(reopened.IsModified());
}

TEST_F(CFLFolderTreeDBTest, LoadDropsGroupIdsThatNameNoGroup)
{
    SetFolders();
    AddRecord("a", "a.jpg", false);
    // Set directly in the record, so no group of db_ lists the image. Load fills the groups from
    // these ids, which is why the Tree counts one image afterwards, and drops 4242.
    db_.GetImageInfo(0, 0)->groupIds = {GroupRecord::kTreeId, 4242};
    ASSERT_TRUE(db_.Save());
    CFLFolderTreeDB reopened;
    ASSERT_TRUE(reopened.SetImageContentsFolder(job_.string()));
    ASSERT_TRUE(reopened.Load());
    ImageInfoRecord a;
    ASSERT_TRUE(reopened.GetImageInfoCopy(&a, 0, 0));
    EXPECT_EQ(a.groupIds, std::vector<int>{GroupRecord::kTreeId});
    EXPECT_EQ(reopened.GetImageCount(GroupRecord::kTreeId), 1);
}

TEST_F(CFLFolderTreeDBTest, DeleteImagesGoesFromTheHighestIndexDown)
{
    for (const char* id : {"0", "1", "2", "3", "4"})
        AddRecord(id, std::string(id) + ".jpg", false);
    // Removing an entry moves the later ones down by one. In the given order, 1 would remove "1",
    // then 3 would hit "4" and 2 would hit "3", leaving 0 and 2. From the highest down, 3, 2 and 1
    // still name their own records, and the Trash receives them in that order.
    ASSERT_TRUE(db_.DeleteImages({1, 3, 2}));
    std::vector<std::string> left;
    for (int i = 0; i < db_.GetImageCount(0); ++i)
        left.push_back(db_.GetImageInfo(i, 0)->id);
    EXPECT_EQ(left, (std::vector<std::string>{"0", "4"}));
    std::vector<std::string> trashed;
    for (int i = 0; i < db_.GetImageCount(GroupRecord::kTrashId); ++i)
        trashed.push_back(db_.GetImageInfo(i, GroupRecord::kTrashId)->id);
    EXPECT_EQ(trashed, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(db_.DeleteImages({}));
    EXPECT_FALSE(db_.DeleteImages({7}));
}

TEST_F(CFLFolderTreeDBTest, UseCountsChangeByIdAndStopAtZero)
{
    AddRecord("a", "a.jpg", false);
    EXPECT_TRUE(db_.AdjustUseCount("a", true));
    EXPECT_TRUE(db_.AdjustUseCount("a", false));
    // The count is already 0 here. The call still returns true, because the result tells whether
    // the id was found.
    EXPECT_TRUE(db_.AdjustUseCount("a", false));
    ImageInfoRecord a;
    ASSERT_TRUE(db_.GetImageInfoCopyById("a", &a));
    EXPECT_EQ(a.useCount, 0);
    EXPECT_FALSE(db_.AdjustUseCount("nobody", true));
    EXPECT_FALSE(db_.GetImageInfoCopyById("nobody", &a));
}

TEST_F(CFLFolderTreeDBTest, TheViewGetsARecordsPathsById)
{
    SetFolders();
    AddRecord("a", "a.jpg", false);
    AddRecord("p", "p.jpg", true);
    AddRecord("bad", "..\\..\\etc\\passwd", false);
    ImageRecordServices::Paths paths;
    // With false the path comes back as stored, backslashes included; with true it is joined to a
    // folder with the platform's separators.
    ASSERT_EQ(db_.GetImagePaths("a", false, &paths), ImageRecordServices::Lookup::kFound);
    EXPECT_EQ(paths.original, "Originals\\a.jpg");
    ASSERT_EQ(db_.GetImagePaths("a", true, &paths), ImageRecordServices::Lookup::kFound);
    EXPECT_EQ(paths.original, (committed_ / "Originals" / "a.jpg").string());
    EXPECT_EQ(paths.editThumbnail, (committed_ / "EditThumbnails" / "a.jpg.jpg").string());
    // A pending photo's file that only the job folder holds yet is that one.
    WriteFile(committed_ / "Originals" / "p.jpg", "committed");
    ASSERT_EQ(db_.GetImagePaths("p", true, &paths), ImageRecordServices::Lookup::kFound);
    // Neither folder holds this thumbnail, so the path points into the record's own folder, the
    // pending one.
    EXPECT_EQ(paths.thumbnail, (pending_ / "Thumbnails" / "p.jpg.jpg").string());
    EXPECT_EQ(paths.original, (committed_ / "Originals" / "p.jpg").string());
    EXPECT_EQ(db_.GetImagePaths("bad", true, &paths), ImageRecordServices::Lookup::kUnresolved);
    EXPECT_EQ(db_.GetImagePaths("nobody", true, &paths), ImageRecordServices::Lookup::kNoRecord);
}

TEST_F(CFLFolderTreeDBTest, CopyImageFilesToTakesEachFileWhereItIs)
{
    SetFolders();
    // The two refer to each other: the locator asks the database for its folders, and the database
    // asks the locator where a file lies.
    CFLImageFileLocator locator(&db_);
    db_.SetFileLocator(&locator);
    AddRecord("x", "x.jpg", false);
    AddRecord("y", "y.jpg", true);
    for (const char* folder : {"Thumbnails", "EditThumbnails"}) {
        WriteFile(committed_ / folder / "x.jpg.jpg", "committed x");
        WriteFile(committed_ / folder / "y.jpg.jpg", "committed y");
    }
    WriteFile(committed_ / "Originals" / "x.jpg", "x");
    WriteFile(committed_ / "Originals" / "y.jpg", "old y");
    WriteFile(pending_ / "Originals" / "y.jpg", "turned y");
    const fs::path target = root_ / "Copy.JOB";

    ASSERT_TRUE(db_.CopyImageFilesTo(target.string(), nullptr));
    const fs::path contents = target / "ImageContents";
    EXPECT_EQ(ReadFile(contents / "Originals" / "x.jpg"), "x");
    // y is pending, so the work copy wins over "old y". Its thumbnails exist in the job folder
    // alone and are taken from there.
    EXPECT_EQ(ReadFile(contents / "Originals" / "y.jpg"), "turned y");
    EXPECT_EQ(ReadFile(contents / "Thumbnails" / "y.jpg.jpg"), "committed y");
    EXPECT_FALSE(db_.CopyImageFilesTo("", nullptr));
}

TEST_F(CFLFolderTreeDBTest, TheProcessWideDatabaseLivesUntilReleased)
{
    CFLFolderTreeDB* first = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CFLFolderTreeDB::GetInstance(), first);
    ASSERT_TRUE(first->SetImageContentsFolder(job_.string()));
    CFLFolderTreeDB::ReleaseInstance();
    CFLFolderTreeDB* second = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(second, nullptr);
    // The new instance may get the address of the released one, so the test looks at its state and
    // does not compare pointers.
    EXPECT_EQ(second->GetImageContentsFolder(), "");
    CFLFolderTreeDB::ReleaseInstance();
}
