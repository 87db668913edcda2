/*
 * Exercises JobFolderStaging on real folders in a temporary directory, from the names it derives
 * to the state of the target afterwards. A typical test makes a job at the target, calls Begin,
 * edits the mirror in the staging folder, calls Commit, and then compares the target by content,
 * inode or whole snapshot. ScriptedStaging stands in where the exchange or a rename must fail, and
 * RecordingDiskSync where the order or failure of disk syncs matters. The staging object sits in
 * an inner scope in many tests, because its destructor is part of what is checked before the
 * folder is searched for leftovers.
 */
#include "JobFolderStagingFixture.h"

#include "platform/files/Trash.h"
#include "storage/SaveMarks.h"
#include "support/RecordingDiskSync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace stagingtest;

// Uses lstat, so a symbolic link gives its own inode and not that of the file it names. A failed
// call gives 0, which means two missing paths compare equal; a caller that compares inodes must
// rule out 0 first.
ino_t Inode(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The exchange itself, as the swap calls it.
class ExchangingStaging : public JobFolderStaging {
public:
    using JobFolderStaging::ExchangeFolders;
    using JobFolderStaging::JobFolderStaging;
};

// Calls the real exchange on two sibling folders and reads the job file in each to see that the
// contents changed places. A missing second folder must come back as ENOENT, an error number
// returned as the result and not through errno.
TEST_F(JobFolderStagingTest, TheExchangeSwapsTwoFoldersOrSaysItCannot)
{
    MakeJob(root_ / "A", "a");
    MakeJob(root_ / "B", "b");
    const int error = ExchangingStaging(target_.string()).ExchangeFolders((root_ / "A").string(),
                                                                          (root_ / "B").string());
    // These three errors mean that the file system or kernel has no exchange, which is no fault of
    // the code, so the test skips. They are the same three for which a commit falls back on two
    // renames; any other error fails at the next assertion.
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP)
        GTEST_SKIP() << "no exchange on this file system";
    ASSERT_EQ(error, 0);
    EXPECT_EQ(ReadFile(root_ / "A" / "jobInfo.JLX"), "b");
    EXPECT_EQ(ReadFile(root_ / "B" / "jobInfo.JLX"), "a");
    EXPECT_EQ(ExchangingStaging(target_.string()).ExchangeFolders((root_ / "A").string(),
                                                                  (root_ / "missing").string()),
              ENOENT);
}

// Pins the text of both derived names, without touching the disk. They must lie in the target's
// own parent folder, since a rename can only swap folders within one file system.
TEST(JobFolderStagingNames, AreHiddenSiblingsOfTheTarget)
{
    struct Case {
        const char* target;
        const char* staging;
        const char* aside;
    };
    // Trailing slashes are dropped before the last part is taken, so "/x/Album.JOB//" gives the
    // same names as "/x/Album.JOB". A target with no usable last part, such as "/", "/x/.." or an
    // empty string, gives empty names.
    const Case cases[] = {
        {"/x/Album.JOB", "/x/.Album.JOB.folimo-staging", "/x/.Album.JOB.folimo-old"},
        {"/x/Album.JOB/", "/x/.Album.JOB.folimo-staging", "/x/.Album.JOB.folimo-old"},
        {"/x/Album.JOB//", "/x/.Album.JOB.folimo-staging", "/x/.Album.JOB.folimo-old"},
        {"/Album", "/.Album.folimo-staging", "/.Album.folimo-old"},
        {"Album.JOB", ".Album.JOB.folimo-staging", ".Album.JOB.folimo-old"},
        {"/x/Zomer 2024.TPL", "/x/.Zomer 2024.TPL.folimo-staging", "/x/.Zomer 2024.TPL.folimo-old"},
        {"", "", ""},
        {"/", "", ""},
        {"/x/..", "", ""},
        {"/x/.", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JobFolderStaging::StagingPathFor(c.target), c.staging) << c.target;
        EXPECT_EQ(JobFolderStaging::MovedAsidePathFor(c.target), c.aside) << c.target;
    }
}

TEST_F(JobFolderStagingTest, BeginMirrorsTheTargetWithLinkedFilesAndLinksKeptAsLinks)
{
    MakeJob(target_, "job");
    JobFolderStaging staging(target_.string());
    ASSERT_TRUE(staging.Begin());
    ASSERT_EQ(staging.StagingFolder(), staging_.string());

    // The mirror, and the mark that tells the staging folder for the save's
    // own.
    Tree mirror = Snapshot(staging_);
    // Erasing by key returns the number of entries removed, so 1 proves the mark was there and
    // also takes it out, leaving a mirror that can be compared with the target as a whole.
    EXPECT_EQ(mirror.erase(fs::path(JobFolderStaging::OwnSaveMarkIn(staging_.string())).filename().string()), 1u);
    EXPECT_EQ(mirror, Snapshot(target_));
    for (const char* file : {"jobInfo.JLX", "PageContents/000.JPF/pageInfo.JLX", "PageContents/000.JPF/photo.jpg"}) {
        // Without this check a file missing on both sides would pass the next comparison as 0
        // equal to 0.
        EXPECT_NE(Inode(target_ / file), 0u) << file;
        // Equal inodes show that the staging file is a hard link to the target's file, not a copy.
        EXPECT_EQ(Inode(staging_ / file), Inode(target_ / file)) << file;
    }
    EXPECT_TRUE(fs::is_symlink(staging_ / "info-link"));
    EXPECT_TRUE(fs::is_symlink(staging_ / "pages-link"));
    // Folders cannot share an inode as the files do: an entry added to or removed from the staging
    // folder would then show in the target before the commit.
    EXPECT_NE(Inode(staging_ / "PageContents"), Inode(target_ / "PageContents"));
}

// Changes the mirror in three ways, by replacing, adding and removing a file, and looks at the
// target both before and after the commit.
TEST_F(JobFolderStagingTest, ReplacedFilesReachTheTargetOnlyAtCommit)
{
    MakeJob(target_, "old");
    const ino_t untouchedPhoto = Inode(target_ / "PageContents/000.JPF/photo.jpg");
    {
        JobFolderStaging staging(target_.string());
        ASSERT_TRUE(staging.Begin());
        // The staging file shares its inode with the target's, so writing into it in place would
        // change the old job at once. Renaming a new file over the name breaks that link only on
        // the staging side.
        ReplaceFile(staging_ / "jobInfo.JLX", "new");
        WriteFile(staging_ / "PageContents" / "added.txt", "added");
        fs::remove(staging_ / "PageContents/000.JPF/pageInfo.JLX");

        EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "old");
        EXPECT_TRUE(Exists(target_ / "PageContents/000.JPF/pageInfo.JLX"));
        EXPECT_FALSE(Exists(target_ / "PageContents/added.txt"));

        ASSERT_TRUE(staging.Commit());
        EXPECT_TRUE(staging.StagingFolder().empty());
    }
    EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "new");
    // The link's text is the relative name jobInfo.JLX, so after the swap it leads to the new file
    // beside it.
    EXPECT_EQ(ReadFile(target_ / "info-link"), "new");
    EXPECT_EQ(ReadFile(target_ / "PageContents/added.txt"), "added");
    EXPECT_FALSE(Exists(target_ / "PageContents/000.JPF/pageInfo.JLX"));
    EXPECT_EQ(Inode(target_ / "PageContents/000.JPF/photo.jpg"), untouchedPhoto);
    // While staging was open the photo had two names, one in each folder. A count of 1 shows that
    // the old folder's name for it is gone and that the surviving file is the original inode.
    EXPECT_EQ(fs::hard_link_count(target_ / "PageContents/000.JPF/photo.jpg"), 1u);
    ExpectNoLeftovers();
}

// Records each sync call of a commit and checks which paths are synced, in what order, and what
// the target held at that moment. Runs once over an existing job and once with no target, after
// the first pass has removed it.
TEST_F(JobFolderStagingTest, CommitSyncsWhatWasWrittenBeforeTheSwapAndItsPlaceAfter)
{
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "replacing a folder" : "making a folder");
        if (existing)
            MakeJob(target_, "old");
        RecordingDiskSync sync;
        std::vector<std::string> targetAtCall;
        // Reads the target's job file at every sync call, which dates each call as before or after
        // the swap. With no target yet the text read is empty.
        sync.onCall = [&](const RecordingDiskSync::Call&) { targetAtCall.push_back(ReadFile(target_ / "jobInfo.JLX")); };
        {
            JobFolderStaging staging(target_.string());
            ASSERT_TRUE(staging.Begin());
            ReplaceFile(staging_ / "jobInfo.JLX", "new");
            fs::create_directories(staging_ / "PageContents" / "001.JPF");
            WriteFile(staging_ / "PageContents" / "001.JPF" / "pageInfo.JLX", "added");
            ASSERT_TRUE(staging.Commit());
        }
        // The data of the written files only: the links of the old job's
        // files are on the disk already. And the token the old folder takes
        // out of the job's place.
        std::vector<std::string> data = sync.PathsOf("data");
        // The order among the data calls is left open, so both lists are sorted before they are
        // compared.
        std::sort(data.begin(), data.end());
        std::vector<std::string> expectedData{JobFolderStaging::OwnSaveMarkIn(staging_.string()),
                                              (staging_ / "PageContents/001.JPF/pageInfo.JLX").string(),
                                              (staging_ / "jobInfo.JLX").string()};
        // The token is written while the old folder still has the target's name, hence a path
        // under the target and not under the moved-aside name.
        if (existing)
            expectedData.push_back(SaveMarks::OldFolderMarkIn(target_.string()));
        std::sort(expectedData.begin(), expectedData.end());
        EXPECT_EQ(data, expectedData);
        // Every folder of the staging tree after the files and folders in
        // it, the staging folder itself last; then the old folder with its
        // token; then the parent that holds the exchanged names.
        const std::vector<std::string> folders = sync.PathsOf("folder");
        std::vector<std::string> expected{staging_.string(), (staging_ / "PageContents").string(),
                                          (staging_ / "PageContents/001.JPF").string(), root_.string()};
        if (existing) {
            expected.push_back((staging_ / "PageContents/000.JPF").string());
            expected.push_back((staging_ / "Empty").string());
            expected.push_back(target_.string());
        }
        // Compares as multisets, so a folder synced twice or left out fails while the order is
        // judged separately below. The replaced job gives seven folder calls, the new one four.
        EXPECT_EQ(std::multiset<std::string>(folders.begin(), folders.end()),
                  std::multiset<std::string>(expected.begin(), expected.end()));
        ASSERT_GE(folders.size(), 3u);
        // Counted from the end: with an old job the last three are staging, target and parent, so
        // staging is third from last. Without one there is no old folder to sync, and staging is
        // second from last.
        EXPECT_EQ(folders[folders.size() - (existing ? 3 : 2)], staging_.string());
        if (existing) {
            EXPECT_EQ(folders[folders.size() - 2], target_.string());
        }
        EXPECT_EQ(folders.back(), root_.string());
        EXPECT_EQ(sync.calls.back(), (RecordingDiskSync::Call{"folder", root_.string()}));
        for (std::size_t i = 0; i < sync.calls.size(); ++i) {
            // A path that starts with an earlier call's path plus a slash lies inside it, which
            // would mean a folder was synced before something in it. The slash keeps a sibling
            // whose name merely begins the same from matching.
            for (std::size_t later = i + 1; later < sync.calls.size(); ++later)
                EXPECT_NE(sync.calls[later].path.rfind(sync.calls[i].path + "/", 0), 0u)
                    << sync.calls[i].path << " synced before " << sync.calls[later].path;
        }
        // Only the last call sees the new folder in place.
        std::vector<std::string> expectedAtCall(sync.calls.size() - 1, existing ? "old" : "");
        // The swap falls between the last two calls: all but the last find the old text, or
        // nothing when the job is new, and the parent's sync finds "new".
        expectedAtCall.push_back("new");
        EXPECT_EQ(targetAtCall, expectedAtCall);
        ExpectNoLeftovers();
        fs::remove_all(target_);
    }
}

TEST_F(JobFolderStagingTest, AFailedSyncBeforeTheSwapLeavesTheTargetAsItWas)
{
    MakeJob(target_, "old");
    const Tree before = Snapshot(target_);
    RecordingDiskSync sync;
    // Every data sync fails, so the commit meets the failure at its first one, ahead of any swap.
    sync.fails = [&](const RecordingDiskSync::Call& call) { return call.kind == "data"; };
    {
        JobFolderStaging staging(target_.string());
        ASSERT_TRUE(staging.Begin());
        ReplaceFile(staging_ / "jobInfo.JLX", "new");
        EXPECT_FALSE(staging.Commit());
    }
    EXPECT_EQ(Snapshot(target_), before);
    // Nothing after the failed call.
    EXPECT_EQ(sync.PathsOf("data").size(), 1u);
    EXPECT_EQ(sync.calls.back().kind, "data");
    ExpectNoLeftovers();
}

TEST_F(JobFolderStagingTest, AParentThatCannotBeSyncedFailsTheCommit)
{
    MakeJob(target_, "old");
    RecordingDiskSync sync;
    // Only the parent's sync fails, and that comes after the swap, so Commit returns false
    // although the new job is already in place. A false result therefore does not prove that the
    // target is unchanged.
    sync.fails = [&](const RecordingDiskSync::Call& call) { return call.path == root_.string(); };
    {
        JobFolderStaging staging(target_.string());
        ASSERT_TRUE(staging.Begin());
        ReplaceFile(staging_ / "jobInfo.JLX", "new");
        EXPECT_FALSE(staging.Commit());
    }
    // The swap is done and cannot be taken back; the old tree stays for the
    // next recovery, which keeps the new folder.
    EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "new");
    // The scripted failure is still in force here, and Recover must succeed all the same.
    ASSERT_TRUE(JobFolderStaging::Recover(target_.string()));
    EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "new");
    ExpectNoLeftovers();
}

TEST_F(JobFolderStagingTest, AMissingTargetIsMadeAtCommit)
{
    {
        // Joining an empty name adds a trailing slash, and Target() must give the path back
        // without it.
        JobFolderStaging staging((target_ / "").string());
        ASSERT_TRUE(staging.Begin());
        EXPECT_EQ(staging.Target(), target_.string());
        EXPECT_TRUE(fs::is_directory(staging_));
        // Nothing but the save's mark.
        EXPECT_EQ(Snapshot(staging_).size(), 1u);
        EXPECT_FALSE(Exists(target_));
        WriteFile(staging_ / "jobInfo.JLX", "first");
        ASSERT_TRUE(staging.Commit());
    }
    EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "first");
    ExpectNoLeftovers();
}

TEST_F(JobFolderStagingTest, BeginRefusesAMissingParentAndATargetThatIsNoRealFolder)
{
    EXPECT_FALSE(JobFolderStaging((root_ / "missing" / "Album.JOB").string()).Begin());
    // A refused Begin must not make the missing parent on the way.
    EXPECT_FALSE(Exists(root_ / "missing"));

    // A link to a folder would be replaced by a folder, and the folder it
    // names left with the old content.
    MakeJob(root_ / "Real.JOB", "job");
    fs::create_directory_symlink(root_ / "Real.JOB", target_);
    WriteFile(root_ / "File.JOB", "not a folder");
    for (const fs::path& target : {target_, root_ / "File.JOB"}) {
        JobFolderStaging staging(target.string());
        EXPECT_FALSE(staging.Begin()) << target;
        EXPECT_FALSE(Exists(JobFolderStaging::StagingPathFor(target.string()))) << target;
    }
    EXPECT_TRUE(fs::is_symlink(target_));
}

TEST_F(JobFolderStagingTest, AnEntryThatCannotBeMirroredLeavesNoStagingFolder)
{
    MakeJob(target_, "job");
    // A pipe is neither file, folder nor link. It sits one level down, so Begin may have mirrored
    // part of the tree before it fails and has to clear that away itself; the object is still
    // alive when the leftovers are checked.
    ASSERT_EQ(::mkfifo((target_ / "PageContents" / "pipe").c_str(), 0600), 0);
    const Tree before = Snapshot(target_);
    JobFolderStaging staging(target_.string());
    EXPECT_FALSE(staging.Begin());
    EXPECT_TRUE(staging.StagingFolder().empty());
    EXPECT_EQ(Snapshot(target_), before);
    ExpectNoLeftovers();
}

TEST_F(JobFolderStagingTest, AnUncommittedSaveLeavesTheTargetAsItWas)
{
    // One pass ends the save with Abandon, the other only by the destructor, and both must give
    // the same result.
    for (const bool abandon : {true, false}) {
        MakeJob(target_, "old");
        const Tree before = Snapshot(target_);
        {
            JobFolderStaging staging(target_.string());
            ASSERT_TRUE(staging.Begin());
            ReplaceFile(staging_ / "jobInfo.JLX", "new");
            WriteFile(staging_ / "added.txt", "added");
            // Removes only the staging folder's names for these files; the target's own hard links
            // keep the contents alive.
            fs::remove_all(staging_ / "PageContents");
            if (abandon) {
                staging.Abandon();
                EXPECT_TRUE(staging.StagingFolder().empty());
                EXPECT_FALSE(Exists(staging_));
            }
        }
        EXPECT_EQ(Snapshot(target_), before) << "abandon " << abandon;
        ExpectNoLeftovers();
        fs::remove_all(target_);
    }
}

// Walks one object through its states: Commit needs an open staging, a second Begin is refused
// without spoiling the one that is open, and a finished commit cannot be repeated. The final
// snapshot equals the first, so the save's mark does not stay in the committed job.
TEST_F(JobFolderStagingTest, CommitWithoutABegunStagingIsRefused)
{
    MakeJob(target_, "old");
    const Tree before = Snapshot(target_);
    JobFolderStaging staging(target_.string());
    EXPECT_FALSE(staging.Commit());
    ASSERT_TRUE(staging.Begin());
    EXPECT_FALSE(staging.Begin());
    ASSERT_TRUE(staging.Commit());
    EXPECT_FALSE(staging.Commit());
    EXPECT_EQ(Snapshot(target_), before);
    ExpectNoLeftovers();
}

TEST_F(JobFolderStagingTest, WithoutExchangeTheTargetIsReplacedByTwoRenames)
{
    for (const int unsupported : {EINVAL, ENOSYS, ENOTSUP}) {
        MakeJob(target_, "old");
        {
            ScriptedStaging staging(target_.string(), unsupported);
            ASSERT_TRUE(staging.Begin());
            ReplaceFile(staging_ / "jobInfo.JLX", "new");
            ASSERT_TRUE(staging.Commit()) << unsupported;
            EXPECT_EQ(staging.exchanges_, 1);
            // One rename moves the old folder aside and one moves staging into its place. The
            // exchange is tried once and not repeated.
            EXPECT_EQ(staging.renames_, 2);
        }
        EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "new") << unsupported;
        EXPECT_EQ(ReadFile(target_ / "PageContents/000.JPF/pageInfo.JLX"), "page of old");
        ExpectNoLeftovers();
        fs::remove_all(target_);
    }
}

TEST_F(JobFolderStagingTest, LeftOutEntriesGoToTheTrashOrWithTheOldFolderWhereItCannotTakeThem)
{
    for (const bool trashTakes : {true, false}) {
        SCOPED_TRACE(trashTakes ? "trash" : "no trash");
        // Away from the job's folder, where nothing but the job may stay.
        QTemporaryDir trashFolder;
        ASSERT_TRUE(trashFolder.isValid());
        const fs::path trash = trashFolder.path().toStdString();
        std::map<std::string, std::string> trashed;  // what went, by the name it was given
        platform::Trash::SetMover([&](const std::string& path) {
            if (!trashTakes)
                return false;
            // Recorded before the rename, since afterwards nothing is left at this path to
            // inspect.
            trashed[fs::path(path).filename().string()] = fs::is_directory(path) ? "folder" : ReadFile(path);
            fs::rename(path, trash / fs::path(path).filename());
            return true;
        });
        MakeJob(target_, "old");
        {
            JobFolderStaging staging(target_.string());
            // The name "missing" matches nothing in the job. It must neither fail the save nor
            // reach the mover, as the exact map compared below shows.
            staging.LeaveOut({"PageContents", "jobInfo.JLX", "missing"}, JobFolderStaging::LeftOut::kTrashed);
            ASSERT_TRUE(staging.Begin());
            // A plain write will do here: the entry was left out of the mirror, so no hard link
            // leads from this name to the old job's file.
            WriteFile(staging_ / "jobInfo.JLX", "new");
            WriteFile(staging_ / "PageContents" / "001.JPF" / "pageInfo.JLX", "new page");
            ASSERT_TRUE(staging.Commit());
        }
        // The mover holds references to locals of this pass, so it must be taken out before they
        // are destroyed.
        platform::Trash::SetMover({});
        // The new job in place, without the old pages beside the new.
        EXPECT_EQ(ReadFile(target_ / "jobInfo.JLX"), "new");
        EXPECT_FALSE(Exists(target_ / "PageContents" / "000.JPF"));
        ExpectNoLeftovers();
        if (trashTakes) {
            EXPECT_EQ(trashed, (std::map<std::string, std::string>{{"PageContents", "folder"}, {"jobInfo.JLX", "old"}}));
            EXPECT_EQ(ReadFile(trash / "PageContents" / "000.JPF" / "pageInfo.JLX"), "page of old");
        } else {
            // When the trash refuses, the commit still succeeds and the left-out entries vanish
            // with the old folder.
            EXPECT_TRUE(trashed.empty());
        }
        fs::remove_all(target_);
    }
}

TEST_F(JobFolderStagingTest, AFailedSwapPutsTheTargetBack)
{
    struct Case {
        const char* what;
        int exchangeError;
        bool failSecondRename;
        int renames;
    };
    // With ENOSYS the commit tries renames: target aside, staging into place, which fails, then
    // the old folder back, making 3. EIO does not mean the exchange is unsupported, so no rename
    // is tried and the count stays 0.
    const Case cases[] = {
        {"second rename fails", ENOSYS, true, 3},
        {"exchange fails for another reason", EIO, false, 0},
    };
    for (const Case& c : cases) {
        MakeJob(target_, "old");
        const Tree before = Snapshot(target_);
        {
            ScriptedStaging staging(target_.string(), c.exchangeError);
            ASSERT_TRUE(staging.Begin());
            // The second rename is the one that starts from the staging folder, so failing by
            // source path hits that one and lets the undo through.
            if (c.failSecondRename)
                staging.failRenameFrom_ = staging_.string();
            ReplaceFile(staging_ / "jobInfo.JLX", "new");
            EXPECT_FALSE(staging.Commit()) << c.what;
            EXPECT_EQ(staging.renames_, c.renames) << c.what;
            EXPECT_TRUE(staging.StagingFolder().empty());
        }
        EXPECT_EQ(Snapshot(target_), before) << c.what;
        ExpectNoLeftovers();
        fs::remove_all(target_);
    }
}

// The states a crash can leave, made by hand, and what each must give. A
// folder is given by the content of its job file, with a sign after it for
// the mark it carries: "*" the save's own mark (with the save's token), "%"
// the mark of another save, "~" the mark an earlier version wrote (no
// token), "+" the save's token of an old folder it moved out of the job's
// place. "" is an empty folder, "link" a link to a copy of the job

}  // namespace

// Only numbers 1 to 999 without a leading zero count as leftovers, so 01, 1000, x and an empty
// number stay, as does the other job's folder. Number 2 is absent on purpose of the check: 3 and
// 999 must go even though the numbering has gaps.
TEST(JobFolderStagingLeftovers, OnlyTheTargetsOwnNumberedLeftoversAreRemoved)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const fs::path jobs(temporary.path().toStdString());
    fs::create_directory(jobs / "Zomer.JOB");
    for (const char* name : {".Zomer.JOB.folimo-leftover-1", ".Zomer.JOB.folimo-leftover-3",
                             ".Zomer.JOB.folimo-leftover-999", ".Zomer.JOB.folimo-leftover-01",
                             ".Zomer.JOB.folimo-leftover-1000", ".Zomer.JOB.folimo-leftover-x",
                             ".Zomer.JOB.folimo-leftover-", ".Winter.JOB.folimo-leftover-1"})
        WriteFile(jobs / name / "vast" / "Zomer.JOF", "half written");

    EXPECT_TRUE(JobFolderStaging::RemoveLeftovers((jobs / "Zomer.JOB").string()).empty());

    std::set<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(jobs))
        left.insert(entry.path().filename().string());
    // Comparing the full set catches a wrongly removed folder as well as one wrongly kept, the job
    // itself included.
    EXPECT_EQ(left, (std::set<std::string>{"Zomer.JOB", ".Zomer.JOB.folimo-leftover-01",
                                           ".Zomer.JOB.folimo-leftover-1000", ".Zomer.JOB.folimo-leftover-x",
                                           ".Zomer.JOB.folimo-leftover-", ".Winter.JOB.folimo-leftover-1"}));
}
