/*
 * Drives the New job dialog inside a running program and checks what it leaves on disk, which
 * messages and questions it raises and which job is open afterwards. The fixture replaces the page
 * set-up by a scripted answer, and a test presses OK by filling in the fields and calling accept()
 * directly. Two results are kept apart throughout: whether the dialog ended, and whether a job was
 * really created, since a failed creation can end the dialog too. Choosers for templates and
 * photos are replaced by runners that a test installs before it makes the dialog again and removes
 * afterwards. A job manager with switchable failures shows that replacing a job never costs the
 * user the old one in the cases tried.
 */
#include "AppFixture.h"

#include "common/RegistryAccess.h"
#include "dialogs/CFLDlgCreateNewJob.h"
#include "dialogs/CFLDlgFreeMount.h"
#include "dialogs/CFLDlgSelFolder.h"
#include "library/selection/PhotoSelection.h"
#include "library/selection/TemplateChoice.h"
#include "library/selection/TemplateSelection.h"
#include "model/CFLAttrPage.h"
#include "platform/files/SpecialFolders.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/JobFolderStaging.h"
#include "support/SwapFailingStaging.h"
#include "widgets/CFLDlgChangeJobInfo.h"
#include "storage/KeptAlbumNames.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The dialog inside the running program, as the New job command makes it.
class NewJobDialogTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        MakeDialog(app_->GetDocument()->GetJobMgr());
    }
    // Makes a dialog over the given job manager and drops the one before it. Tests call it again
    // after changing the registry, the runners or the manager, so that the new dialog starts from
    // the changed state. The manager is not owned here and must outlive the dialog.
    void MakeDialog(CFLWinJobMgr* jobMgr)
    {
        dialog_ = std::make_unique<CFLDlgCreateNewJob>(Frame(), *Controller(), jobMgr,
                                                       Frame()->GetJobOwner(), Frame());
        // The count goes up before the answer is decided, so a cancelled page set-up is counted
        // too. With answerPageSetup_ false the set-up is left untouched and false is returned, as
        // for Cancel; otherwise the job gets two A4 pages.
        dialog_->SetPageSetupRunner([this](CFLDlgFreeMount& setup) {
            ++pageSetups_;
            return answerPageSetup_ && AnswerPageSetup(setup, "A4", true, 2);
        });
    }
    void TearDown() override
    {
        // The dialog was given the frame, the controller and the job manager, so it goes before
        // the fixture ends the program that holds them.
        dialog_.reset();
        AppFixture::TearDown();
    }

    // Presses OK with the fields as given; true when the dialog ended.
    bool PressOk(const QString& name, const QString& folder)
    {
        // The result of an earlier press would otherwise remain, and a refused second press would
        // look as if the dialog had ended.
        dialog_->setResult(QDialog::Rejected);
        dialog_->SetJobName(name);
        dialog_->SetFolder(folder);
        dialog_->accept();
        return dialog_->result() == QDialog::Accepted;
    }

    // Finds the name field by its content, being the first line edit that shows the current job
    // name. It gives null when no field shows it, so callers assert on it first.
    QLineEdit* NameEdit() const
    {
        for (QLineEdit* edit : dialog_->findChildren<QLineEdit*>())
            if (edit->text() == dialog_->GetJobName())
                return edit;
        return nullptr;
    }

    std::unique_ptr<CFLDlgCreateNewJob> dialog_;
    bool answerPageSetup_ = true;
    // Number of times the page set-up ran over all dialogs of one test.
    int pageSetups_ = 0;
};

TEST_F(NewJobDialogTest, EachRefusedNameOrFolderShowsItsMessageAndKeepsTheDialogOpen)
{
    const QString jobs = QString::fromStdString(Jobs());
    struct Row {
        const char* what;
        QString name;
        QString folder;
        int message;
    };
    // Each row breaks one rule and leaves the other field valid, so the message can only come from
    // that rule. The long folder, for example, adds 200 characters to a jobs folder that is
    // accepted elsewhere.
    const Row rows[] = {
        {"no name", QString(), jobs, 20078},
        {"no folder", QStringLiteral("Taak"), QString(), 20075},
        {"folder too long", QStringLiteral("Taak"), jobs + QStringLiteral("/") + QString(200, u'x'), 20005},
        {"the root", QStringLiteral("Taak"), QStringLiteral("/"), 20057},
        {"a system folder", QStringLiteral("Taak"), QStringLiteral("/usr/share/folimo-test"), 20057},
        {"a relative folder", QStringLiteral("Taak"), QStringLiteral("Jobs/Taken"), 20076},
        {"a separator in the name", QStringLiteral("a:b"), jobs, 20053},
        {"a wildcard in the name", QStringLiteral("a*b"), jobs, 20053},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, so that the count of one below means one message per refusal and
        // not a running total.
        messages_.shown.clear();
        EXPECT_FALSE(PressOk(row.name, row.folder));
        EXPECT_TRUE(messages_.Showed(row.message));
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_FALSE(dialog_->IsCreated());
    }
    // A refusal has to come before any folder is made; neither the system folder nor the jobs
    // folder may have gained anything.
    EXPECT_FALSE(fs::exists("/usr/share/folimo-test"));
    EXPECT_TRUE(fs::is_empty(Jobs()));
}

TEST_F(NewJobDialogTest, AMissingFolderIsMadeWithItsParents)
{
    ASSERT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs() + "/een/twee")));
    EXPECT_TRUE(dialog_->IsCreated());
    // Of this path only the jobs folder existed: een, twee and the job's own folder Taak.JOB were
    // all made on the way.
    EXPECT_TRUE(fs::is_regular_file(Jobs() + "/een/twee/Taak.JOB/Taak.JOF"));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(NewJobDialogTest, AnExistingJobIsReplacedOnlyAfterOk)
{
    // This file marks the old job: while it exists the folder was not replaced.
    const std::string old = JobFolder("Taak") + "/old.txt";
    fs::create_directories(JobFolder("Taak"));
    { std::ofstream(old) << "old"; }

    // With Cancel the question is asked once, the name is selected ready for retyping, and the
    // page set-up has not run. The question therefore comes before the page set-up.
    questions_.answers = {UserQuestions::kCancel};
    EXPECT_FALSE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs())));
    EXPECT_EQ(questions_.asked, std::vector<int>{20051});
    ASSERT_TRUE(NameEdit());
    EXPECT_EQ(NameEdit()->selectedText(), QStringLiteral("Taak"));
    EXPECT_EQ(pageSetups_, 0);
    EXPECT_TRUE(fs::exists(old));
    EXPECT_FALSE(dialog_->IsCreated());

    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs())));
    EXPECT_TRUE(dialog_->IsCreated());
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::is_regular_file(JobFile("Taak")));
    // The old job waits under this name while the new one is made; after a success nothing may
    // remain there.
    EXPECT_FALSE(fs::exists(JobFolderStaging::ReplacedPathFor(JobFolder("Taak"))));
}

TEST_F(NewJobDialogTest, TheNextDialogStartsInTheFolderLastUsed)
{
    const std::string folder = Jobs() + "/later";
    ASSERT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(folder)));
    CFLDlgCreateNewJob next(Frame(), *Controller(), app_->GetDocument()->GetJobMgr(),
                            Frame()->GetJobOwner());
    // Only the folder carries over to the next dialog; the name starts as Untitled again.
    EXPECT_EQ(next.GetFolder().toStdString(), folder);
    EXPECT_EQ(next.GetJobName(), QStringLiteral("Untitled"));
}

TEST_F(NewJobDialogTest, BrowseTakesOnlyAFolderChosenWithOk)
{
    const std::string kept = Jobs() + "/kept";
    fs::create_directories(kept);
    // This folder is never created. Browsing from it and pressing OK gives its existing parent,
    // kept, while Cancel leaves the typed path as it was, even though it does not exist.
    const QString deleted = QString::fromStdString(kept + "/deleted");
    const struct {
        bool ok;
        std::string folder;
    } rows[] = {{true, kept}, {false, deleted.toStdString()}};
    for (const auto& row : rows) {
        // The click further down blocks until the folder dialog is closed, so the answer has to be
        // queued before it. The row may be captured by reference because the loop cannot move on
        // in the meantime.
        dialog_->SetFolder(deleted);
        // The folder dialog runs modally: answer it once it is up.
        QTimer::singleShot(0, [&row] {
            auto* folders = qobject_cast<CFLDlgSelFolder*>(QApplication::activeModalWidget());
            ASSERT_TRUE(folders);
            if (row.ok)
                folders->accept();
            else
                folders->reject();
        });
        QPushButton* browse = nullptr;
        for (QPushButton* button : dialog_->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&Bladeren..."))
                browse = button;
        ASSERT_TRUE(browse);
        browse->click();
        EXPECT_EQ(dialog_->GetFolder().toStdString(), row.folder) << row.ok;
    }
}

// Creation failures injected into the job manager: its save failing after it
// made the job folder, or its space check refusing.
class FailingJobMgr : public CFLWinJobMgr {
public:
    // The staging is what swaps a finished job folder into place. With failSave set, one that
    // fails at the swap is handed out; otherwise the manager's own is used.
    std::unique_ptr<JobFolderStaging> MakeStaging(const std::string& target) override
    {
        if (failSave)
            return std::make_unique<SwapFailingStaging>(target);
        return CFLWinJobMgr::MakeStaging(target);
    }
    // Returns true with zero bytes, meaning the query worked and the disk is full, which differs
    // from a query that failed.
    bool QueryFreeSpace(const std::string& path, std::uint64_t* bytes) override
    {
        if (!noFreeSpace)
            return CFLWinJobMgr::QueryFreeSpace(path, bytes);
        *bytes = 0;
        return true;
    }
    bool failSave = false;
    bool noFreeSpace = false;
};

// Takes a picture of a folder that can be compared as a whole: relative path to content, with "/"
// standing for a directory. Empty directories thus count as well, and a file added, lost or
// changed makes two pictures differ.
std::map<std::string, std::string> FolderBytes(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).generic_string()] =
            entry.is_directory() ? "/" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST_F(NewJobDialogTest, AReplacedJobThatCannotBeMadeAgainKeepsTheOldFolder)
{
    const struct {
        const char* what;
        bool failSave;
        bool noFreeSpace;
        std::vector<int> messages;
    } rows[] = {
        // Nothing told the user before the dialog does.
        {"the save fails after the folder was made", true, false, {61710}},
        // The space check tells the user itself.
        {"no space to save", false, true, {20072}},
    };
    // A real job is made first, and a file of the user's is added to it, so the comparison covers
    // more than what the program itself writes.
    ASSERT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs())));
    { std::ofstream(JobFolder("Taak") + "/eigen.txt") << "van de gebruiker"; }
    const auto before = FolderBytes(JobFolder("Taak"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FailingJobMgr failing;
        failing.failSave = row.failSave;
        failing.noFreeSpace = row.noFreeSpace;
        MakeDialog(&failing);
        messages_.shown.clear();
        questions_.answers = {UserQuestions::kOk};
        // The dialog ends although no job was made; only IsCreated() tells the two outcomes apart.
        EXPECT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs())));
        EXPECT_FALSE(dialog_->IsCreated());
        for (int message : row.messages)
            EXPECT_TRUE(messages_.Showed(message)) << message;
        // The count guards against telling the user twice, once by the space check and again by
        // the dialog.
        EXPECT_EQ(messages_.shown.size(), row.messages.size());
        EXPECT_EQ(FolderBytes(JobFolder("Taak")), before);
        // The old job must be back under its own name, with neither of the temporary names left
        // behind.
        for (const std::string& aside : {JobFolderStaging::MovedAsidePathFor(JobFolder("Taak")),
                                         JobFolderStaging::ReplacedPathFor(JobFolder("Taak"))})
            EXPECT_FALSE(fs::exists(aside)) << aside;
        // The failing manager lives only for this turn of the loop, so the dialog that points to
        // it has to go first.
        dialog_.reset();
    }
}

TEST_F(NewJobDialogTest, AJobThatCannotBeMovedAsideKeepsTheDialogOpen)
{
    // The name the job would wait under is taken by something that is not
    // a job the program left there (a file): it is never overwritten.
    const std::string aside = JobFolderStaging::ReplacedPathFor(JobFolder("Taak"));
    fs::create_directories(JobFolder("Taak"));
    { std::ofstream(JobFolder("Taak") + "/nu.txt") << "nu"; }
    { std::ofstream(aside) << "eerder"; }
    questions_.answers = {UserQuestions::kOk};
    EXPECT_FALSE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs())));
    EXPECT_TRUE(messages_.Showed(61712));
    EXPECT_FALSE(dialog_->IsCreated());
    // The refusal comes before anything is moved: the job still holds exactly its one file, and
    // the file in the way keeps its content.
    EXPECT_EQ(FolderBytes(JobFolder("Taak")), (std::map<std::string, std::string>{{"nu.txt", "nu"}}));
    std::ifstream left(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(left), {}), "eerder");
}

// A job an earlier replacement left aside when it crashed, beside the job
// that stands in its place: replacing that job again works, and the job
// left aside is kept under a plain name beside the new one and named.
TEST_F(NewJobDialogTest, AJobAnEarlierReplacementLeftAsideIsKeptAndNamed)
{
    // Both folders exist at the start: the job in place with nu.txt, and the older one under the
    // waiting name with eerder.txt. The two files show afterwards which folder went where.
    const std::string aside = JobFolderStaging::ReplacedPathFor(JobFolder("Taak"));
    fs::create_directories(JobFolder("Taak"));
    fs::create_directories(aside);
    { std::ofstream(JobFolder("Taak") + "/nu.txt") << "nu"; }
    { std::ofstream(aside + "/eerder.txt") << "eerder"; }
    questions_.answers = {UserQuestions::kOk};
    messages_.shown.clear();
    EXPECT_TRUE(PressOk(QStringLiteral("Taak"), QString::fromStdString(Jobs())));
    EXPECT_TRUE(dialog_->IsCreated());
    EXPECT_TRUE(fs::is_regular_file(JobFolder("Taak") + "/Taak.JOF"));
    EXPECT_FALSE(fs::exists(JobFolder("Taak") + "/nu.txt"));
    // The job now in place is replaced and gone, but the older one moves to the first kept name
    // with its content whole. That also frees the waiting name.
    const std::string kept = KeptAlbumNames::PathFor(JobFolder("Taak"), KeptAlbumNames::Kind::kReplaced, 1);
    EXPECT_EQ(FolderBytes(kept), (std::map<std::string, std::string>{{"eerder.txt", "eerder"}}));
    EXPECT_FALSE(fs::exists(aside));
    // One message is expected, and it has to contain the full path, or the user could not find the
    // kept job.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].contains(QString::fromStdString(kept))) << messages_.shown[0].toStdString();
}

TEST_F(NewJobDialogTest, AJobThatCannotBeMadeIsTold)
{
    FailingJobMgr failing;
    failing.failSave = true;
    MakeDialog(&failing);
    EXPECT_TRUE(PressOk(QStringLiteral("Nieuw"), QString::fromStdString(Jobs())));
    EXPECT_FALSE(dialog_->IsCreated());
    EXPECT_TRUE(messages_.Showed(61710));
    // The manager is a local of this test and is destroyed before TearDown runs, so the dialog
    // cannot be left for TearDown to remove.
    dialog_.reset();
}

TEST_F(NewJobDialogTest, CancelInThePageSetUpKeepsTheDialogAsTyped)
{
    // Makes the page set-up answer as if cancelled. The fields keep what was typed, no job folder
    // appears and no message is shown, since the user chose this.
    answerPageSetup_ = false;
    const QString folder = QString::fromStdString(Jobs() + "/later");
    EXPECT_FALSE(PressOk(QStringLiteral("Taak"), folder));
    EXPECT_EQ(pageSetups_, 1);
    EXPECT_EQ(dialog_->GetJobName(), QStringLiteral("Taak"));
    EXPECT_EQ(dialog_->GetFolder(), folder);
    EXPECT_EQ(dialog_->GetJobType(), CFLDlgCreateNewJob::kJobFreeLayout);
    EXPECT_FALSE(fs::exists(JobFolder("later/Taak")));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(NewJobDialogTest, EachKindShowsItsDescriptionAndOnlyTheNamedKindsTakeANameAndFolder)
{
    WriteMachineDword(RegKeyPath("TEMPLATE DATA"), "Present", 1);
    SetPhotoSelectionRunner([](QWidget*) { return 1; });
    SetPhotoGroupOutputAvailable(true);
    MakeDialog(app_->GetDocument()->GetJobMgr());
    // The descriptions are consecutive strings: type 0 loads 138, type 1 loads 139 and type 2
    // loads 140. Type 2 works under a fixed name, so its name field is disabled.
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        dialog_->SetJobType(type);
        EXPECT_EQ(dialog_->GetJobType(), type);
        EXPECT_EQ(dialog_->GetDescription(), LoadString(static_cast<unsigned>(138 + type)));
        ASSERT_TRUE(NameEdit());
        EXPECT_EQ(NameEdit()->isEnabled(), type != 2);
    }
    // The runner and the output flag are set outside the dialog and would stay in force for later
    // tests.
    SetPhotoSelectionRunner({});
    SetPhotoGroupOutputAvailable(false);
}

TEST_F(NewJobDialogTest, CdWorkIsOfferedOnlyWithTheTemplateDataAPhotoSelectionAndItsOutput)
{
    // The rows without the key come first because the key, once written, is not removed again
    // within the test. A new row without it has to go above the rows that have it.
    const struct {
        bool key;
        bool photoSelection;
        bool output;
    } rows[] = {{false, false, true}, {false, true, true}, {true, false, true}, {true, true, false},
                {true, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.key << row.photoSelection << row.output);
        if (row.key)
            WriteMachineDword(RegKeyPath("TEMPLATE DATA"), "Present", 1);
        SetPhotoSelectionRunner(row.photoSelection ? PhotoSelectionRunner([](QWidget*) { return 1; }) : nullptr);
        SetPhotoGroupOutputAvailable(row.output);
        MakeDialog(app_->GetDocument()->GetJobMgr());
        const bool offered = row.key && row.photoSelection && row.output;
        EXPECT_EQ(dialog_->IsJobTypeOffered(CFLDlgCreateNewJob::kJobCdOrMovie), offered);
        dialog_->SetJobType(CFLDlgCreateNewJob::kJobCdOrMovie);
        // Asking for a kind that is not offered leaves the dialog at type 0 instead of selecting
        // it.
        EXPECT_EQ(dialog_->GetJobType(), offered ? 2 : 0);
    }
    SetPhotoSelectionRunner({});
    SetPhotoGroupOutputAvailable(false);
}

TEST_F(NewJobDialogTest, CdWorkMakesItsOwnJobWithoutAskingAndEndsOnlyWhenThePhotosWereChosen)
{
    WriteMachineDword(RegKeyPath("TEMPLATE DATA"), "Present", 1);
    // The runner captures both by reference, so the test can change the answer between two presses
    // on the same dialog.
    int answer = 0;
    int runs = 0;
    SetPhotoSelectionRunner([&](QWidget*) {
        ++runs;
        return answer;
    });
    SetPhotoGroupOutputAvailable(true);
    MakeDialog(app_->GetDocument()->GetJobMgr());
    // A folder under the fixed job name already stands in the jobs folder. No question may be
    // asked about it, and its file must survive, which shows that it is not replaced.
    fs::create_directories(JobFolder("CDWrtMovExp"));
    { std::ofstream(JobFolder("CDWrtMovExp") + "/oud.txt") << "oud"; }
    dialog_->SetJobType(CFLDlgCreateNewJob::kJobCdOrMovie);

    // The typed name and a folder the check would refuse do not matter.
    EXPECT_FALSE(PressOk(QStringLiteral("a:b"), QString::fromStdString(Jobs())));
    EXPECT_EQ(runs, 1);
    answer = 1;
    EXPECT_TRUE(PressOk(QStringLiteral("a:b"), QString::fromStdString(Jobs())));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(questions_.asked.empty());
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(fs::exists(JobFolder("CDWrtMovExp") + "/oud.txt"));
    const CFLAttrJob* job = OpenJob();
    ASSERT_TRUE(job);
    EXPECT_STREQ(job->GetJobName(), "CDWrtMovExp");
    SetPhotoSelectionRunner({});
    SetPhotoGroupOutputAvailable(false);
}

TEST_F(NewJobDialogTest, WithoutLastFolderTheDialogStartsInTheDocumentsJobFolder)
{
    const std::string documents = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
    ASSERT_FALSE(documents.empty());
    // The dialog made in SetUp came before this folder was sure to exist, so another is made once
    // it does.
    fs::create_directories(documents);
    MakeDialog(app_->GetDocument()->GetJobMgr());
    EXPECT_EQ(dialog_->GetFolder().toStdString(), documents + "/Folimo2/Job");
    EXPECT_EQ(dialog_->GetJobName(), QStringLiteral("Untitled"));
}

TEST_F(NewJobDialogTest, ASetTemplateChosenGivesAJobWithItsPagesAndBackgrounds)
{
    // This first job is only raw material: it gets blue pages, is saved as a set template and then
    // serves as the source for the second job.
    ASSERT_TRUE(PressOk(QStringLiteral("Bron"), QString::fromStdString(Jobs())));
    CFLAttrJob* source = OpenJob();
    ASSERT_TRUE(source);
    ColorRGB blue;
    blue.red = 10;
    blue.green = 20;
    blue.blue = 200;
    BgInfo background;
    background.bgType = kBgColor;
    background.color = blue;
    for (int i = 0; i < source->GetPageCount(); ++i)
        ASSERT_TRUE(source->GetPageAttr(i)->SetBackground(&background));
    const std::string templateFolder = Jobs() + "/Sjablonen/Bruiloft.STF";
    // The template's path is given to the job before saving; the test later reads Bruiloft.TOF
    // from this same folder.
    source->GetTemplateAttr()->SetPath(CFLString(templateFolder.c_str()));
    CFLWinJobMgr* jobMgr = app_->GetDocument()->GetJobMgr();
    jobMgr->SetOwnerWindow(Frame()->GetJobOwner());
    ASSERT_EQ(jobMgr->SaveJob(CFLJobController::GetExistingInstance(), kJobSaveSetTemplate, Frame()->GetJobOwner()), kJobMgrOk);

    int runs = 0;
    // Stands in for the template chooser. It answers 1 only when the choice could be filled from
    // the saved template, so a template that was not taken shows as a dialog that stays open.
    SetTemplateSelectionRunner([&](QWidget*, TemplateChoice* choice) {
        ++runs;
        EXPECT_EQ(choice->mode, 0);
        return FillSetTemplateChoice(templateFolder + "/Bruiloft.TOF", choice) ? 1 : 0;
    });
    MakeDialog(jobMgr);
    dialog_->SetJobType(CFLDlgCreateNewJob::kJobSetTemplate);
    EXPECT_TRUE(PressOk(QStringLiteral("Feest"), QString::fromStdString(Jobs())));
    SetTemplateSelectionRunner({});
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialog_->IsCreated());
    // The job is fetched anew, as the source job is no longer the open one.
    const CFLAttrJob* made = OpenJob();
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->GetJobName(), "Feest");
    // The page count and backgrounds are those of the source job, two pages each with the same
    // colour, so they came through the template.
    ASSERT_EQ(made->GetPageCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(*made->GetPageAttr(i)->GetBackground(), background) << i;
    EXPECT_TRUE(fs::is_regular_file(JobFile("Feest")));
}

TEST_F(NewJobDialogTest, AChooserThatChoosesNothingKeepsTheDialogOpen)
{
    // Zero means that nothing was chosen, so the dialog stays open and no job folder is made.
    SetTemplateSelectionRunner([](QWidget*, TemplateChoice*) { return 0; });
    MakeDialog(app_->GetDocument()->GetJobMgr());
    dialog_->SetJobType(CFLDlgCreateNewJob::kJobSetTemplate);
    EXPECT_FALSE(PressOk(QStringLiteral("Feest"), QString::fromStdString(Jobs())));
    SetTemplateSelectionRunner({});
    EXPECT_FALSE(fs::exists(JobFolder("Feest")));
}

TEST_F(NewJobDialogTest, InfoGivesTheNameCustomerAndCommentTheJobIsMadeWith)
{
    // In new-job mode the name of an existing job is not refused there.
    fs::create_directories(JobFolder("Bestaand"));
    QPushButton* info = nullptr;
    for (QPushButton* button : dialog_->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Info..."))
            info = button;
    ASSERT_TRUE(info);
    dialog_->SetFolder(QString::fromStdString(Jobs()));
    // Queued before the click on Info, which does not return until the information dialog is
    // closed.
    QTimer::singleShot(0, [] {
        auto* infoDialog = qobject_cast<CFLDlgChangeJobInfo*>(QApplication::activeModalWidget());
        ASSERT_TRUE(infoDialog);
        bool nameShown = false;
        // The fields are searched for the current name because the test has no direct access to
        // the name field of this dialog.
        for (QLineEdit* edit : infoDialog->findChildren<QLineEdit*>())
            nameShown = nameShown || edit->text() == QStringLiteral("Untitled");
        EXPECT_TRUE(nameShown);
        infoDialog->SetName(QStringLiteral("Bestaand"));
        infoDialog->SetCustomerName(QStringLiteral("Klant"));
        infoDialog->SetComment(QStringLiteral("Opmerking"));
        infoDialog->accept();
    });
    info->click();
    EXPECT_EQ(dialog_->GetJobName(), QStringLiteral("Bestaand"));
    EXPECT_EQ(dialog_->GetCustomerName(), QStringLiteral("Klant"));

    // The name taken over from the information dialog belongs to an existing folder. It was
    // accepted there, but pressing OK here asks whether to replace the job.
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(PressOk(dialog_->GetJobName(), dialog_->GetFolder()));
    const CFLAttrJob* job = OpenJob();
    ASSERT_TRUE(job);
    EXPECT_STREQ(job->GetCustomerName(), "Klant");
    EXPECT_STREQ(job->GetComment(), "Opmerking");
}

// A template is taken when the file ends in .TOF and its folder in .STF, in either capitals or
// small letters. A folder without that ending, another file type and an empty path are refused.
TEST(SetTemplateChoiceTest, OnlyATemplateFileInItsOwnFolderIsTaken)
{
    const struct {
        const char* file;
        bool taken;
    } rows[] = {
        {"/t/Bruiloft.STF/Bruiloft.TOF", true},
        {"/t/bruiloft.stf/bruiloft.tof", true},
        {"/t/Bruiloft/Bruiloft.TOF", false},
        {"/t/Bruiloft.STF/Bruiloft.JOF", false},
        {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        TemplateChoice choice;
        // An old name is put in beforehand to show both outcomes: a template that is taken clears
        // it, while a refusal leaves it as it was.
        choice.name = "oud";
        EXPECT_EQ(FillSetTemplateChoice(row.file, &choice), row.taken);
        if (row.taken) {
            EXPECT_EQ(choice.folder, fs::path(row.file).parent_path().string());
            EXPECT_EQ(choice.path, row.file);
            EXPECT_EQ(choice.oldVersion, 0);
            EXPECT_TRUE(choice.name.empty());
        } else {
            EXPECT_EQ(choice.name, "oud");
        }
    }
}

}  // namespace
}  // namespace apptest
