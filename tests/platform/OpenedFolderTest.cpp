/*
 * Opens folders by path, or by a name below a folder already open, and compares what they report
 * with a small tree that the fixture builds anew for each test. Links are the recurring case: they
 * are reported as an entry of their own kind and never opened as the folder they lead to. A folder
 * that could not be opened is still a usable object, whose questions get the answers for nothing
 * found.
 */
#include "platform/files/OpenedFolder.h"

#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <linux/magic.h>
#include <sys/vfs.h>

namespace fs = std::filesystem;
using platform::OpenedFolder;
using Kind = OpenedFolder::Kind;

namespace {

// A folder holding each kind of entry: a file, a folder with a file, a link
// to each, and a link that leads nowhere.
class OpenedFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp also keeps the test body from running, so no test works on a
        // half-built tree.
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString() + "/job";
        fs::create_directories(root_ + "/pages/001");
        ASSERT_TRUE(testfiles::WriteFile(root_ + "/job.txt", "job"));
        ASSERT_TRUE(testfiles::WriteFile(root_ + "/pages/001/page.txt", "page"));
        fs::create_symlink(root_ + "/job.txt", root_ + "/to-file");
        fs::create_directory_symlink(root_ + "/pages", root_ + "/to-folder");
        fs::create_symlink(root_ + "/nothing", root_ + "/to-nothing");
    }

    QTemporaryDir dir_;
    std::string root_;
};

TEST_F(OpenedFolderTest, KindsAreTheEntriesOwnAndNoLinkIsFollowed)
{
    const OpenedFolder folder(root_);
    ASSERT_TRUE(folder.IsOpen());
    struct Row {
        const char* relative;
        Kind kind;
    };
    // The last rows are names that lead to no entry: a path through a file, the empty name, and an
    // absolute path, which is missing here although /etc exists on the system.
    const std::vector<Row> rows{
        {"job.txt", Kind::kFile},
        {"pages", Kind::kFolder},
        {"pages/001/page.txt", Kind::kFile},
        {"to-file", Kind::kOther},
        {"to-folder", Kind::kOther},
        {"to-nothing", Kind::kOther},
        {"missing.txt", Kind::kMissing},
        {"job.txt/below", Kind::kMissing},
        {"", Kind::kMissing},
        {"/etc", Kind::kMissing},
    };
    for (const Row& row : rows)
        EXPECT_EQ(folder.KindOf(row.relative), row.kind) << row.relative;

    std::vector<OpenedFolder::Entry> entries;
    ASSERT_TRUE(folder.List(&entries));
    // The order of a listing is not part of what is tested, so both sides are compared sorted by
    // name.
    std::sort(entries.begin(), entries.end(),
              [](const OpenedFolder::Entry& a, const OpenedFolder::Entry& b) { return a.name < b.name; });
    std::vector<std::pair<std::string, Kind>> listed;
    for (const OpenedFolder::Entry& entry : entries)
        listed.emplace_back(entry.name, entry.kind);
    // Only direct entries are expected: pages/001 is left out, and so are the "." and ".." that
    // the system's own listing has.
    const std::vector<std::pair<std::string, Kind>> expected{
        {"job.txt", Kind::kFile},     {"pages", Kind::kFolder},      {"to-file", Kind::kOther},
        {"to-folder", Kind::kOther}, {"to-nothing", Kind::kOther},
    };
    EXPECT_EQ(listed, expected);
    // A second listing gives the same.
    std::vector<OpenedFolder::Entry> again;
    // A listing that left the folder's read position at its end would come back empty here.
    ASSERT_TRUE(folder.List(&again));
    EXPECT_EQ(again.size(), entries.size());
}

TEST_F(OpenedFolderTest, OnlyARealFolderIsOpened)
{
    const OpenedFolder folder(root_);
    EXPECT_TRUE(OpenedFolder(folder, "pages").IsOpen());
    for (const char* name : {"to-folder", "job.txt", "missing", ""}) {
        const OpenedFolder below(folder, name);
        EXPECT_FALSE(below.IsOpen()) << name;
        std::vector<OpenedFolder::Entry> entries;
        EXPECT_FALSE(below.List(&entries)) << name;
        EXPECT_EQ(below.KindOf("page.txt"), Kind::kMissing) << name;
    }
    EXPECT_FALSE(OpenedFolder(root_ + "/to-folder").IsOpen());
    EXPECT_FALSE(OpenedFolder(std::string()).IsOpen());
    // Below a parent that is not open the name must fail too, and not be looked up from the
    // current folder instead.
    EXPECT_FALSE(OpenedFolder(OpenedFolder(root_ + "/missing"), "pages").IsOpen());
}

TEST_F(OpenedFolderTest, OnlyAFolderWithoutFoldersIsKnownToHoldNone)
{
    // Made here and not in SetUp, because another test compares the exact entries of the root.
    fs::create_directories(root_ + "/leeg");
    struct Row {
        const char* folder;
        bool onlyFiles;
    };
    const std::vector<Row> rows{
        {"", false},          // a file, folders and links
        {"/pages", false},    // a folder
        {"/pages/001", true}, // a file
        {"/leeg", true},      // nothing
    };
    struct statfs system {};
    ASSERT_EQ(::statfs(root_.c_str(), &system), 0);
    const auto type = static_cast<unsigned long>(system.f_type);
    // On these file systems a folder's link count is 2 plus the number of folders in it: 3 for
    // pages, which holds 001, and 2 for pages/001. Elsewhere the count need not tell this, so
    // false is expected for every row.
    const bool countsFolders = type == EXT4_SUPER_MAGIC || type == XFS_SUPER_MAGIC || type == TMPFS_MAGIC;
    for (const Row& row : rows) {
        const OpenedFolder folder(root_ + row.folder);
        ASSERT_TRUE(folder.IsOpen()) << row.folder;
        // Never true for a folder that holds one; true for the others where
        // the file system's link counts tell it.
        EXPECT_EQ(folder.HoldsNoFolders(), row.onlyFiles && countsFolders) << row.folder;
    }
    // False also stands for not known, as with a folder that is not there.
    EXPECT_FALSE(OpenedFolder(root_ + "/missing").HoldsNoFolders());
}

}  // namespace
