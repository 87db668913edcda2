/*
 * Checks how the locator turns the names stored in a record into full paths. A record's own folder
 * is the working copy if it is pending, otherwise the job folder. ResolvePaths looks on disk there
 * and then in the other folder, while the variants for the own or a given folder join without
 * looking. A name that would leave the folder gives false and an empty path.
 */
#include "ImageStoreFixture.h"

namespace fs = std::filesystem;

using ImageFileLocatorTest = ImageStoreFixture;

TEST_F(ImageFileLocatorTest, ARecordIsFirstSoughtInItsOwnFolderThenInTheOther)
{
    auto record = MakeRecord("a", "a.jpg");
    Touch(pending_ / "Thumbnails" / "a.jpg.jpg");      // only in the work copy
    Touch(committed_ / "Originals" / "a.jpg");         // in both
    Touch(pending_ / "Originals" / "a.jpg");
    ImageInfoRecord out;

    // Now the job folder comes first: the original is taken there, and the thumbnail falls through
    // to the work copy.
    record->pending = false;
    EXPECT_TRUE(locator_.ResolvePaths(*record, &out));
    EXPECT_EQ(out.thumbnailPath, (pending_ / "Thumbnails" / "a.jpg.jpg").string());
    EXPECT_EQ(out.originalPath, (committed_ / "Originals" / "a.jpg").string());
    // In neither folder: where its own folder would have it.
    EXPECT_EQ(out.editThumbnailPath, (committed_ / "EditThumbnails" / "a.jpg.jpg").string());
    EXPECT_EQ(out.id, "a");

    record->pending = true;
    EXPECT_TRUE(locator_.ResolvePaths(*record, &out));
    EXPECT_EQ(out.originalPath, (pending_ / "Originals" / "a.jpg").string());
}

TEST_F(ImageFileLocatorTest, OwnFolderAndGivenFolderJoinWithoutLooking)
{
    auto record = MakeRecord("a", "a.jpg");
    record->pending = true;
    ImageInfoRecord out;
    // No file exists, yet a path comes back: the pending flag alone picks the folder.
    EXPECT_TRUE(locator_.ResolvePathsInOwnFolder(*record, &out));
    EXPECT_EQ(out.originalPath, (pending_ / "Originals" / "a.jpg").string());
    EXPECT_TRUE(CFLImageFileLocator::ResolvePathsInFolder(*record, &out, "/elsewhere/ImageContents"));
    EXPECT_EQ(out.thumbnailPath, "/elsewhere/ImageContents/Thumbnails/a.jpg.jpg");

    CFLFolderTreeDB unset;
    const CFLImageFileLocator noFolders(&unset);
    EXPECT_FALSE(noFolders.ResolvePathsInOwnFolder(*record, &out));
    // out still held the path from the call before, so a failure has to empty it as well.
    EXPECT_EQ(out.originalPath, "");
}

TEST_F(ImageFileLocatorTest, NamesThatLeaveTheFolderResolveToNothingAndAbsoluteOnesStay)
{
    struct Row {
        const char* name;
        bool resolves;
    };
    // "Originals\\..\\..\\x" goes one level down and two up, which ends outside. A drive letter or
    // leading backslash is refused, while a leading slash marks an absolute path that stays as it
    // is.
    const Row rows[] = {
        {"Originals/a.jpg", true},  {"..\\..\\secret", false}, {"Originals\\..\\..\\x", false},
        {"C:\\Photos\\a.jpg", false}, {"\\Originals\\a.jpg", false},
    };
    for (const Row& row : rows) {
        ImageInfoRecord record(false);
        record.originalPath = row.name;
        ImageInfoRecord out;
        EXPECT_EQ(locator_.ResolvePaths(record, &out), row.resolves) << row.name;
        EXPECT_EQ(out.originalPath.empty(), !row.resolves) << row.name;
    }
    ImageInfoRecord folderRecord(false);
    folderRecord.originalPath = "/home/user/Photos/a.jpg";
    ImageInfoRecord out;
    EXPECT_TRUE(locator_.ResolvePaths(folderRecord, &out));
    EXPECT_EQ(out.originalPath, "/home/user/Photos/a.jpg");
}

TEST(ProcessWideImageFileLocator, FollowsTheProcessWideDatabaseAcrossItsRelease)
{
    CFLImageFileLocator* locator = CFLImageFileLocator::GetInstance();
    ASSERT_NE(locator, nullptr);
    ASSERT_TRUE(CFLFolderTreeDB::GetInstance()->SetImageContentsFolder("/jobs/A.JOB"));
    EXPECT_EQ(locator->GetOwnFolder(false), "/jobs/A.JOB/ImageContents");
    CFLFolderTreeDB::ReleaseInstance();
    // The locator outlives the first database, so it must ask for the current instance again; a
    // kept pointer would refer to the released one.
    ASSERT_TRUE(CFLFolderTreeDB::GetInstance()->SetImageContentsFolder("/jobs/B.JOB"));
    EXPECT_EQ(CFLImageFileLocator::GetInstance(), locator);
    EXPECT_EQ(locator->GetOwnFolder(false), "/jobs/B.JOB/ImageContents");
    CFLImageFileLocator::ReleaseInstance();
    CFLFolderTreeDB::ReleaseInstance();
}
