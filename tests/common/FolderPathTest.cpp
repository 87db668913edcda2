#include "common/CFLFilePath.h"
#include "common/CFLFolderPath.h"
#include "common/CFLShellFileOp.h"
#include "common/FileFolderHelpers.h"
#include "common/PathStrings.h"
#include "common/ShellFileOperations.h"
#include "platform/files/SpecialFolders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own, removed with its content when the test ends.
class FolderPathTest : public ::testing::Test {
protected:
    // Returns the absolute path without creating anything, so a test may also use it for names
    // that must not exist.
    std::string P(const char* relative) const { return dir_.filePath(QString::fromUtf8(relative)).toStdString(); }
    // Makes the missing parent folders first, since opening a stream for writing does not create
    // them. An existing file is overwritten.
    void Touch(const char* relative, const char* content = "x") const
    {
        fs::create_directories(fs::path(P(relative)).parent_path());
        std::ofstream(P(relative)) << content;
    }
    QTemporaryDir dir_;
};

// Trailing separators are dropped except where they are the whole path: "/photos///" becomes
// "/photos", but "///" becomes "/". A backslash is an ordinary character, so "C:\\" keeps it.
TEST(CFLFolderPath, KeepsOneFormWithoutTrailingSeparators)
{
    const struct {
        const char* given;
        const char* kept;
    } rows[] = {
        {"/photos/", "/photos"},
        {"/photos///", "/photos"},
        {"/photos", "/photos"},
        {"/", "/"},
        {"///", "/"},  // Windows: a text of separators only was empty; here it is the root
        {"", ""},
        {"C:", "C:"},  // Windows: a drive; here a relative name
        {"C:\\", "C:\\"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CFLFolderPath(row.given).GetPath(), row.kept) << row.given;
    // Null is taken as the empty path.
    EXPECT_EQ(CFLFolderPath(nullptr).GetPath(), "");
}

// The extension is what follows the last dot of the name, without the dot: "a.b.c" gives "c",
// while "a." and "noext" give an empty one. Joining adds a separator only where the folder does
// not already end in one.
TEST(CFLFilePath, SplitsIntoFolderNameAndExtension)
{
    const struct {
        const char* folder;
        const char* name;
        const char* full;
        const char* keptName;
        const char* extension;
    } rows[] = {
        {"/", "/a.jpg", "/a.jpg", "a.jpg", "jpg"},
        {"/photos", "a.b.c", "/photos/a.b.c", "a.b.c", "c"},
        {"/photos/", "a.", "/photos/a.", "a.", ""},
        {"/photos", "noext", "/photos/noext", "noext", ""},
        {"", "a.jpg", "a.jpg", "a.jpg", "jpg"},  // no folder: the name alone, never the root
    };
    for (const auto& row : rows) {
        const CFLFilePath path(row.folder, row.name);
        EXPECT_STREQ(path.GetFullPath(), row.full) << row.folder << " + " << row.name;
        EXPECT_EQ(path.GetName(), row.keptName);
        EXPECT_EQ(path.GetExtension(), row.extension);
    }

    // One object is reused on purpose: the last step depends on the path set before it.
    CFLFilePath path;
    EXPECT_STREQ(path.GetFullPath(), "");
    path.SetFullPath("/a.jpg");
    EXPECT_EQ(path.GetFolder(), "/");
    EXPECT_STREQ(path.GetFullPath(), "/a.jpg");
    path.SetFullPath("/x/y/z.tif");
    EXPECT_EQ(path.GetFolder(), "/x/y");
    EXPECT_EQ(path.GetName(), "z.tif");
    // A text without a separator is ignored, so the object keeps its former path.
    path.SetFullPath("no-separator");
    EXPECT_STREQ(path.GetFullPath(), "/x/y/z.tif");
}

TEST_F(FolderPathTest, FoldersAreMadeWithTheirParents)
{
    // The trailing separator and the missing parents a and b must not hinder Create.
    const CFLFolderPath folder(P("a/b/c/").c_str());
    EXPECT_FALSE(folder.Exists());
    EXPECT_TRUE(folder.Create());
    EXPECT_TRUE(folder.Exists());
    EXPECT_TRUE(folder.IsWritable());
    // IsWritable tries the folder with a file of this name, which must be gone afterwards.
    EXPECT_FALSE(fs::exists(P("a/b/c/~e4.4")));

    Touch("file");
    // A plain file does not count as an existing folder, nor can a folder be made beneath it.
    EXPECT_FALSE(CFLFolderPath(P("file").c_str()).Exists());
    EXPECT_FALSE(CFLFolderPath(P("file/sub").c_str()).Create());
    EXPECT_FALSE(CFLFolderPath("relative-name").Create());
    EXPECT_FALSE(CFLFolderPath(P("missing").c_str()).IsWritable());
}

TEST_F(FolderPathTest, TheWritabilityTestLeavesAUsersFileAlone)
{
    // The user's file already has the name of the trial file. IsWritable then answers false, even
    // though the folder can be written to, rather than overwrite or delete it.
    Touch("w/~e4.4", "mine");
    EXPECT_FALSE(CFLFolderPath(P("w").c_str()).IsWritable());
    std::ifstream in(P("w/~e4.4"));
    std::string content;
    in >> content;
    EXPECT_EQ(content, "mine");
}

TEST_F(FolderPathTest, FilesAreRemovedButFoldersNot)
{
    Touch("r/a.jpg");
    EXPECT_TRUE(CFLFilePath(P("r").c_str(), "a.jpg").Remove());
    EXPECT_FALSE(fs::exists(P("r/a.jpg")));
    // Removing a file that is already gone reports failure.
    EXPECT_FALSE(CFLFilePath(P("r").c_str(), "a.jpg").Remove());
    fs::create_directories(P("r/sub"));
    EXPECT_FALSE(CFLFilePath(P("r").c_str(), "sub").Remove());
    EXPECT_TRUE(fs::exists(P("r/sub")));
}

TEST_F(FolderPathTest, PathExistsTellsFilesFromFolders)
{
    Touch("p/a.jpg");
    fs::create_directories(P("p/sub"));
    EXPECT_TRUE(PathExists(P("p/a.jpg").c_str(), true));
    EXPECT_FALSE(PathExists(P("p/a.jpg").c_str(), false));
    EXPECT_TRUE(PathExists(P("p/sub").c_str(), false));
    EXPECT_FALSE(PathExists(P("p/sub").c_str(), true));
    // A pattern in the last part is matched without regard to case, so *.JPG finds a.jpg.
    EXPECT_TRUE(PathExists(P("p/*.JPG").c_str(), true));
    EXPECT_FALSE(PathExists(P("p/*.tif").c_str(), true));
    EXPECT_TRUE(PathExists("/", false));
    EXPECT_FALSE(PathExists("Q:\\", false));  // Windows: a drive letter names no folder here
    EXPECT_FALSE(PathExists("", false));
    EXPECT_FALSE(PathExists(nullptr, true));
}

// Only a path made of separators counts as a root in these rows; the Windows forms are relative
// names.
TEST_F(FolderPathTest, RootsAreVolumeRoots)
{
    const struct {
        std::string path;
        bool root;
    } rows[] = {
        {"/", true},
        {"//", true},
        {P("p"), false},
        {"", false},
        {"C:\\", false},     // Windows: a drive root; here a relative name
        {"c:", false},       // Windows: a drive alone
        {"\\\\srv", false},  // Windows: a server root
        {"relative", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsDriveOrServerRoot(row.path.c_str()), row.root) << row.path;
    EXPECT_FALSE(IsDriveOrServerRoot(nullptr));
}

TEST(FileFolderHelpers, ValidFullPathsAreAbsoluteAndClean)
{
    // The two long rows test the limit: "/" plus kMaxPathLength - 1 letters is exactly
    // kMaxPathLength characters and passes, one more fails. A leading dot is refused directly
    // below the root but accepted further down.
    const struct {
        std::string path;
        bool valid;
    } rows[] = {
        {"/", true},
        {"/A/B", true},
        {"/home/anna/Foto's 2024", true},
        {"/A/", false},
        {"/.A", false},
        {"/A/.hidden", true},
        {"/A//B", false},
        {"/A#B", false},
        {"/A&B", false},
        {"/A:B", false},
        {"/A\\B", false},
        {"relative/name", false},
        {"", false},
        {"C:\\", false},           // Windows: a drive root is no path here
        {"\\\\srv\\share", false}, // Windows: a server share
        {"/" + std::string(kMaxPathLength - 1, 'a'), true},
        {"/" + std::string(kMaxPathLength, 'a'), false},
    };
    // The message shows the first 40 characters only, to keep the long rows readable.
    for (const auto& row : rows)
        EXPECT_EQ(IsValidFullPath(row.path.c_str()), row.valid) << row.path.substr(0, 40);
    EXPECT_FALSE(IsValidFullPath(nullptr));
}

TEST_F(FolderPathTest, SystemFoldersAreRecognisedAlsoThroughLinks)
{
    EXPECT_TRUE(IsInWindowsFolder("/usr"));
    EXPECT_TRUE(IsInWindowsFolder("/usr/share/x"));
    // The ".." has to be resolved before comparing, or this path would seem to lie under /etc.
    EXPECT_TRUE(IsInWindowsFolder("/etc/../usr/lib"));
    // Sharing the first letters is not enough; the match must end at a separator.
    EXPECT_FALSE(IsInWindowsFolder("/usrdata"));
    EXPECT_FALSE(IsInWindowsFolder(P("p").c_str()));
    fs::create_directories(P("links"));
    fs::create_directory_symlink("/usr", P("links/usr"));
    // The path lies in the temporary folder by its text, and is recognised only by following the
    // link.
    EXPECT_TRUE(IsInWindowsFolder(P("links/usr/share").c_str()));
    EXPECT_FALSE(IsInWindowsFolder(nullptr));
}

TEST_F(FolderPathTest, DeleteFolderTreeDeletesOnlyWhatItMay)
{
    Touch("job/pages/1.xml");
    EXPECT_TRUE(DeleteFolderTree(P("job"), nullptr));
    EXPECT_FALSE(fs::exists(P("job")));
    // The folder is gone by now, and deleting a missing one counts as a failure.
    EXPECT_FALSE(DeleteFolderTree(P("job"), nullptr));

    Touch("plain-file");
    EXPECT_FALSE(DeleteFolderTree(P("plain-file"), nullptr));
    EXPECT_TRUE(fs::exists(P("plain-file")));

    fs::create_directories(P("links"));
    fs::create_directory_symlink("/usr/share", P("links/share"));
    // The link leads into a system folder, so it is refused just like the real path in the next
    // line.
    EXPECT_FALSE(DeleteFolderTree(P("links/share"), nullptr));
    EXPECT_FALSE(DeleteFolderTree("/usr/share/doc", nullptr));
    EXPECT_FALSE(DeleteFolderTree("/", nullptr));
    EXPECT_FALSE(DeleteFolderTree("relative", nullptr));
    EXPECT_FALSE(DeleteFolderTree("", nullptr));
    EXPECT_TRUE(fs::exists("/usr/share"));
}

TEST_F(FolderPathTest, DeleteFolderTreeNeverTakesTheHomeFolder)
{
    // HOME belongs to the whole process, so it is saved here and put back at the end. Keep the
    // checks between as EXPECT: a failed ASSERT would return early and leave later tests with the
    // changed value.
    const QByteArray savedHome = qgetenv("HOME");
    Touch("users/anna/photo.jpg");
    qputenv("HOME", QByteArray::fromStdString(P("users/anna")));
    EXPECT_FALSE(DeleteFolderTree(P("users/anna"), nullptr));
    // A folder that contains the home folder is refused too, since deleting it would take the home
    // folder along.
    EXPECT_FALSE(DeleteFolderTree(P("users"), nullptr));
    EXPECT_FALSE(ShellDeleteFolder(P("users").c_str()));
    EXPECT_FALSE(ShellDeleteFolder("/"));
    EXPECT_TRUE(fs::exists(P("users/anna/photo.jpg")));
    qputenv("HOME", savedHome);
}

TEST_F(FolderPathTest, FreeSpaceComparesFull64BitCounts)
{
    fs::create_directories(P("space"));
    EXPECT_TRUE(HasFreeDiskSpace(1, P("space")));
    // The low 32 bits of 2^62 are zero, so a count cut to 32 bits would ask for nothing and
    // wrongly succeed.
    EXPECT_FALSE(HasFreeDiskSpace(std::uint64_t(1) << 62, P("space")));
    EXPECT_FALSE(HasFreeDiskSpace(1, P("missing")));
    EXPECT_FALSE(HasFreeDiskSpace(1, ""));
}

TEST_F(FolderPathTest, ListsPlainFilesExceptOldAndGjfFiles)
{
    for (const char* name : {"l/c.jpg", "l/a.old", "l/b.GJF", "l/d.txt", "l/sub/e.jpg"})
        Touch(name);
    // The old entry must vanish: the list is replaced, not added to.
    std::vector<std::string> files = {"stale"};
    EXPECT_EQ(ListFolderFiles(P("l"), &files), 0);
    // The .old and .GJF files are left out, the latter whatever its case, and the file in the
    // subfolder is not listed.
    EXPECT_EQ(files, (std::vector<std::string>{P("l/c.jpg"), P("l/d.txt")}));
    // A missing folder also returns 0, so the code alone does not tell it from an empty one.
    EXPECT_EQ(ListFolderFiles(P("missing"), &files), 0);
    EXPECT_TRUE(files.empty());
}

TEST_F(FolderPathTest, EnsureFolderMakesOneLevel)
{
    EXPECT_TRUE(EnsureFolder(P("one")));
    EXPECT_TRUE(fs::is_directory(P("one")));
    // A folder that already exists counts as success.
    EXPECT_TRUE(EnsureFolder(P("one")));
    // The parent "two" does not exist and is not made, unlike with CFLFolderPath::Create.
    EXPECT_FALSE(EnsureFolder(P("two/three")));
    EXPECT_FALSE(EnsureFolder(""));
}

TEST_F(FolderPathTest, CopiesIntoAFolderUnderAFreeName)
{
    Touch("from/a.jpg", "new");
    Touch("to/a.jpg", "old");
    EXPECT_TRUE(ShellCopyFiles(P("to"), P("from/a.jpg"), nullptr));
    // The name is taken in the target folder, so the copy gets "(1)" before its extension.
    EXPECT_TRUE(fs::exists(P("to/a(1).jpg")));
    EXPECT_FALSE(ShellCopyFiles(P("to"), P("from/none.jpg"), nullptr));
}

// The two functions differ on a bare "jpg": without a dot it is no supported file, yet it still
// gets a format name. In "/x.jpg/a" the dot belongs to a folder and must not count.
TEST(FileFolderHelpers, ImageKindsByExtension)
{
    const struct {
        const char* path;
        bool supported;
        const char* format;
    } rows[] = {
        {"a.jpg", true, "JPEG"}, {"a.JPEG", true, "JPEG"}, {"a.jpe", true, "JPEG"},
        {"a.Tif", true, "TIFF"}, {"a.tiff", true, "TIFF"}, {"a.bmp", true, "BITMAP"},
        {"a.png", false, ""},    {"jpg", false, "JPEG"},   {"/x.jpg/a", false, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IsSupportedImageFile(row.path), row.supported) << row.path;
        EXPECT_EQ(GetImageFormatName(row.path), row.format) << row.path;
    }
    EXPECT_FALSE(IsSupportedImageFile(nullptr));
    EXPECT_EQ(GetFileNameOfPath("/a/b.jpg"), "b.jpg");
    EXPECT_EQ(GetFileNameOfPath("b.jpg"), "b.jpg");
    // A path ending in a separator has no file name.
    EXPECT_EQ(GetFileNameOfPath("/a/"), "");
}

TEST(FileFolderHelpers, TheDesktopAndDriveKinds)
{
    // The desktop's place varies by user and system, so it is asked for rather than written out.
    const std::string desktop = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Desktop);
    EXPECT_TRUE(IsDesktopFolder(desktop.c_str()));
    EXPECT_TRUE(IsDesktopFolder((desktop + "/").c_str()));
    EXPECT_FALSE(IsDesktopFolder("/usr"));
    EXPECT_FALSE(IsDesktopFolder(nullptr));
    EXPECT_FALSE(IsOnFixedDrive(nullptr));
    // Not every system has this folder, so the check is skipped where it is absent.
    if (fs::exists("/dev/shm")) {
        EXPECT_FALSE(IsOnFixedDrive("/dev/shm"));  // held in memory
        // A path that does not exist yet still gets the answer of the memory-held folder above it.
        EXPECT_FALSE(IsOnFixedDrive("/dev/shm/not/made/yet"));
    }
}

}  // namespace
