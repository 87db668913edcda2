// What a crash or a mount leaves around a job, in the running editor: a job
// a save's first rename left aside opens whole whichever way the user opens
// it, and says it was put back; a job folder the user put back in its place
// opens as it is, with both folders of the save kept and named; a delete or
// a replacement of a job never empties a file system mounted in it.

#include "RecoveryUserPathFixture.h"

#include "common/StringTable.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/selection/CFLFrmSelectJob.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "platform/files/Trash.h"
#include "storage/JobFolderStaging.h"
#include "support/FileBytes.h"
#include "support/ScopedMount.h"
#include "support/WhenWindowShows.h"
#include "storage/KeptAlbumNames.h"

#include <QAction>
#include <QFileInfo>
#include <QLocale>
#include <QTextEdit>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/mount.h>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using testfiles::FolderBytes;

constexpr unsigned kMountsLeftInPlace = 38131;
constexpr unsigned kJobPutBack = 38132;
constexpr unsigned kSaveFoldersKept = 38133;
constexpr unsigned kReplacedJobKept = 38134;
constexpr unsigned kReplacedMountsKept = 38135;
constexpr unsigned kDeleteIsMountPoint = 38142;
constexpr unsigned kMovedAsideNotPutBack = 38145;
constexpr unsigned kSaveFoldersKeptBesideNewJob = 38161;

std::string KeptNew(const std::string& job)
{
    return KeptAlbumNames::PathFor(job, KeptAlbumNames::Kind::kNew, 1);
}

std::string KeptReplaced(const std::string& job)
{
    return KeptAlbumNames::PathFor(job, KeptAlbumNames::Kind::kReplaced, 1);
}

class JobFolderRecoveryUserPathTest : public RecoveryUserPathFixture {
protected:
    void TearDown() override
    {
        platform::Trash::SetMover({});
        RecoveryUserPathFixture::TearDown();
    }

    // The user opens the job `name` from the job window: its row, then OK.
    void OpenFromJobWindow(const std::string& name)
    {
        ASSERT_TRUE(Start());
        OpenInJobWindow(name);
    }

    // The state a save that cannot exchange two folders leaves when it is
    // killed between its two renames: the job moved aside, its whole new
    // copy still in the staging folder.
    void StopSaveBetweenTheRenames(const std::string& name)
    {
        const std::string job = Folder(name);
        fs::copy(job, JobFolderStaging::StagingPathFor(job), fs::copy_options::recursive);
        ASSERT_TRUE(testfiles::WriteFile(JobFolderStaging::StagingPathFor(job) + "/PageContents/added.txt", "new"));
        fs::rename(job, JobFolderStaging::MovedAsidePathFor(job));
    }
};

TEST_F(JobFolderRecoveryUserPathTest, AJobACrashLeftAsideOpensWholeWhicheverWayItIsOpened)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Vlieger"), store_, 2);
    Quit();
    const auto saved = FolderBytes(Folder("Vlieger"));
    const std::string file = File("Vlieger");
    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"Bestand > Openen", [&] { OpenFromMenu("Vlieger"); }},
        {"the command line", [&] { ASSERT_TRUE(Start({QString::fromStdString(file)})); }},
        {"the recent-job list",
         [&] {
             ASSERT_TRUE(Start());
             Frame()->AddToRecentFileList(QString::fromStdString(file));
             ASSERT_TRUE(ChooseMenuItem(kCommandFirstRecentJob));
         }},
        {"the job window", [&] { OpenFromJobWindow("Vlieger"); }},
    };
    for (const auto& row : ways) {
        SCOPED_TRACE(row.way);
        StopSaveBetweenTheRenames("Vlieger");
        messages_.shown.clear();
        row.open();
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_STREQ(OpenJob()->GetJobName(), "Vlieger");
        EXPECT_EQ(OpenJob()->GetPageCount(), 2);
        EXPECT_EQ(FolderBytes(Folder("Vlieger")), saved);
        EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(Folder("Vlieger"))));
        EXPECT_FALSE(fs::exists(JobFolderStaging::StagingPathFor(Folder("Vlieger"))));
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_FALSE(Shown(kJobPutBack).isEmpty()) << AllShown();
        Quit();
    }
}

// The user put a copy of the job in its place by hand while both folders of
// the interrupted save lay beside it: the copy opens as it is, and neither
// the job as last saved nor the new save is removed: both are kept beside
// the job and named.
TEST_F(JobFolderRecoveryUserPathTest, AJobPutBackInItsPlaceOpensAndBothFoldersOfTheSaveAreKept)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Vlieger"), store_, 2);
    Quit();
    const std::string job = Folder("Vlieger");
    const std::string backup = Path("backup.JOB");
    fs::copy(job, backup, fs::copy_options::recursive);
    StopSaveBetweenTheRenames("Vlieger");
    const auto lastSaved = FolderBytes(JobFolderStaging::MovedAsidePathFor(job));
    const auto newSave = FolderBytes(JobFolderStaging::StagingPathFor(job));
    fs::copy(backup, job, fs::copy_options::recursive);
    ASSERT_TRUE(testfiles::WriteFile(job + "/backup.txt", "put back"));
    const auto putBack = FolderBytes(job);

    OpenFromMenu("Vlieger");
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Vlieger");
    EXPECT_EQ(FolderBytes(job), putBack);
    EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved);
    EXPECT_EQ(FolderBytes(KeptNew(job)), newSave);
    EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(job)));
    EXPECT_FALSE(fs::exists(JobFolderStaging::StagingPathFor(job)));
    const QString kept = Shown(kSaveFoldersKept);
    EXPECT_TRUE(kept.contains(QString::fromStdString(KeptOld(job)))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QString::fromStdString(KeptNew(job)))) << kept.toStdString();
    EXPECT_EQ(messages_.shown.size(), 1u);

    // Named once: the next open finds nothing to mend and keeps both.
    Quit();
    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_TRUE(messages_.shown.empty()) << AllShown();
    EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved);
    EXPECT_EQ(FolderBytes(KeptNew(job)), newSave);
}

// A backup put back as a link in the job's place while both folders of the
// interrupted save lay beside it, or a copy put back beside the folder moved
// aside alone, opened each way: what stands in the job's place opens as it
// is, and the job as last saved and the interrupted save are each kept
// beside it and named.
TEST_F(JobFolderRecoveryUserPathTest, AJobPutBackAsALinkOrBesideTheOldFolderAloneKeepsEverySave)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Vlieger"), store_, 2);
    Quit();
    const std::string job = Folder("Vlieger");
    const std::string backup = Path("backup/Vlieger.JOB");
    fs::create_directories(Path("backup"));
    fs::copy(job, backup, fs::copy_options::recursive);
    ASSERT_TRUE(testfiles::WriteFile(backup + "/backup.txt", "put back"));
    const auto backupBytes = FolderBytes(backup);
    const struct {
        const char* what;
        bool link;
        bool stagingLeft;
        std::function<void()> open;
    } rows[] = {
        {"a link beside both, Bestand > Openen", true, true, [&] { OpenFromMenu("Vlieger"); }},
        {"a link beside both, the command line", true, true,
         [&] { ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))})); }},
        {"a copy beside the folder moved aside alone, the job window", false, false,
         [&] { OpenFromJobWindow("Vlieger"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        StopSaveBetweenTheRenames("Vlieger");
        const auto lastSaved = FolderBytes(JobFolderStaging::MovedAsidePathFor(job));
        const auto newSave = FolderBytes(JobFolderStaging::StagingPathFor(job));
        if (!row.stagingLeft)
            fs::remove_all(JobFolderStaging::StagingPathFor(job));
        if (row.link)
            fs::create_directory_symlink(backup, job);
        else
            fs::copy(backup, job, fs::copy_options::recursive);
        messages_.shown.clear();
        row.open();
        ASSERT_NE(OpenJob(), nullptr);
        EXPECT_STREQ(OpenJob()->GetJobName(), "Vlieger");
        EXPECT_EQ(fs::is_symlink(job), row.link);
        EXPECT_EQ(FolderBytes(job), backupBytes);
        EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved);
        if (row.stagingLeft) {
            EXPECT_EQ(FolderBytes(KeptNew(job)), newSave);
        }
        EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(job)));
        EXPECT_FALSE(fs::exists(JobFolderStaging::StagingPathFor(job)));
        const QString kept = Shown(kSaveFoldersKept);
        EXPECT_TRUE(kept.contains(QString::fromStdString(KeptOld(job)))) << AllShown();
        EXPECT_EQ(kept.contains(QString::fromStdString(KeptNew(job))), row.stagingLeft) << AllShown();
        EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
        Quit();
        // The job as it was before, for the next row.
        // A link is removed, never followed.
        fs::remove_all(job);
        fs::rename(KeptOld(job), job);
        fs::remove_all(KeptNew(job));
    }
}

// Nieuwe taak with the name of a job a crash left aside (only the folder
// moved aside stands): the new job is made in its place, and the job as it
// was last saved is kept beside it and named, at once and never again.
TEST_F(JobFolderRecoveryUserPathTest, ANewJobOverAJobACrashLeftAsideKeepsTheOldJob)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Vlieger"), store_, 2);
    Quit();
    const std::string job = Folder("Vlieger");
    StopSaveBetweenTheRenames("Vlieger");
    fs::remove_all(JobFolderStaging::StagingPathFor(job));
    const auto lastSaved = FolderBytes(JobFolderStaging::MovedAsidePathFor(job));

    ASSERT_TRUE(Start());
    messages_.shown.clear();
    AnswerNewJob(QStringLiteral("Vlieger"), true, 1, store_);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(OpenJob()->GetPageCount(), 1);
    EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved);
    EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(job)));
    EXPECT_TRUE(Shown(kSaveFoldersKeptBesideNewJob).contains(QString::fromStdString(KeptOld(job)))) << AllShown();
    Quit();

    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(OpenJob()->GetPageCount(), 1);
    EXPECT_TRUE(messages_.shown.empty()) << AllShown();
    EXPECT_EQ(FolderBytes(KeptOld(job)), lastSaved);
}

// A crash during Nieuwe taak left the job it was replacing aside, beside
// the new job: the open keeps it under a plain name and names it, once, and
// a later Nieuwe taak of that name replaces the job and keeps it.
TEST_F(JobFolderRecoveryUserPathTest, AJobAReplacementLeftAsideIsKeptNamedAndNoLongerBlocksTheName)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Vlieger"), store_, 2);
    Quit();
    const std::string job = Folder("Vlieger");
    const std::string replaced = JobFolderStaging::ReplacedPathFor(job);
    fs::copy(job, replaced, fs::copy_options::recursive);
    ASSERT_TRUE(testfiles::WriteFile(replaced + "/the-replaced-job.txt", "old"));
    const auto replacedBytes = FolderBytes(replaced);

    messages_.shown.clear();
    OpenFromMenu("Vlieger");
    ASSERT_NE(OpenJob(), nullptr);
    const std::string kept = KeptReplaced(job);
    EXPECT_EQ(FolderBytes(kept), replacedBytes);
    EXPECT_FALSE(fs::exists(replaced));
    EXPECT_TRUE(Shown(kReplacedJobKept).contains(QString::fromStdString(kept))) << AllShown();
    EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();

    messages_.shown.clear();
    questions_.answers = {UserQuestions::kOk};
    AnswerNewJob(QStringLiteral("Vlieger"), true, 1, store_);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(OpenJob()->GetPageCount(), 1);
    EXPECT_TRUE(messages_.shown.empty()) << AllShown();
    EXPECT_EQ(FolderBytes(kept), replacedBytes);
    EXPECT_FALSE(fs::exists(replaced));
}

// Two jobs whose photo folders are file systems of their own (real tmpfs):
// one deleted for good in the job window (the trash refuses it), the other
// replaced by a new job of its name. The photos on the mounts are as they
// were, and each time the message names the folder that stayed.
TEST_F(JobFolderRecoveryUserPathTest, ADeleteOrAReplacementLeavesAMountInTheJobWithEveryFile)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Album"), store_, 1);
    SaveNewJob(QStringLiteral("Zomer"), store_, 1);
    Quit();
    std::vector<ScopedMount> mounts;
    for (const char* name : {"Album", "Zomer"}) {
        const std::string originals = Folder(name) + "/ImageContents/Originals";
        fs::create_directories(originals);
        mounts.push_back(ScopedMount::Tmpfs(originals));
        if (!mounts.back().Made())
            GTEST_SKIP() << ScopedMount::kSkipReason;
        ASSERT_TRUE(testfiles::WriteFile(originals + "/foto.jpg", std::string("photo of ") + name));
    }
    const auto zomerPhotos = FolderBytes(Folder("Zomer") + "/ImageContents/Originals");
    const auto albumPhotos = FolderBytes(Folder("Album") + "/ImageContents/Originals");

    ASSERT_TRUE(Start());
    platform::Trash::SetMover([](const std::string&) { return false; });
    bool ran = false;
    WhenJobWindowShows(
        QStringLiteral("Zomer"),
        [this](CFLFrmSelectJob& window) {
            messages_.shown.clear();
            questions_.answers = {UserQuestions::kOk, UserQuestions::kOk};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            window.ListView()->OnCancel();
        },
        &ran);
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_TRUE(ran);
    const std::string zomerLeft = Folder("Zomer") + "/ImageContents/Originals";
    EXPECT_EQ(FolderBytes(zomerLeft), zomerPhotos);
    EXPECT_FALSE(fs::exists(File("Zomer")));
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(Shown(kMountsLeftInPlace).contains(QString::fromStdString(zomerLeft)))
        << AllShown();

    messages_.shown.clear();
    questions_.answers = {UserQuestions::kOk};
    AnswerNewJob(QStringLiteral("Album"), true, 1, store_);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_TRUE(fs::is_regular_file(File("Album")));
    const std::string albumLeft = Folder("Album") + ".kept-mounts/ImageContents/Originals";
    EXPECT_EQ(FolderBytes(albumLeft), albumPhotos);
    // The mount's folders moved with the replaced job's: the message says
    // where they are now.
    EXPECT_TRUE(Shown(kMountsLeftInPlace).isEmpty()) << AllShown();
    EXPECT_TRUE(Shown(kReplacedMountsKept).contains(QString::fromStdString(albumLeft))) << AllShown();
    // The mount went with its folder's renames; it is taken away where it is.
    ::umount2(albumLeft.c_str(), MNT_DETACH);
}

// With the user's trash working (real tmpfs mounts): a job without a mount
// goes to the trash; a job holding one never does, mount and all. The user
// is asked, and deleted for good it leaves the mount's files as they were,
// named. A job folder that is itself a mount point is refused whole.
TEST_F(JobFolderRecoveryUserPathTest, ADeleteWithAWorkingTrashNeverTakesAMountAnywhere)
{
    ASSERT_TRUE(Start());
    for (const char* name : {"Feest", "Zomer", "Vlieger"})
        SaveNewJob(QString::fromUtf8(name), store_, 1);
    Quit();
    std::vector<ScopedMount> mounts;
    const std::string originals = Folder("Zomer") + "/ImageContents/Originals";
    fs::create_directories(originals);
    mounts.push_back(ScopedMount::Tmpfs(originals));
    if (!mounts.back().Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    ASSERT_TRUE(testfiles::WriteFile(originals + "/foto.jpg", "photo of the summer"));
    ASSERT_TRUE(testfiles::WriteFile(originals + "/Dag 2/foto.jpg", "another"));
    const auto photos = FolderBytes(originals);
    // Vlieger's folder is a file system of its own holding the job.
    const std::string vlieger = Folder("Vlieger");
    fs::rename(vlieger, Path("vlieger-files"));
    fs::create_directories(vlieger);
    mounts.push_back(ScopedMount::Tmpfs(vlieger));
    ASSERT_TRUE(mounts.back().Made());
    fs::copy(Path("vlieger-files"), vlieger, fs::copy_options::recursive);
    const auto vliegerFiles = FolderBytes(vlieger);

    ASSERT_TRUE(Start());
    bool ran = false;
    WhenJobWindowShows(
        QStringLiteral("Feest"),
        [this, &originals, &vlieger](CFLFrmSelectJob& window) {
            questions_.answers = {UserQuestions::kOk};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_EQ(RowOf(window, QStringLiteral("Feest")), -1);
            EXPECT_TRUE(fs::is_regular_file(InTrash("Feest.JOB/Feest.JOF"))) << "the trash works";

            // The user says no to the delete for good: nothing changes.
            ClickRow(window, QStringLiteral("Zomer"));
            questions_.asked.clear();
            questions_.texts.clear();
            questions_.answers = {UserQuestions::kOk, UserQuestions::kCancel};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_EQ(questions_.asked, (std::vector<int>{20070, 38141}));
            ASSERT_EQ(questions_.texts.size(), 2u);
            EXPECT_TRUE(questions_.texts[1].contains(QString::fromStdString(originals)))
                << questions_.texts[1].toStdString();
            EXPECT_TRUE(fs::is_regular_file(File("Zomer")));
            EXPECT_NE(RowOf(window, QStringLiteral("Zomer")), -1);

            messages_.shown.clear();
            questions_.answers = {UserQuestions::kOk, UserQuestions::kOk};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_EQ(RowOf(window, QStringLiteral("Zomer")), -1);
            EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
            EXPECT_TRUE(Shown(kMountsLeftInPlace).contains(QString::fromStdString(originals))) << AllShown();

            ClickRow(window, QStringLiteral("Vlieger"));
            messages_.shown.clear();
            questions_.asked.clear();
            questions_.answers = {UserQuestions::kOk};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_EQ(questions_.asked, std::vector<int>{20070});
            EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
            EXPECT_TRUE(Shown(kDeleteIsMountPoint).contains(QString::fromStdString(vlieger))) << AllShown();
            EXPECT_NE(RowOf(window, QStringLiteral("Vlieger")), -1);
            window.ListView()->OnCancel();
        },
        &ran);
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_TRUE(ran);
    EXPECT_EQ(FolderBytes(originals), photos);
    EXPECT_FALSE(fs::exists(File("Zomer")));
    EXPECT_FALSE(fs::exists(InTrash("Zomer.JOB"))) << "a job holding a mount went to the trash";
    EXPECT_EQ(FolderBytes(vlieger), vliegerFiles);
    EXPECT_FALSE(fs::exists(InTrash("Vlieger.JOB")));
}

// The user's trash is a plain file, so that the program cannot use it:
// nothing moves anywhere, and the user is asked whether to delete the job for
// good, the question naming it.
TEST_F(JobFolderRecoveryUserPathTest, ATrashThatCannotBeUsedMovesNothingAndAsks)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Feest"), store_, 1);
    Quit();
    const std::string trash = qEnvironmentVariable("XDG_DATA_HOME").toStdString() + "/Trash";
    ASSERT_TRUE(testfiles::WriteFile(trash, "not a folder"));
    const auto job = FolderBytes(Folder("Feest"));
    const fs::path besideTheProgram = fs::current_path() / "files";
    const bool filesWasThere = fs::exists(besideTheProgram);

    ASSERT_TRUE(Start());
    bool ran = false;
    WhenJobWindowShows(
        QStringLiteral("Feest"),
        [this, &job](CFLFrmSelectJob& window) {
            questions_.answers = {UserQuestions::kOk, UserQuestions::kCancel};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_EQ(questions_.asked, (std::vector<int>{20070, 38143}));
            ASSERT_EQ(questions_.texts.size(), 2u);
            EXPECT_TRUE(questions_.texts[1].contains(QString::fromStdString(Folder("Feest"))))
                << questions_.texts[1].toStdString();
            EXPECT_EQ(FolderBytes(Folder("Feest")), job);
            EXPECT_NE(RowOf(window, QStringLiteral("Feest")), -1);

            questions_.answers = {UserQuestions::kOk, UserQuestions::kOk};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_EQ(RowOf(window, QStringLiteral("Feest")), -1);
            window.ListView()->OnCancel();
        },
        &ran);
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_TRUE(ran);
    EXPECT_FALSE(fs::exists(Folder("Feest")));
    EXPECT_TRUE(fs::is_regular_file(trash));
    EXPECT_EQ(fs::exists(besideTheProgram), filesWasThere) << "moved beside the program";
    EXPECT_TRUE(messages_.shown.empty()) << AllShown();
}

// A job the list shows from where a killed save moved it aside: its row is
// dated as that folder's job file, and Taak verwijderen puts the job back
// and says so, as an open would, and then puts it in the trash whole.
TEST_F(JobFolderRecoveryUserPathTest, AJobListedFromWhereASaveMovedItAsideIsPutBackBeforeItIsDeleted)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Vlieger"), store_, 2);
    Quit();
    const auto saved = FolderBytes(Folder("Vlieger"));
    StopSaveBetweenTheRenames("Vlieger");
    const std::string aside = JobFolderStaging::MovedAsidePathFor(Folder("Vlieger"));
    const QString date = QLocale().toString(QFileInfo(QString::fromStdString(aside + "/Vlieger.JOF")).lastModified(),
                                            QLocale::LongFormat);

    ASSERT_TRUE(Start());
    bool ran = false;
    WhenJobWindowShows(
        QStringLiteral("Vlieger"),
        [this, &date](CFLFrmSelectJob& window) {
            const QString info = window.ListView()->InfoPane()->toPlainText();
            EXPECT_TRUE(info.contains(date)) << info.toStdString() << " without " << date.toStdString();
            questions_.answers = {UserQuestions::kOk};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_EQ(RowOf(window, QStringLiteral("Vlieger")), -1);
            window.ListView()->OnCancel();
        },
        &ran);
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_TRUE(ran);
    EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
    EXPECT_FALSE(Shown(kJobPutBack).isEmpty()) << AllShown();
    EXPECT_FALSE(fs::exists(Folder("Vlieger")));
    EXPECT_FALSE(fs::exists(aside));
    EXPECT_EQ(FolderBytes(InTrash("Vlieger.JOB")), saved);
}

// The folder a killed save moved the job aside to is a file system of its
// own (a real tmpfs), so that it cannot be renamed back: Taak verwijderen
// removes nothing, the row stays, and the message says why and where the
// job lies.
TEST_F(JobFolderRecoveryUserPathTest, AJobThatCannotBePutBackIsNotDeletedAndTheUserIsToldWhy)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Vlieger"), store_, 1);
    Quit();
    const std::string job = Folder("Vlieger");
    const std::string aside = JobFolderStaging::MovedAsidePathFor(job);
    fs::rename(job, Path("vlieger-files"));
    fs::create_directories(aside);
    ScopedMount mount = ScopedMount::Tmpfs(aside);
    if (!mount.Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    fs::copy(Path("vlieger-files"), aside, fs::copy_options::recursive);
    const auto before = FolderBytes(aside);

    ASSERT_TRUE(Start());
    bool ran = false;
    WhenJobWindowShows(
        QStringLiteral("Vlieger"),
        [this](CFLFrmSelectJob& window) {
            questions_.answers = {UserQuestions::kOk};
            FromContextMenu(window, CFLFrmSelectJob::kCommandDelete);
            EXPECT_NE(RowOf(window, QStringLiteral("Vlieger")), -1);
            window.ListView()->OnCancel();
        },
        &ran);
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_TRUE(ran);
    EXPECT_EQ(FolderBytes(aside), before);
    EXPECT_FALSE(fs::exists(job));
    EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
    EXPECT_TRUE(Shown(kMovedAsideNotPutBack).contains(QString::fromStdString(aside))) << AllShown();
}

}  // namespace
}  // namespace apptest
