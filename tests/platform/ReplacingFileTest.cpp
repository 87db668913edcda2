/*
 * Checks that a file is replaced as a whole or not at all. A ReplacingFile hands out a temporary
 * path, the test writes the new bytes there, and a commit puts them in the target's place. A
 * RecordingDiskSync that is merely alive in the test receives the sync calls made meanwhile, so it
 * can log their order or make one fail. The same recorder then watches the settings, frame and
 * picture writers, which must go through the same two syncs.
 */
#include "platform/files/ReplacingFile.h"

#include "platform/files/DiskSync.h"
#include "platform/frames/FrameFiles.h"
#include "platform/images/ImagingLibrary.h"
#include "platform/system/Registry.h"
#include "support/FileBytes.h"
#include "support/RecordingDiskSync.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

using Call = RecordingDiskSync::Call;

class ReplacingFileTest : public ::testing::Test {
protected:
    // The target starts as "old" and the tests write "new", so its contents tell whether the
    // replacement took place. An ASSERT that fails here keeps the test body from running.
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
    // Reads the target at the moment of each sync, which places the rename between the two: the
    // data sync still sees "old", the folder sync already sees "new".
    sync.onCall = [&](const Call&) { targetAtCall.push_back(testfiles::ReadFile(target_)); };
    // Declared outside the block, so that the path can still be checked once the ReplacingFile is
    // gone.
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
        // Each row starts from the old contents, whatever the row before it left in place.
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
        // Checked after the block, when the ReplacingFile has been destroyed. With "data" failing
        // there was no rename, so the temporary must have been removed; with "folder" failing the
        // rename has already taken it away.
        EXPECT_FALSE(fs::exists(temporary)) << row.failing;
    }
}

// The owner syncs the file system later: the file is whole in its place at
// once, and nothing waits for the disk.
TEST_F(ReplacingFileTest, AnUnsyncedCommitReplacesWholeWithoutSyncing)
{
    RecordingDiskSync sync;
    std::string temporary;
    {
        platform::ReplacingFile file(target_);
        temporary = file.WritePath();
        ASSERT_TRUE(testfiles::WriteFile(temporary, "new"));
        ASSERT_TRUE(file.CommitUnsynced());
    }
    EXPECT_TRUE(sync.calls.empty());
    EXPECT_EQ(testfiles::ReadFile(target_), "new");
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(ReplacingFileTest, EveryWriterOfUserDataCommitsThroughTheSync)
{
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The lambdas share one signature, path in and success out, so that one loop can judge three
    // unrelated writers.
    const struct {
        const char* what;
        std::string file;
        std::function<bool(const std::string&)> write;
    } rows[] = {
        {"settings", "user.json",
         [](const std::string& path) {
             // A new value each time, so that each call has something to save.
             static std::uint32_t zoom = 0;
             platform::Registry settings(QString::fromStdString(path), QString());
             return settings.SetDword(platform::RegHive::User, "Software\\Folimo", "Zoom", ++zoom);
         }},
        {"frame file", "frame.dnf",
         [&](const std::string& path) { return platform::FrameFiles::Write(path, picture, 300.0, {}); }},
        {"picture", "export.jpg",
         [&](const std::string& path) {
             return platform::ImagingLibrary::Save(path, picture, platform::ImagingFileType::Jpeg, 90, {}, nullptr);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new recorder for each row, so the count of two below covers this row's first write
        // alone.
        RecordingDiskSync sync;
        const std::string path = folder_ + "/" + row.file;
        ASSERT_TRUE(row.write(path));
        // An ASSERT, because the lines after it index both entries.
        ASSERT_EQ(sync.calls.size(), 2u);
        EXPECT_EQ(sync.calls[0].kind, "data");
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // temporary lies beside the target and may have anything after ".part".
        EXPECT_EQ(sync.calls[0].path.rfind(path + ".part", 0), 0u) << sync.calls[0].path;
        EXPECT_EQ(sync.calls[1], (Call{"folder", folder_}));
        EXPECT_TRUE(fs::is_regular_file(path));

        // A failed sync is a failed save, and the file is not replaced.
        const std::string before = testfiles::ReadFile(path);
        sync.fails = [](const Call& call) { return call.kind == "data"; };
        EXPECT_FALSE(row.write(path));
        EXPECT_EQ(testfiles::ReadFile(path), before);
    }
}

TEST_F(ReplacingFileTest, TheSystemSyncAnswersForWhatExists)
{
    // No recorder is alive in this test, so the calls reach the sync that is current by default.
    platform::DiskSync& sync = platform::DiskSync::Current();
    EXPECT_TRUE(sync.SyncFileData(target_));
    EXPECT_TRUE(sync.SyncFolder(folder_));
    EXPECT_TRUE(sync.SyncFileSystem(folder_));
    const std::string missing = folder_ + "/missing";
    EXPECT_FALSE(sync.SyncFileData(missing));
    EXPECT_FALSE(sync.SyncFolder(missing));
    // The target exists but is a regular file, and that must not pass for a folder.
    EXPECT_FALSE(sync.SyncFolder(target_));
    EXPECT_FALSE(sync.SyncFileSystem(missing));
}

TEST(ParentFolderOf, NamesTheFolderThatHoldsTheLastName)
{
    // A trailing slash does not count as an empty last name: in "/a/b/" the last name is b, so the
    // parent is "/a". A bare name lies in ".", and a name directly under the root keeps "/"
    // instead of an empty string.
    const std::pair<const char*, const char*> rows[] = {
        {"/a/b/c.jpg", "/a/b"}, {"/a/b/", "/a"}, {"/c.jpg", "/"}, {"c.jpg", "."}, {"a/c.jpg", "a"},
    };
    for (const auto& [path, parent] : rows)
        EXPECT_EQ(platform::ParentFolderOf(path), parent) << path;
}

}  // namespace
