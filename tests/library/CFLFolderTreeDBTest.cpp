#include "library/database/CFLFolderTreeDB.h"

#include "../storage/JobMgrFakes.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

ino_t Inode(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Moves the file's time by `hours` from now.
void Age(const fs::path& path, int hours)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::hours(hours));
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// A database of its own with a job folder and its working copy below a
// temporary folder; the folders are set by the tests.
class CFLFolderTreeDBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    EXPECT_TRUE(db_.Load());
    EXPECT_FALSE(db_.SetImageContentsFolder(""));
    EXPECT_EQ(db_.GetImageContentsFolder(), committed_.string());
}

TEST_F(CFLFolderTreeDBTest, TheModifiedMarkLastsUntilClearedOrReset)
{
    EXPECT_FALSE(db_.IsModified());
    db_.SetModified();
    EXPECT_TRUE(db_.IsModified());
    db_.ClearModified();
    EXPECT_FALSE(db_.IsModified());
    db_.SetModified();
    EXPECT_TRUE(db_.ResetAll());
    EXPECT_FALSE(db_.IsModified());
    db_.SetModified();
    db_.ClearAll();
    EXPECT_FALSE(db_.IsModified());
}

TEST_F(CFLFolderTreeDBTest, SaveWithoutACommittedFolderWritesNothing)
{
    ASSERT_TRUE(db_.SetWorkImageContentsFolder(work_.string()));
    EXPECT_FALSE(db_.Save());
    EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(CFLFolderTreeDBTest, SaveMakesAMissingIndexAndKeepsTheOneTheJobHas)
{
    SetFolders();
    ASSERT_TRUE(db_.Save());
    const fs::path index = committed_ / "imageinfo.xml";
    const std::string first = ReadFile(index);
    EXPECT_NE(first.find("<imageInfoDB"), std::string::npos);
    EXPECT_NE(first.find("version=\"2.0\""), std::string::npos);

    // The photo records of a job made elsewhere, which this database does
    // not read: as in a save's staging folder, the index is a link to the
    // saved job's, and neither is written.
    const std::string records = "<imageInfoDB><imageInfo id=\"7\"/></imageInfoDB>\n";
    WriteFile(index, records);
    const fs::path saved = root_ / "saved-imageinfo.xml";
    fs::create_hard_link(index, saved);
    ASSERT_TRUE(db_.Save());
    EXPECT_EQ(ReadFile(index), records);
    EXPECT_EQ(Inode(index), Inode(saved));
}

TEST_F(CFLFolderTreeDBTest, CommitCopiesThePendingFilesTheJobLacksOrHoldsOlder)
{
    SetFolders();
    WriteFile(pending_ / "Originals" / "a.jpg", "new a");
    WriteFile(pending_ / "Thumbnails" / "a.jpg", "new thumb a");
    WriteFile(pending_ / "Originals" / "b.jpg", "pending b");
    WriteFile(committed_ / "Originals" / "b.jpg", "committed b");
    Age(pending_ / "Originals" / "b.jpg", -2);
    WriteFile(pending_ / "Originals" / "c.jpg", "pending c");
    WriteFile(committed_ / "Originals" / "c.jpg", "committed c");
    Age(committed_ / "Originals" / "c.jpg", -2);
    const fs::path saved = root_ / "saved-c.jpg";
    fs::create_hard_link(committed_ / "Originals" / "c.jpg", saved);
    FakeProgressSink sink;
    db_.SetProgressSink(&sink);

    ASSERT_TRUE(db_.CommitPendingImages());
    EXPECT_EQ(ReadFile(committed_ / "Originals" / "a.jpg"), "new a");
    EXPECT_EQ(ReadFile(committed_ / "Thumbnails" / "a.jpg"), "new thumb a");
    EXPECT_EQ(ReadFile(committed_ / "Originals" / "b.jpg"), "committed b");
    EXPECT_EQ(ReadFile(committed_ / "Originals" / "c.jpg"), "pending c");
    EXPECT_EQ(ReadFile(saved), "committed c");

    EXPECT_EQ(sink.range, 3);
    EXPECT_EQ(sink.positions, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(sink.pumps, 3);
    ASSERT_EQ(sink.texts.size(), 4u);
    EXPECT_TRUE(EndsWith(sink.texts[0], " ... a.jpg")) << sink.texts[0];
    EXPECT_TRUE(EndsWith(sink.texts[1], " ... c.jpg")) << sink.texts[1];
    EXPECT_TRUE(EndsWith(sink.texts[2], " ... a.jpg")) << sink.texts[2];
    EXPECT_EQ(sink.texts[0].substr(0, sink.texts[0].find(" ... ")),
              sink.texts[3].substr(0, sink.texts[3].find(" ... ")));

    // Everything is up to date now.
    sink = FakeProgressSink();
    EXPECT_TRUE(db_.CommitPendingImages());
    EXPECT_EQ(sink.range, -1);
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(CFLFolderTreeDBTest, PendingFilesCannotBeCommittedWithoutACommittedFolder)
{
    ASSERT_TRUE(db_.SetWorkImageContentsFolder(work_.string()));
    EXPECT_TRUE(db_.CommitPendingImages());
    WriteFile(pending_ / "Originals" / "a.jpg", "a");
    EXPECT_FALSE(db_.CommitPendingImages());
}

TEST_F(CFLFolderTreeDBTest, CopyImageFilesToTakesTheCommittedAndThePendingFiles)
{
    SetFolders();
    WriteFile(committed_ / "Originals" / "x.jpg", "x");
    WriteFile(committed_ / "imageinfo.xml", "index");
    WriteFile(pending_ / "Originals" / "y.jpg", "y");
    WriteFile(pending_ / "Thumbnails" / "y.jpg", "thumb y");
    const fs::path target = root_ / "Copy.JOB";

    ASSERT_TRUE(db_.CopyImageFilesTo(target.string(), nullptr));
    const fs::path contents = target / "ImageContents";
    EXPECT_EQ(ReadFile(contents / "Originals" / "x.jpg"), "x");
    EXPECT_EQ(ReadFile(contents / "imageinfo.xml"), "index");
    EXPECT_EQ(ReadFile(contents / "Originals" / "y.jpg"), "y");
    EXPECT_EQ(ReadFile(contents / "Thumbnails" / "y.jpg"), "thumb y");
    EXPECT_EQ(ReadFile(committed_ / "Originals" / "x.jpg"), "x");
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
    EXPECT_EQ(second->GetImageContentsFolder(), "");
    CFLFolderTreeDB::ReleaseInstance();
}
