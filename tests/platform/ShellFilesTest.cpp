/*
 * Checks copying, moving, deleting and renaming of files and folders against real trees in a
 * temporary folder. Each test compares the returned code and then looks at the disk, because a
 * refused or partial operation must also leave the right files behind. Options carry the choices
 * for one call, among them a progress object that hears about the bytes done, may cancel and
 * answers whether to replace a file. The later tests put mounts and links inside a tree, where a
 * delete has to stop instead of going on into what lies behind them.
 */
#include "platform/files/ShellFiles.h"

#include "platform/files/FileOpProgress.h"

#include "support/FileBytes.h"
#include "support/FolderOnAnotherFileSystem.h"
#include "support/ScopedMount.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::FileOpProgress;
using platform::ShellFiles;

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

// Counts the calls it gets and gives preset answers, so a test can play a user who cancels,
// refuses or agrees.
class RecordingProgress : public FileOpProgress {
public:
    void Begin(const QString& text, std::uint64_t totalBytes) override
    {
        ++begins;
        title = text;
        total = totalBytes;
    }
    bool Step(std::uint64_t doneBytes, const std::string&) override
    {
        // The bytes done are a running total, so they may stay level between steps but must not
        // fall.
        EXPECT_GE(doneBytes, last);
        last = doneBytes;
        ++steps;
        // The step has been counted already, so with cancelAfter at 1 the very first step returns
        // false, which asks for the cancel.
        return steps < cancelAfter;
    }
    void End() override { ++ends; }
    bool ConfirmReplace(const std::string&) override
    {
        ++asked;
        return replace;
    }

    int begins = 0;
    int ends = 0;
    int steps = 0;
    int asked = 0;
    // Far more steps than a test here takes, so by default nothing is cancelled.
    int cancelAfter = 1 << 30;
    bool replace = false;
    QString title;
    std::uint64_t total = 0;
    std::uint64_t last = 0;
};

// Gives each test its own folder with three files of 4 + 2 + 1 = 7 bytes under src, the total that
// the progress tests expect, and an empty dst.
class ShellFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::path(dir_.path().toStdString());
        WriteFile(root_ / "src/a.jpg", "aaaa");
        WriteFile(root_ / "src/sub/b.txt", "bb");
        WriteFile(root_ / "src/sub/deeper/c.txt", "c");
        fs::create_directories(root_ / "dst");
    }
    // Appends the text as it stands, so a trailing slash or dot reaches the call under test.
    std::string P(const char* relative) const { return (root_ / relative).string(); }

    QTemporaryDir dir_;
    fs::path root_;
};

TEST_F(ShellFilesTest, CopiesAFileIntoAnExistingFolder)
{
    // Filled beforehand to show that Copy empties the name when it did not have to rename.
    std::string renamed = "stale";
    EXPECT_EQ(ShellFiles::Copy(P("src/a.jpg"), P("dst"), {}, &renamed), ShellFiles::kOk);
    EXPECT_EQ(ReadFile(root_ / "dst/a.jpg"), "aaaa");
    EXPECT_TRUE(renamed.empty());
    EXPECT_TRUE(fs::exists(root_ / "src/a.jpg"));
}

TEST_F(ShellFilesTest, CopiesAFolderTreeIntoAFolderOrUnderANewName)
{
    // The target's form decides where the copy lands. An existing folder receives src under its
    // own name, while a path that does not exist becomes the copy's new name, with missing folders
    // above it made on the way.
    EXPECT_EQ(ShellFiles::Copy(P("src"), P("dst"), {}, nullptr), ShellFiles::kOk);
    EXPECT_EQ(ReadFile(root_ / "dst/src/sub/deeper/c.txt"), "c");
    EXPECT_EQ(ShellFiles::Copy(P("src"), P("new/place"), {}, nullptr), ShellFiles::kOk);
    EXPECT_EQ(ReadFile(root_ / "new/place/sub/b.txt"), "bb");
    EXPECT_EQ(ReadFile(root_ / "new/place/a.jpg"), "aaaa");
    // The trailing slash marks a target that does not exist as a folder, so the file goes into it
    // under its own name instead of being called "folder".
    EXPECT_EQ(ShellFiles::Copy(P("src/a.jpg"), P("made/folder/"), {}, nullptr), ShellFiles::kOk);
    EXPECT_EQ(ReadFile(root_ / "made/folder/a.jpg"), "aaaa");
}

TEST_F(ShellFilesTest, ACollisionRenamesTheCopyWhenAsked)
{
    WriteFile(root_ / "dst/a.jpg", "old");
    // With a.jpg and a(1).jpg both taken, the first free name is a(2).jpg.
    WriteFile(root_ / "dst/a(1).jpg", "older");
    ShellFiles::Options options;
    options.renameOnCollision = true;
    std::string renamed;
    EXPECT_EQ(ShellFiles::Copy(P("src/a.jpg"), P("dst"), options, &renamed), ShellFiles::kOk);
    EXPECT_EQ(renamed, P("dst/a(2).jpg"));
    EXPECT_EQ(ReadFile(root_ / "dst/a(2).jpg"), "aaaa");
    EXPECT_EQ(ReadFile(root_ / "dst/a.jpg"), "old");

    // A copy of a file onto itself becomes a renamed copy beside it.
    EXPECT_EQ(ShellFiles::Copy(P("src/a.jpg"), P("src"), options, &renamed), ShellFiles::kOk);
    EXPECT_EQ(renamed, P("src/a(1).jpg"));
}

TEST_F(ShellFilesTest, AnExistingFileIsReplacedOnlyWithoutConfirmationOrWhenConfirmed)
{
    WriteFile(root_ / "dst/a.jpg", "old");
    // With neither a progress object to ask nor noConfirmation, an existing file counts as a
    // refusal.
    EXPECT_EQ(ShellFiles::Copy(P("src/a.jpg"), P("dst"), {}, nullptr), ShellFiles::kTargetExists);
    EXPECT_EQ(ReadFile(root_ / "dst/a.jpg"), "old");

    RecordingProgress refusing;
    ShellFiles::Options asking;
    asking.progress = &refusing;
    EXPECT_EQ(ShellFiles::Copy(P("src/a.jpg"), P("dst"), asking, nullptr), ShellFiles::kTargetExists);
    // Asked exactly once, and the refusal has the same code as the case with nobody to ask.
    EXPECT_EQ(refusing.asked, 1);
    EXPECT_EQ(ReadFile(root_ / "dst/a.jpg"), "old");

    RecordingProgress agreeing;
    agreeing.replace = true;
    asking.progress = &agreeing;
    EXPECT_EQ(ShellFiles::Copy(P("src/a.jpg"), P("dst"), asking, nullptr), ShellFiles::kOk);
    EXPECT_EQ(ReadFile(root_ / "dst/a.jpg"), "aaaa");

    // The agreed copy above has replaced the file, so the old contents are put back to make the
    // next replacement visible.
    WriteFile(root_ / "dst/a.jpg", "old");
    ShellFiles::Options quiet;
    quiet.noConfirmation = true;
    EXPECT_EQ(ShellFiles::Copy(P("src/a.jpg"), P("dst"), quiet, nullptr), ShellFiles::kOk);
    EXPECT_EQ(ReadFile(root_ / "dst/a.jpg"), "aaaa");
}

TEST_F(ShellFilesTest, RefusesToCopyAFolderIntoItself)
{
    EXPECT_EQ(ShellFiles::Copy(P("src"), P("src/sub"), {}, nullptr), ShellFiles::kTargetInsideSource);
    // The refusal comes before anything is copied; otherwise the copy would keep finding its own
    // output below src.
    EXPECT_FALSE(fs::exists(root_ / "src/sub/src"));
}

TEST_F(ShellFilesTest, FailsOnAMissingSourceOrEmptyArguments)
{
    EXPECT_EQ(ShellFiles::Copy(P("nothing"), P("dst"), {}, nullptr), ShellFiles::kSourceMissing);
    EXPECT_EQ(ShellFiles::Move(P("nothing"), P("dst"), {}), ShellFiles::kSourceMissing);
    EXPECT_EQ(ShellFiles::Delete(P("nothing"), {}), ShellFiles::kSourceMissing);
    EXPECT_EQ(ShellFiles::Rename(P("nothing"), P("other"), {}), ShellFiles::kSourceMissing);
    EXPECT_EQ(ShellFiles::Copy("", P("dst"), {}, nullptr), ShellFiles::kInvalidArgument);
    EXPECT_EQ(ShellFiles::Delete("", {}), ShellFiles::kInvalidArgument);
    // The root is turned down as an argument, just like an empty path, and not treated as a tree
    // to delete.
    EXPECT_EQ(ShellFiles::Delete("/", {}), ShellFiles::kInvalidArgument);
    // None of the failed calls may leave anything in the target folder.
    EXPECT_TRUE(fs::is_empty(root_ / "dst"));
}

TEST_F(ShellFilesTest, ReportsProgressUpToTheTotalAndCanBeCancelled)
{
    RecordingProgress progress;
    ShellFiles::Options options;
    options.progress = &progress;
    options.title = QStringLiteral("Bezig met kopiëren...");
    EXPECT_EQ(ShellFiles::Copy(P("src"), P("dst"), options, nullptr), ShellFiles::kOk);
    EXPECT_EQ(progress.begins, 1);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(progress.title, QStringLiteral("Bezig met kopiëren..."));
    EXPECT_EQ(progress.total, 7u);
    EXPECT_EQ(progress.last, 7u);
    // One step for each of the three files, the last of which reports all 7 bytes.
    EXPECT_EQ(progress.steps, 3);

    RecordingProgress cancelling;
    // Cancels at the first step. End must still come once, so that whatever Begin opened is closed
    // again.
    cancelling.cancelAfter = 1;
    options.progress = &cancelling;
    EXPECT_EQ(ShellFiles::Copy(P("src"), P("dst2"), options, nullptr), ShellFiles::kCancelled);
    EXPECT_EQ(cancelling.ends, 1);

    RecordingProgress silent;
    options.progress = &silent;
    // Silent wins over a progress object that is set: not one of its calls may arrive.
    options.silent = true;
    EXPECT_EQ(ShellFiles::Delete(P("dst/src"), options), ShellFiles::kOk);
    EXPECT_EQ(silent.begins + silent.steps + silent.ends, 0);
}

TEST_F(ShellFilesTest, MovesFilesAndFolders)
{
    EXPECT_EQ(ShellFiles::Move(P("src/a.jpg"), P("dst"), {}), ShellFiles::kOk);
    EXPECT_FALSE(fs::exists(root_ / "src/a.jpg"));
    EXPECT_EQ(ReadFile(root_ / "dst/a.jpg"), "aaaa");

    // dst/moved does not exist yet, so it becomes the folder's new name and deeper lies directly
    // below it.
    EXPECT_EQ(ShellFiles::Move(P("src/sub"), P("dst/moved"), {}), ShellFiles::kOk);
    EXPECT_FALSE(fs::exists(root_ / "src/sub"));
    EXPECT_EQ(ReadFile(root_ / "dst/moved/deeper/c.txt"), "c");

    // The target lies inside the folder to be moved, and a folder cannot be moved into itself.
    EXPECT_EQ(ShellFiles::Move(P("dst"), P("dst/moved"), {}), ShellFiles::kTargetInsideSource);
}

TEST_F(ShellFilesTest, MovingAFolderOntoAnExistingOneMergesThem)
{
    // Makes dst/sub exist before the move. The folder already there keeps its own file and takes
    // in the moved ones, and the source folder disappears.
    WriteFile(root_ / "dst/sub/own.txt", "own");
    ShellFiles::Options quiet;
    quiet.noConfirmation = true;
    EXPECT_EQ(ShellFiles::Move(P("src/sub"), P("dst"), quiet), ShellFiles::kOk);
    EXPECT_EQ(ReadFile(root_ / "dst/sub/own.txt"), "own");
    EXPECT_EQ(ReadFile(root_ / "dst/sub/deeper/c.txt"), "c");
    EXPECT_FALSE(fs::exists(root_ / "src/sub"));
}

TEST_F(ShellFilesTest, DeletesTreesAndRemovesLinksWithoutFollowingThem)
{
    WriteFile(root_ / "keep/precious.txt", "p");
    // A link inside the tree to a folder outside it: the delete must remove the link itself and
    // leave what it points to.
    fs::create_directory_symlink(root_ / "keep", root_ / "src/sub/link");
    RecordingProgress progress;
    ShellFiles::Options options;
    options.progress = &progress;
    EXPECT_EQ(ShellFiles::Delete(P("src"), options), ShellFiles::kOk);
    EXPECT_FALSE(fs::exists(root_ / "src"));
    EXPECT_EQ(ReadFile(root_ / "keep/precious.txt"), "p");
    // The byte in keep/precious.txt is not counted, so the total stays 7 instead of 8: the link
    // was not followed for the sizes either.
    EXPECT_EQ(progress.last, 7u);
}

// A job whose photo folder is another file system (a real tmpfs where the
// test may mount, else a folder taken for one): deleting the job removes
// everything but that folder, which stays with all it holds and is named.
TEST_F(ShellFilesTest, ADeleteLeavesAMountBelowInPlaceAndNamesIt)
{
    // The pass without a real mount comes first, because GTEST_SKIP leaves the whole test and
    // would otherwise take that pass with it.
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "a real tmpfs" : "taken for a mount");
        const fs::path originals = root_ / "job/ImageContents/Originals";
        fs::create_directories(originals);
        // Just one of these two is set in each pass, and it lasts until its reset below.
        std::unique_ptr<FolderOnAnotherFileSystem> seam;
        std::optional<ScopedMount> mount;
        if (real) {
            mount.emplace(ScopedMount::Tmpfs(originals.string()));
            if (!mount->Made())
                GTEST_SKIP() << ScopedMount::kSkipReason;
        } else {
            seam = std::make_unique<FolderOnAnotherFileSystem>(originals.string());
        }
        // Written only after the mount is made, so the photos lie on the mounted file system and
        // not hidden beneath it.
        WriteFile(originals / "photo.jpg", "photo bytes");
        WriteFile(originals / "trip/second.jpg", "second");
        WriteFile(root_ / "job/ImageContents/imageinfo.xml", "list");
        WriteFile(root_ / "job/Album.JOF", "job");

        std::vector<std::string> left;
        ShellFiles::Options options = ShellFiles::Options::Quiet();
        options.mountsLeft = &left;
        // A code of its own, since the delete did its work but could not remove the whole tree.
        EXPECT_EQ(ShellFiles::Delete(P("job"), options), ShellFiles::kMountsLeft);
        EXPECT_EQ(left, std::vector<std::string>{originals.string()});
        // Album.JOF and imageinfo.xml are gone. ImageContents has to stay, although it is not a
        // mount itself, because it holds the one that is left.
        EXPECT_EQ(testfiles::FolderBytes(root_ / "job"),
                  (std::map<std::string, std::string>{{"ImageContents/", ""},
                                                      {"ImageContents/Originals/", ""},
                                                      {"ImageContents/Originals/photo.jpg", "photo bytes"},
                                                      {"ImageContents/Originals/trip/", ""},
                                                      {"ImageContents/Originals/trip/second.jpg", "second"}}));
        // The mount has to go before the cleanup, as a folder with a file system mounted on it
        // cannot be removed. The next pass then builds its tree afresh.
        seam.reset();
        mount.reset();
        fs::remove_all(root_ / "job");
    }
}

// A folder that is itself a mount point (a real tmpfs where the test may
// mount, else a folder taken for one) is left whole by a delete, and by a
// move between volumes that copied it, and named as the mount left.
TEST_F(ShellFilesTest, AFolderThatIsItselfAMountPointIsLeftWhole)
{
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "a real tmpfs" : "taken for a mount");
        const fs::path job = root_ / "Album.JOB";
        fs::create_directories(job);
        std::unique_ptr<FolderOnAnotherFileSystem> seam;
        std::optional<ScopedMount> mount;
        if (real) {
            mount.emplace(ScopedMount::Tmpfs(job.string()));
            if (!mount->Made())
                GTEST_SKIP() << ScopedMount::kSkipReason;
        } else {
            seam = std::make_unique<FolderOnAnotherFileSystem>(job.string());
        }
        WriteFile(job / "Album.JOF", "job");
        WriteFile(job / "ImageContents/photo.jpg", "photo bytes");
        // Taken before the delete, so that the comparison below shows any file lost from the
        // mounted folder.
        const auto before = testfiles::FolderBytes(job);

        std::vector<std::string> left;
        ShellFiles::Options options = ShellFiles::Options::Quiet();
        options.mountsLeft = &left;
        EXPECT_EQ(ShellFiles::Delete(job.string(), options), ShellFiles::kMountsLeft);
        // The path named is the one passed to Delete, as the mount is the top of the tree and not
        // something below it.
        EXPECT_EQ(left, std::vector<std::string>{job.string()});
        EXPECT_EQ(testfiles::FolderBytes(job), before);
        seam.reset();
        mount.reset();
        fs::remove_all(job);
    }
}

// A move between volumes copies the whole job, what the mount in it holds
// too, and removes its source only up to the mount, which stays in place.
TEST_F(ShellFilesTest, AMoveBetweenVolumesLeavesAMountInTheSourceInPlace)
{
    const fs::path originals = root_ / "job/ImageContents/Originals";
    fs::create_directories(originals);
    fs::create_directories(root_ / "volume");
    // The first mount is the one inside the source. The second makes the target another volume, so
    // a plain rename cannot do the move and it becomes a copy followed by a delete.
    ScopedMount photos = ScopedMount::Tmpfs(originals.string());
    ScopedMount volume = ScopedMount::Tmpfs((root_ / "volume").string());
    if (!photos.Made() || !volume.Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    WriteFile(originals / "photo.jpg", "photo bytes");
    WriteFile(root_ / "job/Album.JOF", "job");

    std::vector<std::string> left;
    ShellFiles::Options options = ShellFiles::Options::Quiet();
    options.mountsLeft = &left;
    // The copy is complete, yet the code is not kOk, because part of the source is still there.
    EXPECT_EQ(ShellFiles::Move(P("job"), P("volume"), options), ShellFiles::kMountsLeft);
    EXPECT_EQ(left, std::vector<std::string>{originals.string()});
    // What must remain in the source. The target has the same and Album.JOF as well, which left
    // the source because it lay outside the mount.
    const std::map<std::string, std::string> mounted{{"ImageContents/", ""},
                                                    {"ImageContents/Originals/", ""},
                                                    {"ImageContents/Originals/photo.jpg", "photo bytes"}};
    std::map<std::string, std::string> moved = mounted;
    moved["Album.JOF"] = "job";
    EXPECT_EQ(testfiles::FolderBytes(root_ / "volume/job"), moved);
    EXPECT_EQ(testfiles::FolderBytes(root_ / "job"), mounted);
}

TEST_F(ShellFilesTest, ALinkNamedWithADotOrSlashIsStillDeletedAsALink)
{
    WriteFile(root_ / "keep/precious.txt", "p");
    // When a path is resolved, a slash or dot after a link's name leads to the folder behind the
    // link. Delete has to see through these endings and still take the link itself.
    for (const char* named : {"link/.", "link/./", "link//"}) {
        // Made anew for each spelling, since the delete before it has removed the link.
        fs::create_directory_symlink(root_ / "keep", root_ / "link");
        EXPECT_EQ(ShellFiles::Delete(P(named), {}), ShellFiles::kOk) << named;
        EXPECT_FALSE(fs::is_symlink(root_ / "link")) << named;
        EXPECT_EQ(ReadFile(root_ / "keep/precious.txt"), "p") << named;
    }
}

TEST_F(ShellFilesTest, RenamesInPlaceButNeverOntoAnExistingName)
{
    // A bare name is taken in the folder of the source, not in the current directory; a full path,
    // as used below, works as well.
    EXPECT_EQ(ShellFiles::Rename(P("src/a.jpg"), "b.jpg", {}), ShellFiles::kOk);
    EXPECT_EQ(ReadFile(root_ / "src/b.jpg"), "aaaa");
    WriteFile(root_ / "src/c.jpg", "c");
    EXPECT_EQ(ShellFiles::Rename(P("src/b.jpg"), P("src/c.jpg"), {}), ShellFiles::kTargetExists);
    EXPECT_EQ(ReadFile(root_ / "src/c.jpg"), "c");
}

TEST_F(ShellFilesTest, KnowsFreeSpaceAndVolumeRoots)
{
    // Starts at zero, so the check below shows that the call filled it in.
    std::uint64_t available = 0;
    EXPECT_TRUE(ShellFiles::FreeSpace(P("src"), &available));
    EXPECT_GT(available, 0u);
    EXPECT_FALSE(ShellFiles::FreeSpace(P("nothing"), &available));
    EXPECT_TRUE(ShellFiles::IsVolumeRoot("/"));
    EXPECT_FALSE(ShellFiles::IsVolumeRoot(P("src")));
    EXPECT_FALSE(ShellFiles::IsVolumeRoot(P("nothing")));
    // A path that does not exist has no drive to judge, so the answer is Unknown and not a guess
    // from the folder above it.
    EXPECT_EQ(ShellFiles::GetDriveKind(P("nothing")), platform::DriveKind::Unknown);
    EXPECT_NE(ShellFiles::GetDriveKind(P("src")), platform::DriveKind::Unknown);
}

}  // namespace
