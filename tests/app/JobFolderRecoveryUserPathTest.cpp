// What a crash or a mount leaves around a job, in the running editor: a job
// a save's first rename left aside opens whole whichever way the user opens
// it, and says it was put back; a job folder the user put back in its place
// opens as it is, with both folders of the save kept and named; a delete or
// a replacement of a job never empties a file system mounted in it.

#include "AppFixture.h"
#include "TestHome.h"

#include "common/StringTable.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/selection/CFLFrmSelectJob.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "platform/files/Trash.h"
#include "storage/JobFolderStaging.h"
#include "support/FileBytes.h"
#include "support/ScopedMount.h"
#include "support/WhenWindowShows.h"

#include <QAction>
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

class JobFolderRecoveryUserPathTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        home_.emplace(Path("home"));
        store_ = TestHome::Documents() + "/Folimo2/Job";
        fs::create_directories(store_);
    }
    void TearDown() override
    {
        platform::Trash::SetMover({});
        AppFixture::TearDown();
    }

    std::string Folder(const std::string& name) const { return store_ + "/" + name + ".JOB"; }
    std::string File(const std::string& name) const { return Folder(name) + "/" + name + ".JOF"; }

    // The text of string `id` up to its first place for a path.
    static QString Opening(unsigned id) { return LoadString(id).section(QStringLiteral("%1"), 0, 0); }
    // The one message shown that begins as string `id`; empty when there is none.
    QString Shown(unsigned id) const
    {
        for (const QString& message : messages_.shown) {
            if (message.startsWith(Opening(id)))
                return message;
        }
        return {};
    }

    // Every message shown, for a failure to tell.
    std::string AllShown() const
    {
        std::string all;
        for (const QString& message : messages_.shown)
            all += message.toStdString() + "\n";
        return all;
    }

    // The job window over the job store: the user waits for `name` in its
    // list and selects it, then does `act`.
    static void InJobWindow(const QString& name, const std::function<void(CFLFrmSelectJob&)>& act, bool* ran)
    {
        WhenWindowShows<CFLFrmSelectJob>(
            [name, act](CFLFrmSelectJob& window) {
                CFLJobThumbList& list = *window.ListView()->GetListCtrl();
                const auto row = [&list, &name] {
                    for (int i = 0; i < list.Model().rowCount(); ++i) {
                        if (list.Model().GetText(i, 0) == name)
                            return i;
                    }
                    return -1;
                };
                ASSERT_TRUE(QTest::qWaitFor([&] { return row() >= 0 && !list.IsScanning(); }, 20000));
                const QModelIndex index = list.Model().index(row());
                list.scrollTo(index);
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
                ASSERT_EQ(list.currentIndex().row(), index.row());
                act(window);
            },
            ran);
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

    std::string store_;

private:
    std::optional<TestHome> home_;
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
        {"Bestand > Openen",
         [&] {
             ASSERT_TRUE(Start());
             JobMenu()->SetJobFileChooser([&](QWidget*) { return file; });
             ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
         }},
        {"the command line", [&] { ASSERT_TRUE(Start({QString::fromStdString(file)})); }},
        {"the recent-job list",
         [&] {
             ASSERT_TRUE(Start());
             Frame()->AddToRecentFileList(QString::fromStdString(file));
             ASSERT_TRUE(ChooseMenuItem(kCommandFirstRecentJob));
         }},
        {"the job window",
         [&] {
             ASSERT_TRUE(Start());
             bool ran = false;
             InJobWindow(QStringLiteral("Vlieger"),
                         [](CFLFrmSelectJob& window) { window.ListView()->OkButton()->click(); }, &ran);
             ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
             EXPECT_TRUE(ran);
         }},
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

    ASSERT_TRUE(Start());
    JobMenu()->SetJobFileChooser([&](QWidget*) { return File("Vlieger"); });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Vlieger");
    EXPECT_EQ(FolderBytes(job), putBack);
    EXPECT_EQ(FolderBytes(job + ".kept-old"), lastSaved);
    EXPECT_EQ(FolderBytes(job + ".kept-new"), newSave);
    EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(job)));
    EXPECT_FALSE(fs::exists(JobFolderStaging::StagingPathFor(job)));
    const QString kept = Shown(kSaveFoldersKept);
    EXPECT_TRUE(kept.contains(QString::fromStdString(job + ".kept-old"))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QString::fromStdString(job + ".kept-new"))) << kept.toStdString();
    EXPECT_EQ(messages_.shown.size(), 1u);

    // Named once: the next open finds nothing to mend and keeps both.
    Quit();
    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_TRUE(messages_.shown.empty()) << AllShown();
    EXPECT_EQ(FolderBytes(job + ".kept-old"), lastSaved);
    EXPECT_EQ(FolderBytes(job + ".kept-new"), newSave);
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
        {"a link beside both, Bestand > Openen", true, true,
         [&] {
             ASSERT_TRUE(Start());
             JobMenu()->SetJobFileChooser([&](QWidget*) { return File("Vlieger"); });
             ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
         }},
        {"a link beside both, the command line", true, true,
         [&] { ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))})); }},
        {"a copy beside the folder moved aside alone, the job window", false, false,
         [&] {
             ASSERT_TRUE(Start());
             bool ran = false;
             InJobWindow(QStringLiteral("Vlieger"),
                         [](CFLFrmSelectJob& window) { window.ListView()->OkButton()->click(); }, &ran);
             ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
             EXPECT_TRUE(ran);
         }},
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
        EXPECT_EQ(FolderBytes(job + ".kept-old"), lastSaved);
        if (row.stagingLeft) {
            EXPECT_EQ(FolderBytes(job + ".kept-new"), newSave);
        }
        EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(job)));
        EXPECT_FALSE(fs::exists(JobFolderStaging::StagingPathFor(job)));
        const QString kept = Shown(kSaveFoldersKept);
        EXPECT_TRUE(kept.contains(QString::fromStdString(job + ".kept-old"))) << AllShown();
        EXPECT_EQ(kept.contains(QString::fromStdString(job + ".kept-new")), row.stagingLeft) << AllShown();
        EXPECT_EQ(messages_.shown.size(), 1u) << AllShown();
        Quit();
        // The job as it was before, for the next row.
        // A link is removed, never followed.
        fs::remove_all(job);
        fs::rename(job + ".kept-old", job);
        fs::remove_all(job + ".kept-new");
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
    EXPECT_EQ(FolderBytes(job + ".kept-old"), lastSaved);
    EXPECT_FALSE(fs::exists(JobFolderStaging::MovedAsidePathFor(job)));
    EXPECT_TRUE(Shown(kSaveFoldersKept).contains(QString::fromStdString(job + ".kept-old"))) << AllShown();
    Quit();

    messages_.shown.clear();
    ASSERT_TRUE(Start({QString::fromStdString(File("Vlieger"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(OpenJob()->GetPageCount(), 1);
    EXPECT_TRUE(messages_.shown.empty()) << AllShown();
    EXPECT_EQ(FolderBytes(job + ".kept-old"), lastSaved);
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
    ASSERT_TRUE(Start());
    JobMenu()->SetJobFileChooser([&](QWidget*) { return File("Vlieger"); });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_NE(OpenJob(), nullptr);
    const std::string kept = job + ".kept-replaced";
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
    InJobWindow(
        QStringLiteral("Zomer"),
        [this](CFLFrmSelectJob& window) {
            messages_.shown.clear();
            questions_.answers = {UserQuestions::kOk, UserQuestions::kOk};
            // Taak verwijderen from the list's context menu.
            window.SetMenuRunner([](QMenu& menu, const QPoint&) -> QAction* {
                for (QAction* action : menu.actions()) {
                    if (action->data().toInt() == CFLFrmSelectJob::kCommandDelete && action->isEnabled())
                        return action;
                }
                ADD_FAILURE() << "no Taak verwijderen in the context menu";
                return nullptr;
            });
            window.ShowContextMenu(QCursor::pos());
            window.SetMenuRunner({});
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

}  // namespace
}  // namespace apptest
