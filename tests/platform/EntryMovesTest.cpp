/*
 * Checks, on real files in a temporary folder, how entries are renamed and whether two entries lie
 * on one file system. Both questions go to the object that EntryMoves::Current returns. Rename
 * answers 0 or an errno value, and the tests look at the disk afterwards to see what moved and
 * what stayed.
 */
#include "platform/files/EntryMoves.h"

#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using platform::EntryMoves;

namespace {

TEST(EntryMovesTest, ARenameReplacesAFileOrAnEmptyFolderAndAnswersTheSystemsError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    ASSERT_TRUE(testfiles::WriteFile(root + "/new.txt", "new"));
    ASSERT_TRUE(testfiles::WriteFile(root + "/old.txt", "old"));
    EntryMoves& moves = EntryMoves::Current();
    EXPECT_EQ(moves.Rename(root + "/new.txt", root + "/old.txt"), 0);
    EXPECT_EQ(testfiles::ReadFile(root + "/old.txt"), "new");
    // The first rename took new.txt away, so the same call now has no source.
    EXPECT_EQ(moves.Rename(root + "/new.txt", root + "/old.txt"), ENOENT);

    fs::create_directories(root + "/made/page");
    fs::create_directories(root + "/empty");
    ASSERT_TRUE(testfiles::WriteFile(root + "/full/page.txt", "page"));
    // The folder inside "made" shows that the contents come along when a folder takes the place of
    // an empty one.
    EXPECT_EQ(moves.Rename(root + "/made", root + "/empty"), 0);
    EXPECT_TRUE(fs::is_directory(root + "/empty/page"));
    const int notEmpty = moves.Rename(root + "/empty", root + "/full");
    // POSIX lets a system answer either code for a target folder that is not empty.
    EXPECT_TRUE(notEmpty == ENOTEMPTY || notEmpty == EEXIST) << notEmpty;
    EXPECT_EQ(testfiles::ReadFile(root + "/full/page.txt"), "page");
}

// Two entries of one folder share a file system; the system's process
// folder is another one; a link is judged where it lies, not where it
// leads; what cannot be looked at shares none.
TEST(EntryMovesTest, EntriesAreOnOneFileSystemOnlyWhereTheSystemSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    ASSERT_TRUE(testfiles::WriteFile(root + "/a/file.txt", "a"));
    fs::create_directory_symlink("/proc", root + "/to-proc");
    EntryMoves& moves = EntryMoves::Current();
    EXPECT_TRUE(moves.OnOneFileSystem(root + "/a/file.txt", root));
    // Following the link would lead into /proc and give the opposite answer.
    EXPECT_TRUE(moves.OnOneFileSystem(root + "/to-proc", root + "/a"));
    EXPECT_FALSE(moves.OnOneFileSystem("/proc/self", root));
    EXPECT_FALSE(moves.OnOneFileSystem(root + "/missing", root));
}

}  // namespace
