/*
 * Runs the shell-style file operations on real files in a temporary folder and then looks at the
 * disk, the returned names and codes, and the titles sent to a progress object. CFLShellFileOp is
 * tried with its default flags and with explicit ones, followed by the plain functions, the copy
 * that replaces only older files, the depth-limited folder walks and the small file queries. Each
 * test builds its own files first, and later steps in a test often rely on what earlier ones left
 * behind.
 */
#include "common/CFLShellFileOp.h"

#include "common/FolderWalks.h"
#include "common/ShellFileOperations.h"
#include "platform/files/FileOpProgress.h"
#include "platform/files/ShellFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Keeps the titles passed to Begin. Step answers true so that the operation goes on, and
// ConfirmReplace answers false, so it never agrees to a replacement.
class TitleRecorder : public platform::FileOpProgress {
public:
    void Begin(const QString& title, std::uint64_t) override { titles.push_back(title); }
    bool Step(std::uint64_t, const std::string&) override { return true; }
    void End() override {}
    bool ConfirmReplace(const std::string&) override { return false; }
    std::vector<QString> titles;
};

class ShellFileOpTest : public ::testing::Test {
protected:
    // The result is a temporary, so a c_str() taken from it is valid only within the statement
    // that makes it.
    std::string P(const char* relative) const { return dir_.filePath(QString::fromUtf8(relative)).toStdString(); }
    void Write(const char* relative, const char* content) const
    {
        // An ofstream does not create folders, so the parents have to exist before the file is
        // opened.
        fs::create_directories(fs::path(P(relative)).parent_path());
        // The stream is a temporary too: it closes at the end of the statement, so the content is
        // written out before the next step reads or copies it.
        std::ofstream(P(relative), std::ios::binary) << content;
    }
    std::string Read(const char* relative) const
    {
        std::ifstream in(P(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Removes the folder and its content when the fixture is destroyed, and each test has a
    // fixture of its own.
    QTemporaryDir dir_;
};

TEST_F(ShellFileOpTest, CopyRenamesOnCollisionAndReportsTheNewPath)
{
    Write("from/a.jpg", "new");
    Write("to/a.jpg", "old");
    // No flags are given, so the default applies: a name already in use makes the copy "a(1).jpg"
    // and leaves the old file alone.
    CFLShellFileOp op(nullptr);
    std::string newName = "stale";
    EXPECT_TRUE(op.Copy(P("to").c_str(), P("from/a.jpg").c_str(), &newName));
    EXPECT_EQ(newName, P("to/a(1).jpg"));
    EXPECT_EQ(Read("to/a(1).jpg"), "new");
    EXPECT_EQ(Read("to/a.jpg"), "old");

    Write("from/b.jpg", "b");
    EXPECT_TRUE(op.Copy(P("to").c_str(), P("from/b.jpg").c_str(), &newName));
    // Empty means that the copy kept its own name; the path from the previous call must not
    // linger.
    EXPECT_EQ(newName, "");
    EXPECT_FALSE(op.Copy(P("to").c_str(), P("from/none.jpg").c_str(), &newName));
}

TEST_F(ShellFileOpTest, ExplicitFlagsReplaceTheDefaults)
{
    Write("from/a.jpg", "new");
    Write("to/a.jpg", "old");
    // Giving flags drops the default renaming, so the existing file is replaced and there is no
    // new name to report.
    CFLShellFileOp replacing(kFileOpNoConfirmation | kFileOpSilent, nullptr);
    std::string newName;
    EXPECT_TRUE(replacing.Copy(P("to").c_str(), P("from/a.jpg").c_str(), &newName));
    EXPECT_EQ(Read("to/a.jpg"), "new");
    EXPECT_EQ(newName, "");
}

TEST_F(ShellFileOpTest, OperationsCarryTheProgramsTitles)
{
    Write("from/a.jpg", "a");
    TitleRecorder owner;
    // Neither this set of flags nor the one for deleting contains kFileOpSilent, so both
    // operations announce themselves to the owner.
    CFLShellFileOp copying(kFileOpRenameOnCollision, &owner);
    EXPECT_TRUE(copying.Copy(P("to").c_str(), P("from/a.jpg").c_str(), nullptr));
    CFLShellFileOp deleting(kFileOpNoConfirmation, &owner);
    EXPECT_TRUE(deleting.Delete(P("to").c_str()));
    EXPECT_FALSE(fs::exists(P("to")));

    TitleRecorder mainWindow;
    CFLShellFileOp::SetMainWindowProgress(&mainWindow);
    // Rename reports to the main window's progress object even though an owner is passed, which is
    // why the owner ends up with two titles, not three.
    EXPECT_TRUE(CFLShellFileOp(&owner).Rename(P("from/a.jpg").c_str(), P("from/b.jpg").c_str()));
    // The setting is static and would outlive the local recorder, so it has to be cleared before
    // the test ends.
    CFLShellFileOp::SetMainWindowProgress(nullptr);

    ASSERT_EQ(owner.titles.size(), 2u);
    EXPECT_EQ(owner.titles[0], QStringLiteral("Bezig met kopiëren..."));
    EXPECT_EQ(owner.titles[1], QStringLiteral("Bezig met verwijderen..."));
    ASSERT_EQ(mainWindow.titles.size(), 1u);
    EXPECT_EQ(mainWindow.titles[0], QStringLiteral("Bestandsnaam wijzigen"));
    EXPECT_EQ(Read("from/b.jpg"), "a");
}

TEST_F(ShellFileOpTest, DeleteDefaultsToSilentAndRefusesEmptyPaths)
{
    Write("tree/x/y.txt", "y");
    TitleRecorder owner;
    EXPECT_TRUE(CFLShellFileOp(&owner).Delete(P("tree").c_str()));
    // Without explicit flags a delete is silent, so the owner gets no title.
    EXPECT_TRUE(owner.titles.empty());
    EXPECT_FALSE(CFLShellFileOp(nullptr).Delete(""));
    EXPECT_FALSE(CFLShellFileOp(nullptr).Delete(nullptr));
    // The first call has removed the tree, and a missing path counts as a failure.
    EXPECT_FALSE(CFLShellFileOp(nullptr).Delete(P("tree").c_str()));
}

TEST_F(ShellFileOpTest, PlainFunctionsAnswerTheOperationsCode)
{
    Write("from/a.jpg", "a");
    // The target is a full file name here, whereas CFLShellFileOp::Copy takes the target folder,
    // and takes it first. These functions answer 0 for success.
    EXPECT_EQ(ShellCopyFile(nullptr, P("from/a.jpg").c_str(), P("copy.jpg").c_str(), kFileOpSilent), 0);
    EXPECT_EQ(Read("copy.jpg"), "a");
    EXPECT_EQ(ShellMoveFile(nullptr, P("copy.jpg").c_str(), P("moved.jpg").c_str(), kFileOpSilent), 0);
    EXPECT_FALSE(fs::exists(P("copy.jpg")));
    EXPECT_EQ(ShellCopyFile(nullptr, P("none").c_str(), P("x").c_str(), 0), platform::ShellFiles::kSourceMissing);
    EXPECT_NE(ShellFileOperation(nullptr, nullptr, nullptr, FileOpFunction::Copy, 0), 0);

    EXPECT_TRUE(ShellDeleteFolder(P("from").c_str()));
    EXPECT_FALSE(fs::exists(P("from")));
    EXPECT_FALSE(ShellDeleteFolder(P("from").c_str()));
    EXPECT_FALSE(ShellDeleteFolder(nullptr));
}

TEST_F(ShellFileOpTest, CopyFolderIfNewerSkipsFilesThatAreNotOlder)
{
    Write("src/a.txt", "new a");
    Write("src/sub/b.txt", "new b");
    Write("src/c.txt", "new c");
    Write("dst/a.txt", "old a");
    Write("dst/c.txt", "kept c");
    const auto now = fs::file_time_type::clock::now();
    // Times are set explicitly because files written moments apart may differ too little to
    // compare; an hour leaves no doubt.
    fs::last_write_time(P("src/a.txt"), now);
    fs::last_write_time(P("dst/a.txt"), now - 1h);  // older: replaced
    fs::last_write_time(P("src/c.txt"), now - 1h);
    fs::last_write_time(P("dst/c.txt"), now);  // newer: kept

    EXPECT_TRUE(CopyFolderIfNewer(P("src").c_str(), P("dst").c_str()));
    EXPECT_EQ(Read("dst/a.txt"), "new a");
    // This file had no counterpart, so it is copied whatever its time, and its folder is created
    // on the way.
    EXPECT_EQ(Read("dst/sub/b.txt"), "new b");
    EXPECT_EQ(Read("dst/c.txt"), "kept c");

    EXPECT_FALSE(CopyFolderIfNewer(P("none").c_str(), P("dst").c_str()));
    EXPECT_FALSE(CopyFolderIfNewer(nullptr, P("dst").c_str()));
}

TEST_F(ShellFileOpTest, CopyFolderIfNewerRefusesATargetInsideTheSource)
{
    Write("src/a.txt", "a");
    // A copy placed inside its own source could keep meeting its own output. The nested target and
    // the source itself are both refused, and the nested folder is not even created.
    EXPECT_FALSE(CopyFolderIfNewer(P("src").c_str(), P("src/copy").c_str()));
    EXPECT_FALSE(CopyFolderIfNewer(P("src").c_str(), P("src").c_str()));
    EXPECT_FALSE(fs::exists(P("src/copy")));
}

TEST_F(ShellFileOpTest, FolderWalksHonourTheDepthLimit)
{
    Write("w/a", "12345");
    Write("w/s/b", "123");
    Write("w/s/t/c", "1");
    // Points back to the top, so a walk that followed it would count the same files again; the row
    // without a limit shows that it does not.
    fs::create_directory_symlink(P("w"), P("w/s/loop"));

    // Depth 1 is the top folder alone: 5 bytes in one file. Depth 2 adds "s/b", 5 + 3 = 8, and
    // depth 3 adds "s/t/c", 8 + 1 = 9. A limit of 0 means no limit, so it gives the same 9.
    const struct {
        int maxDepth;
        std::uint64_t bytes;
        std::size_t files;
    } rows[] = {{1, 5, 1}, {2, 8, 2}, {3, 9, 3}, {0, 9, 3}};
    for (const auto& row : rows) {
        std::uint64_t total = 0;
        EXPECT_EQ(SumFolderFileSizes(P("w"), &total, row.maxDepth, 0), 1);
        EXPECT_EQ(total, row.bytes) << row.maxDepth;
        std::vector<std::string> files;
        EXPECT_EQ(CollectFolderFiles(P("w"), &files, row.maxDepth, 0, false), static_cast<int>(row.files));
    }
    std::vector<std::string> files = {"kept"};
    // With true as the last argument the list keeps what it had, and the answer is its full
    // length: "kept" plus "w/a" makes 2.
    EXPECT_EQ(CollectFolderFiles(P("w"), &files, 1, 0, true), 2);
    EXPECT_EQ(files[1], P("w/a"));
    std::uint64_t total = 0;
    // The last argument has already reached the limit of 1, so the walk does not start and answers
    // 0, as it does for a missing folder.
    EXPECT_EQ(SumFolderFileSizes(P("w"), &total, 1, 1), 0);
    EXPECT_EQ(SumFolderFileSizes(P("missing"), &total, 0, 0), 0);
}

TEST_F(ShellFileOpTest, FileFacts)
{
    Write("f.bin", "123456");
    EXPECT_EQ(GetFileSizeLow(P("f.bin")), 6u);
    // A missing file answers 0, so a size of 0 does not prove that the file exists.
    EXPECT_EQ(GetFileSizeLow(P("none")), 0u);
    FlFileTime time;
    EXPECT_TRUE(GetFileLastWriteTime(P("f.bin"), &time));
    EXPECT_FALSE(GetFileLastWriteTime(P("none"), &time));

    // The read-only attribute takes away the owner's write permission, and setting the attributes
    // to 0 gives it back.
    EXPECT_TRUE(SetFileAttrs(P("f.bin").c_str(), kFileAttributeReadOnly));
    EXPECT_EQ(fs::status(P("f.bin")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_TRUE(SetFileAttrs(P("f.bin").c_str(), 0));
    EXPECT_NE(fs::status(P("f.bin")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(SetFileAttrs(P("none").c_str(), 0));

    EXPECT_TRUE(RemoveFile(P("f.bin").c_str()));
    EXPECT_FALSE(RemoveFile(P("f.bin").c_str()));
    EXPECT_FALSE(RemoveFile(nullptr));
}

TEST(ShellFolders, SpecialFolderPathsAndTheirLength)
{
    std::string path;
    const int length = GetShellFolderPath(platform::SpecialFolders::Folder::Documents, &path);
    EXPECT_EQ(length, static_cast<int>(path.size()));
    EXPECT_GT(length, 0);
    // A folder that cannot be given answers -1, which no length can be mistaken for.
    EXPECT_EQ(GetShellFolderPath(platform::SpecialFolders::Folder::CdBurnArea, &path), -1);
}

}  // namespace
