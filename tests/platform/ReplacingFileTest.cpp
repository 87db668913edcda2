#include "platform/ReplacingFile.h"

#include "platform/DiskSync.h"
#include "support/FileBytes.h"
#include "support/RecordingDiskSync.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using Call = RecordingDiskSync::Call;

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path().toStdString();
        target_ = folder_ + "/picture.jpg";
        ASSERT_TRUE(testfiles::WriteFile(target_, "old"));
    }

    QTemporaryDir dir_;
    std::string folder_;
    std::string target_;
};

TEST_F(ReplacingFileTest, CommitSyncsTheDataBeforeTheRenameAndTheFolderAfterIt)
{
    RecordingDiskSync sync;
    std::vector<std::string> targetAtCall;
    sync.onCall = [&](const Call&) { targetAtCall.push_back(testfiles::ReadFile(target_)); };
    std::string temporary;
    {
        platform::ReplacingFile file(target_);
        temporary = file.WritePath();
        ASSERT_TRUE(testfiles::WriteFile(temporary, "new"));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(sync.calls, (std::vector<Call>{{"data", temporary}, {"folder", folder_}}));
    EXPECT_EQ(targetAtCall, (std::vector<std::string>{"old", "new"}));
    EXPECT_EQ(testfiles::ReadFile(target_), "new");
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(ReplacingFileTest, AFailedSyncFailsTheCommit)
{
    struct Row {
        const char* failing;
        const char* targetAfter;
    };
    // A file that never reached the disk is not renamed; a folder that cannot
    // be synced has the new file already in place, but the caller must hear
    // that it may not survive.
    for (const Row row : {Row{"data", "old"}, Row{"folder", "new"}}) {
        ASSERT_TRUE(testfiles::WriteFile(target_, "old"));
        RecordingDiskSync sync;
        sync.fails = [&](const Call& call) { return call.kind == row.failing; };
        std::string temporary;
        {
            platform::ReplacingFile file(target_);
            temporary = file.WritePath();
            ASSERT_TRUE(testfiles::WriteFile(temporary, "new"));
            EXPECT_FALSE(file.Commit()) << row.failing;
        }
        EXPECT_EQ(testfiles::ReadFile(target_), row.targetAfter) << row.failing;
        EXPECT_FALSE(fs::exists(temporary)) << row.failing;
    }
}

TEST_F(ReplacingFileTest, TheSystemSyncAnswersForWhatExists)
{
    platform::DiskSync& sync = platform::DiskSync::Current();
    EXPECT_TRUE(sync.SyncFileData(target_));
    EXPECT_TRUE(sync.SyncFolder(folder_));
    EXPECT_TRUE(sync.SyncFileSystem(folder_));
    const std::string missing = folder_ + "/missing";
    EXPECT_FALSE(sync.SyncFileData(missing));
    EXPECT_FALSE(sync.SyncFolder(missing));
    EXPECT_FALSE(sync.SyncFolder(target_));
    EXPECT_FALSE(sync.SyncFileSystem(missing));
}

TEST(ParentFolderOf, NamesTheFolderThatHoldsTheLastName)
{
    const std::pair<const char*, const char*> rows[] = {
        {"/a/b/c.jpg", "/a/b"}, {"/a/b/", "/a"}, {"/c.jpg", "/"}, {"c.jpg", "."}, {"a/c.jpg", "a"},
    };
    for (const auto& [path, parent] : rows)
        EXPECT_EQ(platform::ParentFolderOf(path), parent) << path;
}

}  // namespace
