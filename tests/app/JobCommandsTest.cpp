/*
 * Runs the job, template and help commands as a user would and checks the open job, the folders on
 * disk, the window title and the messages. Each dialog is answered by a runner and each question
 * by the list in questions_, both set before the command is chosen because the command uses them
 * while it runs. What the dialogs proposed is kept in fields of the fixture, and messages_
 * collects what the user was told. Failing saves are made by swapping in a disk sync that refuses
 * staging folders. Tests that start the program again call Quit first.
 */
#include "ViewFixture.h"

#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/jobs/JobPhotoStep.h"
#include "app/palettes/PhotoPalettePage.h"
#include "app/view/TextEditorHost.h"
#include "common/UserQuestions.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "dialogs/CFLDlgSaveAsTemplate.h"
#include "library/selection/PhotoSelection.h"
#include "library/selection/TemplateChoice.h"
#include "library/selection/TemplateSelection.h"
#include "model/items/ItemKind.h"
#include "platform/files/DesktopOpen.h"
#include "platform/files/DiskSync.h"
#include "support/FileBytes.h"
#include "widgets/CFLCtrlEditorText.h"

#include <QStandardPaths>
#include <QTest>

#include <filesystem>
#include <map>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using testfiles::FolderBytes;

constexpr int kCommandSaveAs = 32776;
constexpr int kCommandOpenTemplate = 32781;
constexpr int kCommandSaveAsTemplate = 32782;
constexpr int kCommandHelpTopics = 32852;
constexpr int kCommandHelpReadme = 32853;
constexpr int kCommandHelpManual = 32854;

const QString kAppName = QStringLiteral("Orbeck Folimo");

// Every save that reaches the point of putting its folder in place fails:
// its staging folder, synced last before the swap, cannot be synced.
struct FailingDiskSync : platform::DiskSync {
    bool SyncFolder(const std::string& folder) override
    {
        // Only a path that ends in the staging suffix fails; other folders are synced as usual, so
        // a save gets as far as its last step before it goes wrong. The match is on the very end
        // of the text, so a path with a slash after the suffix would pass through.
        return !folder.ends_with(".folimo-staging") && DiskSync::SyncFolder(folder);
    }
};

class JobCommandsTest : public ViewFixture {
protected:
    // A failed ASSERT leaves the test body at once and skips the resets written there. These hooks
    // outlive the fixture, so they are cleared here, before the base class takes the program down.
    void TearDown() override
    {
        platform::DiskSync::Install(nullptr);
        platform::DesktopOpen::SetOpener({});
        SetTemplateSelectionRunner({});
        ViewFixture::TearDown();
    }

    // The program with the job "Album" of `pages` A4 pages, made through the
    // new-job dialog.
    void StartWithPages(int pages, const QString& name = QStringLiteral("Album"))
    {
        // This starts the program as well, so a test that already has it running must call Quit
        // before calling this again.
        ASSERT_TRUE(Start());
        SetViewSize(kViewSize);
        AnswerNewJob(name, true, pages);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        ASSERT_EQ(OpenJob()->GetPageCount(), pages);
    }

    // The user types `name` in `folder` of the next Save as (or Save as
    // template) dialog and presses Save; the dialog is kept for a look.
    void AnswerSaveAs(const std::string& folder, const QString& name, int templateKind = 0)
    {
        // The runner is called later, when the command opens its dialog, so folder, name and kind
        // are captured by value. The proposed folder and kind are read before anything is changed,
        // otherwise the tests would see their own answers. A templateKind of 0 leaves the proposed
        // kind as it is.
        JobMenu()->SetSaveAsDialogRunner([this, folder, name, templateKind](CFLDlgSaveAsJob& dialog) {
            shownFolder_ = dialog.directory().absolutePath().toStdString();
            if (auto* asTemplate = dynamic_cast<CFLDlgSaveAsTemplate*>(&dialog)) {
                proposedKind_ = asTemplate->GetConvertMode();
                if (templateKind)
                    asTemplate->SetConvertMode(templateKind);
            }
            dialog.SetFolderProbe([](const QString&) { return true; });
            // The folder is made first so that the dialog can be pointed at it. A test may
            // therefore find this folder on disk even when the save itself failed.
            QDir().mkpath(QString::fromStdString(folder));
            dialog.setDirectory(QString::fromStdString(folder));
            dialog.selectFile(name);
            dialog.accept();
            // The result is read back from the dialog instead of returning true, because accept()
            // can be turned down by the dialog's own checks.
            return dialog.result() == QDialog::Accepted;
        });
    }
    void CancelSaveAs()
    {
        // Even a cancelled dialog records its proposals, which lets a test look at them without
        // saving anything.
        JobMenu()->SetSaveAsDialogRunner([this](CFLDlgSaveAsJob& dialog) {
            if (auto* asTemplate = dynamic_cast<CFLDlgSaveAsTemplate*>(&dialog))
                proposedKind_ = asTemplate->GetConvertMode();
            shownFolder_ = dialog.directory().absolutePath().toStdString();
            return false;
        });
    }

    // The set template's ".STF" folder the next template selection chooses.
    void ChooseTemplate(const std::string& folder)
    {
        SetTemplateSelectionRunner([this, folder](QWidget*, TemplateChoice* choice) {
            askedTemplateKind_ = choice->mode;
            // The template file carries the name of its folder: for "Templates/Reizen.STF" the
            // stem is "Reizen" and the file asked for is "Templates/Reizen.STF/Reizen.TOF". When
            // the choice cannot be filled the runner answers 0.
            const std::string name = fs::path(folder).stem().string();
            return FillSetTemplateChoice(folder + "/" + name + ".TOF", choice) ? 1 : 0;
        });
    }

    // A rectangle dragged out with the mouse in the rectangle mode.
    void DrawRectangle()
    {
        View()->SetEditMode(kModeRectangle);
        QTest::mousePress(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(3000, 25000));
        // The move names no changed button but does name the left one as held, which is what makes
        // it a drag and not a plain hover.
        QMouseEvent move(QEvent::MouseMove, PagePoint(9000, 20000), ClientArea()->mapToGlobal(PagePoint(9000, 20000)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ClientArea(), &move);
        QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(9000, 20000));
        View()->SetEditMode(kModeEdit);
    }

    // Opens the in-place editor on a new text frame at the page point and
    // types into it.
    void TypeText(const QString& text, int x = 12000, int y = 8000)
    {
        // The editor is still open when this returns. The text becomes an item of the page only
        // when the edit ends, through a change of mode or through a command.
        View()->SetEditMode(kModeText);
        QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(x, y));
        ASSERT_EQ(View()->IsTextEditorVisible(), 1);
        QTest::keyClicks(View()->GetTextEditorHost().Editor(), text);
    }

    // The items of the current page by kind.
    static std::map<int, int> ItemKinds()
    {
        // The map is a fresh copy, so reading a missing kind with [] gives 0 and changes nothing
        // on the page. Comparing the whole map also shows that no item of another kind is there.
        // Without a controller or a current page it is empty.
        std::map<int, int> kinds;
        ItemArray* items = nullptr;
        if (Controller() && Controller()->GetCurrentItemArray(&items) && items) {
            for (CFLAbstractTracker* tracker : *items)
                ++kinds[tracker->GetItemKind()];
        }
        return kinds;
    }

    QWidget* ClientArea() const { return View()->viewport(); }

    // Where the last Save as dialog stood before the test moved it.
    std::string shownFolder_;
    int proposedKind_ = 0;
    // Starts at -1 because 0 and 1 are both real values: a new job asks with 0 and Open template
    // with 1.
    int askedTemplateKind_ = -1;
};

TEST_F(JobCommandsTest, UserPathFromNewJobThroughSaveAsOpenAndTemplates)
{
    StartWithPages(2);
    // Ctrl+Z further down is a shortcut, and Qt hands shortcuts only to the active window, so the
    // test waits until the frame is active.
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    DrawRectangle();
    EXPECT_EQ(ItemKinds()[kItemRectangle], 1);
    TypeText(QStringLiteral("hallo"));
    // Back in the edit mode the text is made, as one step.
    View()->SetEditMode(kModeEdit);
    EXPECT_EQ(ItemKinds()[kItemText], 1);
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ItemKinds()[kItemText], 0);
    EXPECT_EQ(ItemKinds()[kItemRectangle], 1);

    // Taken just before Save as, to show afterwards that the new copy was written without touching
    // one byte of the old folder.
    const auto albumBefore = FolderBytes(JobFolder("Album"));
    AnswerSaveAs(Path("Other"), QStringLiteral("Reis"));
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAs));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Reis - ") + kAppName);
    EXPECT_EQ(JobMenu()->GetLastSaveAsAnswer(), 1);
    EXPECT_EQ(FolderBytes(JobFolder("Album")), albumBefore);
    const std::string reisFile = Path("Other/Reis.JOB/Reis.JOF");
    EXPECT_TRUE(fs::is_regular_file(reisFile));
    EXPECT_EQ(Frame()->GetRecentFiles().value(0).toStdString(), reisFile);

    // The program is closed and started again so that what is checked next was read from Reis.JOF
    // and is not left over in memory. The text undone earlier must not come back, so the rectangle
    // is the only item.
    questions_.answers = {UserQuestions::kNo};
    Quit();
    ASSERT_TRUE(Start());
    SetViewSize(kViewSize);
    JobMenu()->SetJobFileChooser([&](QWidget*) { return reisFile; });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
    EXPECT_EQ(ItemKinds(), (std::map<int, int>{{kItemRectangle, 1}}));

    // Saved as a set template, then laid over a job of one page: the pages
    // are the template's, the job keeps its folder, name and photos.
    const std::string templates = Path("Templates");
    AnswerSaveAs(templates, QStringLiteral("Reizen"), CFLDlgSaveAsTemplate::kSetTemplate);
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAsTemplate));
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_TRUE(fs::is_regular_file(templates + "/Reizen.STF/Reizen.TOF"));

    // A new job from it through the chooser the new-job dialog shares.
    ChooseTemplate(templates + "/Reizen.STF");
    JobMenu()->SetNewJobDialogRunner([this](CFLDlgCreateNewJob& dialog) {
        dialog.SetJobType(CFLDlgCreateNewJob::kJobSetTemplate);
        dialog.SetJobName(QStringLiteral("Uitje"));
        dialog.SetFolder(QString::fromStdString(Jobs()));
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    EXPECT_EQ(askedTemplateKind_, 0);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Uitje");
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
    EXPECT_EQ(ItemKinds(), (std::map<int, int>{{kItemRectangle, 1}}));

    // Klein has one page and no items, so the two pages and the rectangle found after Open
    // template can only come from the template.
    AnswerNewJob(QStringLiteral("Klein"), true, 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_EQ(OpenJob()->GetPageCount(), 1);
    // The photo is put straight into the job's folder, with a content that can be compared after
    // the pages have been replaced.
    ASSERT_TRUE(testfiles::WriteFile(JobFolder("Klein") + "/ImageContents/foto.jpg", "foto"));
    questions_.answers = {UserQuestions::kOk};
    ChooseTemplate(templates + "/Reizen.STF");
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    EXPECT_EQ(questions_.asked.back(), 20029);
    EXPECT_EQ(askedTemplateKind_, 1);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Klein");
    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Klein"));
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
    EXPECT_EQ(ItemKinds(), (std::map<int, int>{{kItemRectangle, 1}}));
    EXPECT_EQ(testfiles::ReadFile(JobFolder("Klein") + "/ImageContents/foto.jpg"), "foto");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Klein - ") + kAppName);
    EXPECT_TRUE(messages_.shown.empty());
}

// Klein is made with one page and the template with two, so the page count at the end tells
// whether the old job or the template is open.
TEST_F(JobCommandsTest, AFailedOpenTemplateLeavesTheFolderAsItWasAndOpensTheOldJobAgain)
{
    StartWithPages(2);
    AnswerSaveAs(Path("Templates"), QStringLiteral("Twee"), CFLDlgSaveAsTemplate::kSetTemplate);
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAsTemplate));
    AnswerNewJob(QStringLiteral("Klein"), true, 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    const auto before = FolderBytes(JobFolder("Klein"));

    // The failing sync goes in only now, because the template and the job above need saves that
    // work. It is taken out again right after the command, before the results are read.
    FailingDiskSync failing;
    platform::DiskSync::Install(&failing);
    questions_.answers = {UserQuestions::kOk};
    ChooseTemplate(Path("Templates/Twee.STF"));
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    platform::DiskSync::Install(nullptr);

    EXPECT_EQ(FolderBytes(JobFolder("Klein")), before);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Klein");
    EXPECT_EQ(OpenJob()->GetPageCount(), 1);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Klein - ") + kAppName);
    EXPECT_TRUE(messages_.Showed(20060));
}

TEST_F(JobCommandsTest, ATemplateThatCannotBeReadLeavesTheJobWithItsChanges)
{
    StartWithPages(1);
    DrawRectangle();
    ASSERT_TRUE(Controller()->IsModified());
    // OK takes the command past its question, so it reaches the template, a folder this test does
    // not make. The rectangle is unsaved at that point and would be lost if the job were closed
    // before the template had been read.
    questions_.answers = {UserQuestions::kOk};
    ChooseTemplate(Path("Templates/Weg.STF"));
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_TRUE(Controller()->IsModified());
    EXPECT_EQ(ItemKinds()[kItemRectangle], 1);
    EXPECT_TRUE(messages_.Showed(20060));
}

// A job file whose ending another system wrote in lower case is still the
// job file beside a path that no longer exists.
TEST_F(JobCommandsTest, AJobFileEndingInLowerCaseIsFoundBesideAMissingOne)
{
    StartWithPages(2, QStringLiteral("Reis"));
    Quit();
    // Renamed while the program is closed. The chooser then names a file that does not exist in
    // the same folder, so the job opens only if the search beside it accepts the ending ".jof" as
    // well as ".JOF".
    fs::rename(JobFile("Reis"), JobFolder("Reis") + "/Reis.jof");
    ASSERT_TRUE(Start());
    JobMenu()->SetJobFileChooser([this](QWidget*) { return JobFolder("Reis") + "/Verdwenen.JOF"; });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(JobCommandsTest, AnOpenThatFailsSaysWhyOnceAndTheWindowShowsWhatIsOpen)
{
    fs::create_directories(Path("Jobs/Kapot.JOB"));
    ASSERT_TRUE(testfiles::WriteFile(Path("Jobs/Kapot.JOB/Kapot.JOF"), "<niet"));
    const struct {
        const char* what;
        const char* path;
        int reason;
    } rows[] = {{"missing, no job file beside", "Gone/Weg.JOB/Weg.JOF", 20010},
                {"a damaged job file", "Jobs/Kapot.JOB/Kapot.JOF", 38002}};
    int jobs = 0;
    // Each way of failing is tried without and with a job, which makes four rounds, each with a
    // program of its own. The counter also rises in the rounds without a job, so the jobs made are
    // Album3 and Album4 and no folder is used twice.
    for (const bool withJob : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (withJob ? " over a job" : " without job"));
            const QString name = QStringLiteral("Album%1").arg(++jobs);
            if (withJob)
                StartWithPages(1, name);
            else
                ASSERT_TRUE(Start());
            // Cleared after the start, so that the check below sees only what the open itself
            // reports: one message with the chosen path and its reason.
            messages_.shown.clear();
            JobMenu()->SetJobFileChooser([&](QWidget*) { return Path(row.path); });
            ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
            EXPECT_TRUE(messages_.ShowedOnlyAbout(Path(row.path), row.reason));
            if (withJob) {
                ASSERT_NE(OpenJob(), nullptr);
                EXPECT_EQ(Frame()->windowTitle(), name + QStringLiteral(" - ") + kAppName);
            } else {
                EXPECT_EQ(OpenJob(), nullptr);
                EXPECT_EQ(Frame()->windowTitle(), kAppName);
                EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandSaveAs));
                Settle();
                // With no job the centre of the view must show plain grey and no page. Settle
                // comes first so that the repaint has been done before the pixel is read.
                EXPECT_EQ(Surface().pixelColor(ClientCentre()), QColor(141, 141, 141));
            }
            questions_.answers = {UserQuestions::kNo};
            Quit();
        }
    }
}

// The save fails at its staging folder, so the new folder must not appear, and the job must not
// have moved to the new name in memory either. The later Save checks this last point.
TEST_F(JobCommandsTest, ASaveAsWhoseSaveFailsLeavesTheJobOnItsOldFolder)
{
    StartWithPages(1);
    const auto before = FolderBytes(JobFolder("Album"));
    FailingDiskSync failing;
    platform::DiskSync::Install(&failing);
    AnswerSaveAs(Path("Other"), QStringLiteral("Reis"));
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAs));
    platform::DiskSync::Install(nullptr);

    EXPECT_TRUE(messages_.Showed(20060));
    EXPECT_FALSE(fs::exists(Path("Other/Reis.JOB")));
    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Album"));
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Album - ") + kAppName);
    // The next Save goes to the old folder.
    ASSERT_TRUE(Controller()->SetModified(true));
    // Save is enabled only when there are changes, which is why the job is marked as modified
    // first.
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_FALSE(fs::exists(Path("Other/Reis.JOB")));
    // Only the number of entries is compared, because a Save may rewrite what is in the files. An
    // equal number shows that nothing was left behind beside them.
    EXPECT_EQ(FolderBytes(JobFolder("Album")).size(), before.size());
}

TEST_F(JobCommandsTest, SaveAsIntoAnotherJobsFolderIsRefusedAndWritesNothing)
{
    StartWithPages(1);
    AnswerNewJob(QStringLiteral("Ander"), true, 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    const auto other = FolderBytes(JobFolder("Album"));
    // This covers the whole jobs folder, so a change to either job or a stray new folder would
    // show.
    const auto entries = FolderBytes(Jobs());
    AnswerSaveAs(JobFolder("Album"), QStringLiteral("Binnen"));
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAs));
    // 2 is the answer for a refused folder; the Save as that succeeded in the first test gave 1.
    EXPECT_EQ(JobMenu()->GetLastSaveAsAnswer(), 2);
    EXPECT_FALSE(messages_.shown.empty());
    EXPECT_EQ(FolderBytes(Jobs()), entries);
    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Ander"));
}

TEST_F(JobCommandsTest, SaveAsIntoItsOwnFolderOnlyChangesCustomerNameAndComment)
{
    StartWithPages(1);
    // The dialog answers the job's own folder (spelled otherwise) as if it
    // had let it through.
    JobMenu()->SetSaveAsDialogRunner([this](CFLDlgSaveAsJob& dialog) {
        // The extra "/./" and the closing slash make the text differ from the job's folder while
        // it is the same place on disk, so comparing the two as plain text would take it for
        // another folder. The dialog is not accepted but answered for, which passes by its own
        // checks.
        dialog.SetPathName(Jobs() + "/./Album.JOB/");
        dialog.SetJobName(QStringLiteral("Album"));
        dialog.SetCustomerName(QStringLiteral("Jansen"));
        dialog.SetComment(QStringLiteral("voor oma"));
        return true;
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAs));
    EXPECT_EQ(OpenJob()->GetJobFolder(), JobFolder("Album"));
    EXPECT_STREQ(OpenJob()->GetCustomerName(), "Jansen");
    EXPECT_STREQ(OpenJob()->GetComment(), "voor oma");
    // The jobs folder is listed by name to show that no second job and no staging folder stayed
    // behind.
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(Jobs()))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"Album.JOB"});
    // The file is read back from disk, since the checks on the open job would also pass if the new
    // name had been changed only in memory.
    const std::string jobFile = testfiles::ReadFile(JobFile("Album"));
    EXPECT_NE(jobFile.find("Jansen"), std::string::npos);
}

TEST_F(JobCommandsTest, SaveAsTemplateProposesTheKindAndFolderByPageCount)
{
    const std::string home = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    fs::create_directories(home);
    const std::string documents = home + "/Folimo2/Template/";
    const struct {
        int pages;
        int kind;
        const char* folder;
    } rows[] = {{1, CFLDlgSaveAsTemplate::kPageTemplate, "Page Template"},
                {2, CFLDlgSaveAsTemplate::kSetTemplate, "Set Template"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pages);
        StartWithPages(row.pages, QStringLiteral("Album%1").arg(row.pages));
        // The proposed folder is removed first, so finding it afterwards shows that the command
        // made it, although the dialog was cancelled.
        fs::remove_all(documents + row.folder);
        CancelSaveAs();
        ASSERT_TRUE(ChooseMenuItem(kCommandSaveAsTemplate));
        EXPECT_EQ(proposedKind_, row.kind);
        EXPECT_EQ(shownFolder_, documents + row.folder);
        EXPECT_TRUE(fs::is_directory(documents + row.folder));
        questions_.answers = {UserQuestions::kNo};
        Quit();
    }
}

TEST_F(JobCommandsTest, AFailedTemplateSaveSaysSoAndLeavesNothingInTheChosenFolder)
{
    StartWithPages(2);
    ASSERT_TRUE(Controller()->SetModified(true));
    FailingDiskSync failing;
    platform::DiskSync::Install(&failing);
    AnswerSaveAs(Path("Templates"), QStringLiteral("Mislukt"), CFLDlgSaveAsTemplate::kSetTemplate);
    ASSERT_TRUE(ChooseMenuItem(kCommandSaveAsTemplate));
    platform::DiskSync::Install(nullptr);
    // The Templates folder itself exists because the dialog's answer made it. It must be empty, so
    // the staging folder has to be gone as well as the finished template.
    EXPECT_TRUE(messages_.Showed(20060));
    EXPECT_TRUE(FolderBytes(Path("Templates")).empty());
    EXPECT_FALSE(fs::exists(Path("Templates/Mislukt.STF")));
    // Saving a template never counts as saving the job.
    EXPECT_TRUE(Controller()->IsModified());
}

TEST_F(JobCommandsTest, EveryCommandEndsARunningEditFirst)
{
    const struct {
        const char* what;
        int command;
    } rows[] = {{"new job", kCommandNewJob},           {"open job", kCommandOpenJob},
                {"open template", kCommandOpenTemplate}, {"save", kCommandSave},
                {"save as", kCommandSaveAs},           {"save as template", kCommandSaveAsTemplate}};
    StartWithPages(1);
    int y = 3000;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Every dialog and question is cancelled: only the edit's end shows.
        JobMenu()->SetNewJobDialogRunner([](CFLDlgCreateNewJob&) { return false; });
        JobMenu()->SetJobFileChooser([](QWidget*) { return std::string(); });
        CancelSaveAs();
        questions_.answers = {UserQuestions::kCancel};
        // Texts from earlier rounds stay on the page, so each round compares with its own starting
        // count.
        const int textsBefore = ItemKinds()[kItemText];
        // y grows by 2500 before each use, giving 5500, 8000 and so on up to 18000, so each click
        // opens a new text frame at a place of its own.
        TypeText(QStringLiteral("tekst"), 12000, y += 2500);
        ASSERT_TRUE(Frame()->Commands().Run(row.command));
        EXPECT_EQ(View()->IsTextEditorVisible(), 0);
        // The text must be there although the command's dialog was cancelled: the edit is ended
        // before the dialog is shown and not as part of what follows it.
        EXPECT_EQ(ItemKinds()[kItemText], textsBefore + 1);
        View()->SetEditMode(kModeEdit);
    }
}

TEST_F(JobCommandsTest, UpdateRulesOfTheJobCommands)
{
    const struct {
        int command;
        bool withoutJob;
        bool withJob;
        bool withChanges;
    } rows[] = {{kCommandNewJob, true, true, true},         {kCommandOpenJob, true, true, true},
                {kCommandOpenTemplate, false, true, true},  {kCommandSave, false, false, true},
                {kCommandSaveAs, false, true, true},        {kCommandSaveAsTemplate, false, true, true}};
    ASSERT_TRUE(Start());
    // The three passes go through the states in order: no job, a job just made, the same job with
    // changes. Save is the only command for which the last two differ. The program is restarted
    // after the first pass because StartWithPages starts it itself.
    for (const auto& row : rows)
        EXPECT_EQ(Frame()->Commands().IsEnabled(row.command), row.withoutJob) << row.command;
    questions_.answers = {UserQuestions::kNo};
    Quit();
    StartWithPages(1);
    for (const auto& row : rows)
        EXPECT_EQ(Frame()->Commands().IsEnabled(row.command), row.withJob) << row.command;
    ASSERT_TRUE(Controller()->SetModified(true));
    for (const auto& row : rows)
        EXPECT_EQ(Frame()->Commands().IsEnabled(row.command), row.withChanges) << row.command;
}

TEST_F(JobCommandsTest, HelpItemsOpenTheirFileAndAreGreyedWithoutIt)
{
    const QByteArray saved = qgetenv("FOLIMO_INSTALL_DIR");
    const std::string install = Path("install");
    ASSERT_TRUE(testfiles::WriteFile(install + "/Help/Index.htm", "<html/>"));
    ASSERT_TRUE(testfiles::WriteFile(install + "/Readme.txt", "lees mij"));
    // Set before Start, so that the program runs with the test's own folder. The manual is left
    // out of that folder on purpose and is the row that must be greyed.
    qputenv("FOLIMO_INSTALL_DIR", QByteArray::fromStdString(install));
    std::vector<std::string> opened;
    platform::DesktopOpen::SetOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    ASSERT_TRUE(Start());
    const struct {
        int command;
        const char* file;
    } rows[] = {{kCommandHelpTopics, "/Help/Index.htm"}, {kCommandHelpReadme, "/Readme.txt"},
                {kCommandHelpManual, "/FOLIMO2.PDF"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        opened.clear();
        // What is expected follows from the disk: the topics and the readme are present, so one
        // file is opened, while the manual's item cannot be chosen and opens nothing.
        const bool present = fs::exists(install + row.file);
        EXPECT_EQ(ChooseMenuItem(row.command), present);
        EXPECT_EQ(opened, present ? std::vector<std::string>{install + row.file} : std::vector<std::string>{});
    }
    // Removing the file while the program runs shows that its presence is not looked up just once
    // at the start.
    fs::remove(install + "/Readme.txt");
    EXPECT_FALSE(ChooseMenuItem(kCommandHelpReadme));
    // A null value means the variable was not set at all, which differs from being set to nothing,
    // so it is removed and not set to an empty text.
    if (saved.isNull())
        qunsetenv("FOLIMO_INSTALL_DIR");
    else
        qputenv("FOLIMO_INSTALL_DIR", saved);
}

// Without a program for the file the desktop opens nothing: the user is
// told which file could not be shown.
TEST_F(JobCommandsTest, AHelpFileWithoutAProgramIsReportedByName)
{
    const std::string install = Path("install");
    ASSERT_TRUE(testfiles::WriteFile(install + "/Help/Index.htm", "<html/>"));
    ASSERT_TRUE(testfiles::WriteFile(install + "/Readme.txt", "lees mij"));
    const QByteArray saved = qgetenv("FOLIMO_INSTALL_DIR");
    qputenv("FOLIMO_INSTALL_DIR", QByteArray::fromStdString(install));
    // The files exist, so the items are enabled and can be chosen; only the opening fails. That
    // separates this case from the greyed items in the test before.
    platform::DesktopOpen::SetOpener([](const std::string&) { return false; });
    ASSERT_TRUE(Start());
    for (const auto& [command, file] : {std::pair{kCommandHelpTopics, "/Help/Index.htm"},
                                        std::pair{kCommandHelpReadme, "/Readme.txt"}}) {
        messages_.shown.clear();
        ASSERT_TRUE(ChooseMenuItem(command));
        ASSERT_EQ(messages_.shown.size(), 1u) << file;
        EXPECT_TRUE(messages_.shown.front().contains(QString::fromStdString(install + file))) << file;
        EXPECT_TRUE(messages_.shown.front().startsWith(QStringLiteral("Het bestand"))) << file;
    }
    platform::DesktopOpen::SetOpener({});
    if (saved.isNull())
        qunsetenv("FOLIMO_INSTALL_DIR");
    else
        qputenv("FOLIMO_INSTALL_DIR", saved);
}

TEST_F(JobCommandsTest, TheShippedHelpFilesAreFound)
{
    // The install folder is not redirected here, so the files looked for are the ones the program
    // is set up with. Those include the topics and the readme but not the manual.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame()->Commands().IsEnabled(kCommandHelpTopics));
    EXPECT_TRUE(Frame()->Commands().IsEnabled(kCommandHelpReadme));
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandHelpManual));
}

TEST_F(JobCommandsTest, OpenJobEdgeCases)
{
    StartWithPages(1);
    // A cancelled selection clears the flag and leaves the job open.
    JobMenu()->SetJobFileChooser([](QWidget*) { return std::string(); });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    EXPECT_FALSE(JobMenu()->IsNewOpenConfirmed());
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_TRUE(questions_.asked.empty()) << "no question without changes";

    // No saves nothing but records the job file.
    ASSERT_TRUE(Controller()->SetModified(true));
    questions_.answers = {UserQuestions::kNo};
    // The path lies in the open job's own folder, so the search beside it ends at Album.JOF and
    // the same job is opened again.
    const std::string missing = JobFolder("Album") + "/Weg.JOF";
    JobMenu()->SetJobFileChooser([&](QWidget*) { return missing; });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    EXPECT_EQ(questions_.asked, std::vector<int>{20028});
    EXPECT_EQ(Frame()->GetRecentFiles().value(0).toStdString(), JobFile("Album"));
    // The missing file's folder gave its own job file.
    EXPECT_TRUE(JobMenu()->IsNewOpenConfirmed());
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Album");
    // The job was read anew from disk after the No, so the changed mark set above is gone.
    EXPECT_FALSE(Controller()->IsModified());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(JobCommandsTest, ThePhotoStepAsksOnlyWhileAPhotoSelectionIsRegistered)
{
    int asked = 0;
    JobPhotoStep::SetQuestionRunner([&](CFLDlgEmptyImageGroup&) {
        ++asked;
        return false;
    });
    StartWithPages(1);
    EXPECT_EQ(asked, 0);
    int selections = 0;
    // The counter doubles as the answer: the first call returns 1, which counts as photos chosen.
    // Here the question is still answered with no, so this runner is not called until the second
    // command.
    SetPhotoSelectionRunner([&](QWidget*) { return ++selections; });
    AnswerNewJob(QStringLiteral("Tweede"), true, 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(selections, 0);
    PhotoPalettePage* photos = Frame()->WorkPalette()->GetPhotoPage();
    EXPECT_EQ(photos->GetViewType(), PhotoPalettePage::kExplorerView) << "no photos chosen: the explorer takes over";
    JobPhotoStep::SetQuestionRunner([&](CFLDlgEmptyImageGroup&) { return true; });
    JobMenu()->SetJobFileChooser([&](QWidget*) { return JobFile("Album"); });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(photos->GetViewType(), PhotoPalettePage::kGroupView) << "the chosen photos are shown";
    // TearDown does not clear these two runners, and they refer to local variables of this test,
    // so they have to be taken out before it ends.
    SetPhotoSelectionRunner({});
    JobPhotoStep::SetQuestionRunner({});
}

}  // namespace
}  // namespace apptest
