/*
 * Takes jobs through whole runs of the program: made, saved, closed and opened again, by way of
 * the command line, the recent list and the file chooser. Answers for dialogs and questions are
 * laid ready before the command that needs them, and the results are read from the window, the job
 * controller and the disk. Quit ends a run, so what a later Start finds must have been stored.
 * Other tests cover paths that cannot be opened, saves that fail, and the order in which closing
 * takes a job down.
 */
#include "AppFixture.h"
#include "app/rulers/CFLRulerWnd.h"

#include "common/RegistryAccess.h"
#include "common/WindowPlacement.h"
#include "dialogs/CFLDlgCreateNewJob.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/records/JobPaperInfo.h"
#include "storage/JobImageDatabase.h"
#include "support/FileBytes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <memory>

namespace apptest {
namespace {

namespace fs = std::filesystem;

const QString kAppName = QStringLiteral("Orbeck Folimo");

class JobRoundTripTest : public AppFixture {
protected:
    // A landscape A4 job of three pages.
    void AnswerNewJob(const QString& name) { AppFixture::AnswerNewJob(name, false, 3); }

    // Expects the landscape A4 job that AnswerNewJob describes: 29700 wide and 21000 high, in
    // hundredths of a millimetre. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    void ExpectOpenJob(const char* name)
    {
        const CFLAttrJob* job = OpenJob();
        ASSERT_NE(job, nullptr);
        EXPECT_STREQ(job->GetJobName(), name);
        ASSERT_NE(job->GetPaperInfo(), nullptr);
        EXPECT_EQ(job->GetPaperInfo()->sizeName, "A4");
        EXPECT_EQ(job->GetPaperInfo()->width, 29700);
        EXPECT_EQ(job->GetPaperInfo()->height, 21000);
        EXPECT_EQ(job->GetPaperInfo()->orientation, kPaperLandscape);
        EXPECT_EQ(job->GetPageCount(), 3);
        EXPECT_EQ(Frame()->windowTitle(), QString::fromUtf8(name) + QStringLiteral(" - ") + kAppName);
    }

    // Sets the flag without changing anything in the job, which is enough to make Save available
    // and to bring up the question on closing.
    static void MarkModified() { ASSERT_TRUE(CFLJobController::GetExistingInstance()->SetModified(true)); }
};

TEST_F(JobRoundTripTest, ANewJobIsMadeSavedClosedAndOpenedAgain)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());
    ASSERT_NE(Frame()->GetRulerWnd(), nullptr);
    EXPECT_EQ(Frame()->centralWidget(), Frame()->GetRulerWnd());
    EXPECT_EQ(View()->parentWidget(), Frame()->GetRulerWnd());
    EXPECT_EQ(Frame()->windowTitle(), kAppName);

    // Only prepares the answers; the dialog itself runs inside the menu command that follows.
    AnswerNewJob(QStringLiteral("Zomer"));
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    EXPECT_TRUE(JobMenu()->IsNewOpenConfirmed());
    EXPECT_TRUE(fs::is_regular_file(JobFile("Zomer")));
    // Pages are numbered from 000, so three pages end at 002; the first and the last are looked
    // for.
    EXPECT_TRUE(fs::is_regular_file(JobFolder("Zomer") + "/PageContents/000.JPF/pageInfo.JLX"));
    EXPECT_TRUE(fs::is_regular_file(JobFolder("Zomer") + "/PageContents/002.JPF/pageInfo.JLX"));
    ExpectOpenJob("Zomer");
    EXPECT_TRUE(questions_.asked.empty());
    // The new job is edited in the edit mode: only it selects.
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    EXPECT_EQ(controller->GetModeId(), kModeEdit);
    EXPECT_TRUE(controller->SelectAll());

    // Save is offered only for changes, and takes them away.
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandSave));
    MarkModified();
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandSave));
    // Making a job does not put it in the recent list; saving it does.
    EXPECT_EQ(Frame()->GetRecentFiles().value(0).toStdString(), JobFile("Zomer"));

    // Cancel keeps the program running, but the placement is stored first.
    MarkModified();
    questions_.answers = {UserQuestions::kCancel};
    // close() answers false when the window refuses the close event, as it does after Cancel.
    EXPECT_FALSE(Frame()->close());
    EXPECT_EQ(questions_.asked, std::vector<int>{20026});
    EXPECT_TRUE(Frame()->isVisible());
    std::uint32_t state = 0;
    // Only the presence of the value is checked, since its number depends on how the window stood.
    EXPECT_TRUE(ReadRegDword(platform::RegHive::User, RegKeyPath("MainWnd"), "WndState", &state));
    ASSERT_NE(OpenJob(), nullptr);

    questions_.answers = {UserQuestions::kNo};
    EXPECT_TRUE(Frame()->close());
    Quit();
    // The document released the image database with the window.
    EXPECT_EQ(JobImageDatabase::Get(), nullptr);

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
    ExpectOpenJob("Zomer");
    Quit();

    // Without an argument the program starts with no job, so the entry opened next comes from the
    // list stored by an earlier run.
    ASSERT_TRUE(Start());
    EXPECT_EQ(OpenJob(), nullptr);
    ASSERT_TRUE(ChooseMenuItem(kCommandFirstRecentJob));
    ExpectOpenJob("Zomer");
    Quit();

    ASSERT_TRUE(Start());
    EXPECT_EQ(OpenJob(), nullptr);
    JobMenu()->SetJobFileChooser([this](QWidget*) { return JobFile("Zomer"); });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    ExpectOpenJob("Zomer");
    EXPECT_TRUE(messages_.shown.empty());
    // Takes the job's name out of the title even though the job is still open.
    Frame()->ResetTitle();
    EXPECT_EQ(Frame()->windowTitle(), kAppName);
}

TEST_F(JobRoundTripTest, APathThatCannotBeOpenedOnTheCommandLineSaysWhyAndLeavesTheEmptyWindow)
{
    // Leeg.JOB gets a job file of zero bytes and Kaal.JOB gets none; Weg.JOB is not made at all.
    fs::create_directories(Path("Jobs/Leeg.JOB"));
    { std::ofstream(Path("Jobs/Leeg.JOB/Leeg.JOF")); }
    fs::create_directories(Path("Jobs/Kaal.JOB"));
    // The reason depends on what is found on the way to the file. A missing job file gives 20010
    // when its folder is missing too, but 38004 when the folder exists. A folder given instead of
    // a file gives 61700 if it holds a job file and 38004 if it does not.
    const struct {
        const char* what;
        const char* path;
        int reason;
    } rows[] = {{"missing", "Jobs/Weg.JOB/Weg.JOF", 20010},
                {"a job folder", "Jobs/Leeg.JOB", 61700},
                {"a job folder without a job file", "Jobs/Kaal.JOB", 38004},
                {"a missing job file in a folder without one", "Jobs/Kaal.JOB/Kaal.JOF", 38004},
                {"an empty job file", "Jobs/Leeg.JOB/Leeg.JOF", 38002}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        messages_.shown.clear();
        // Start succeeds although the job is refused. Each row has a run of its own, ended by
        // Quit, so no window or job carries over.
        ASSERT_TRUE(Start({QString::fromStdString(Path(row.path))}));
        EXPECT_TRUE(messages_.ShowedOnlyAbout(Path(row.path), row.reason));
        EXPECT_EQ(OpenJob(), nullptr);
        ASSERT_NE(Frame(), nullptr);
        EXPECT_TRUE(Frame()->isVisible());
        EXPECT_EQ(Frame()->windowTitle(), kAppName);
        Quit();
    }
}

TEST_F(JobRoundTripTest, ASaveKeepsThePhotoRecordsOfAJobMadeElsewhere)
{
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Zomer"));
    ASSERT_TRUE(Frame()->Commands().Run(kCommandNewJob));
    Quit();
    // Another copy of the program gave the job a photo in a group of its own.
    const auto readRecords = [this](CFLFolderTreeDB* database) {
        // The folder must be set before Load, which reads the records from it.
        ASSERT_TRUE(database->SetImageContentsFolder(JobFolder("Zomer")));
        ASSERT_TRUE(database->Load());
    };
    int group = 0;
    {
        // This database is gone before the program starts again, so the records can reach it only
        // through the saved files.
        CFLFolderTreeDB elsewhere;
        readRecords(&elsewhere);
        group = elsewhere.AddGroup("Strand");
        auto record = std::make_unique<ImageInfoRecord>(false);
        record->id = "1";
        // No such photo is written to the disk; the test is about the record alone.
        record->originalPath = "Originals\\strand.jpg";
        // Membership is entered on both sides: the record lists its group here, and the group
        // store gets the record below.
        record->groupIds = {group};
        // Add takes over the record, so the pointer it returns is the one to use from here on.
        ImageInfoRecord* added = elsewhere.GetImageListStore().Add(std::move(record));
        ASSERT_NE(added, nullptr);
        ASSERT_TRUE(elsewhere.GetGroupStore().AddImage(group, added));
        ASSERT_TRUE(elsewhere.Save());
    }

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Zomer"))}));
    ExpectOpenJob("Zomer");
    // Without a change Save is not available, and the job would not be written by the program at
    // all.
    MarkModified();
    ASSERT_TRUE(Frame()->Commands().Run(kCommandSave));
    EXPECT_FALSE(CFLJobController::GetExistingInstance()->IsModified());
    Quit();

    // A fresh database shows what is on the disk, not what the program held in memory. The photo
    // must still have its id, its path and its group.
    CFLFolderTreeDB saved;
    readRecords(&saved);
    ImageInfoRecord photo;
    ASSERT_TRUE(saved.GetImageInfoCopyById("1", &photo));
    EXPECT_EQ(photo.originalPath, "Originals\\strand.jpg");
    EXPECT_EQ(saved.GetImageCount(group), 1);
}

TEST_F(JobRoundTripTest, AJobThatCannotBeSavedStaysOpenAndModifiedAndKeepsTheProgramRunning)
{
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Herfst"));
    ASSERT_TRUE(Frame()->Commands().Run(kCommandNewJob));
    ASSERT_NE(OpenJob(), nullptr);
    // The job's folder is taken away and a file stands where its parent was.
    fs::rename(Jobs(), Path("Jobs-away"));
    { std::ofstream(Jobs()) << "in the way"; }

    MarkModified();
    // Run answers true although the save fails. The failure shows in the message and in Save
    // staying available.
    ASSERT_TRUE(Frame()->Commands().Run(kCommandSave));
    EXPECT_FALSE(messages_.shown.empty());
    EXPECT_TRUE(Frame()->Commands().IsEnabled(kCommandSave));

    // Yes in the close question: the save fails again, so the close is off.
    messages_.shown.clear();
    questions_.answers = {UserQuestions::kYes};
    EXPECT_FALSE(Frame()->close());
    EXPECT_FALSE(messages_.shown.empty());
    EXPECT_TRUE(Frame()->isVisible());
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_TRUE(CFLJobController::GetExistingInstance()->IsModified());
    // Neither of the two failed saves put the job in the list.
    EXPECT_TRUE(Frame()->GetRecentFiles().isEmpty());

    // Once the folder is back, Yes saves and lets the program close.
    fs::remove(Jobs());
    fs::rename(Path("Jobs-away"), Jobs());
    questions_.answers = {UserQuestions::kYes};
    EXPECT_TRUE(Frame()->close());
    // The controller can still be asked here, since Quit has not been called.
    EXPECT_FALSE(CFLJobController::GetExistingInstance()->IsModified());
    EXPECT_EQ(Frame()->GetRecentFiles().value(0).toStdString(), JobFile("Herfst"));
}

// A command in the job's history that notes, as the job's end discards it,
// what the user sees at that moment.
class TeardownProbe : public CFLAbstractCommand {
public:
    // Lives in the test and not in the probe, because the probe ends with the job's history and
    // the test reads the notes afterwards. `discarded` tells a discard that saw no cursor or
    // window from one that did not happen.
    struct Seen {
        bool discarded = false;
        bool busyCursor = false;
        bool windowShown = false;
    };
    // Owns neither pointer; both must stay valid until OnDiscard has run.
    TeardownProbe(Seen* seen, const QWidget* window) : seen_(seen), window_(window) {}
    int Execute() override { return kCmdOk; }
    int Undo() override { return kCmdOk; }
    int Redo() override { return kCmdOk; }
    int OnDiscard() override
    {
        // Null when no override cursor is set, hence the check before its shape is read.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        *seen_ = {true, cursor && cursor->shape() == Qt::WaitCursor, window_->isVisible()};
        return kCmdOk;
    }

private:
    Seen* seen_;
    const QWidget* window_;
};

// A long job takes a while to tear down: that happens while the window still
// shows, under the busy cursor, not after the window has gone.
TEST_F(JobRoundTripTest, ClosingTearsTheJobDownUnderTheBusyCursorWhileTheWindowShows)
{
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Winter"));
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    ASSERT_TRUE(controller->HasJob());
    TeardownProbe::Seen seen;
    std::unique_ptr<CFLAbstractCommand> probe = std::make_unique<TeardownProbe>(&seen, Frame());
    ASSERT_EQ(controller->AddCommand(probe), kCmdOk);

    // The close box: the window system hands the window a close event.
    questions_.answers = {UserQuestions::kNo};
    // A widget has a window handle only once its native window exists.
    ASSERT_NE(Frame()->windowHandle(), nullptr);
    QCloseEvent closeBox;
    // sendEvent delivers at once, so the whole close has run when it returns and `seen` is filled
    // in.
    QCoreApplication::sendEvent(Frame()->windowHandle(), &closeBox);
    ASSERT_TRUE(closeBox.isAccepted());
    EXPECT_TRUE(seen.discarded);
    EXPECT_TRUE(seen.busyCursor);
    EXPECT_TRUE(seen.windowShown);
    // Checked before Quit: the job went with the close event, not with the end of the program.
    EXPECT_FALSE(controller->HasJob());
    EXPECT_FALSE(Frame()->isVisible());
    // Null means that each busy cursor set during the close was also taken away again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Quit();
}

TEST_F(JobRoundTripTest, CancelInTheSaveQuestionKeepsTheJobAndLeavesTheRecentListAlone)
{
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Winter"));
    ASSERT_TRUE(Frame()->Commands().Run(kCommandNewJob));
    MarkModified();
    bool dialogRan = false;
    // Replaces the runner that made Winter. The assignment also yields the answer true, so the
    // dialog would count as confirmed if it ran.
    JobMenu()->SetNewJobDialogRunner([&](CFLDlgCreateNewJob&) { return dialogRan = true; });

    questions_.answers = {UserQuestions::kCancel};
    ASSERT_TRUE(Frame()->Commands().Run(kCommandNewJob));
    // A new job asks 20027 and opening one asks 20028. The list is not cleared, so the later check
    // finds both in order.
    EXPECT_EQ(questions_.asked, std::vector<int>{20027});
    EXPECT_FALSE(dialogRan);
    EXPECT_TRUE(Frame()->GetRecentFiles().isEmpty());
    ExpectOpenJob("Winter");

    // No throws the changes away but remembers the job.
    questions_.answers = {UserQuestions::kNo};
    // An empty path stands for a chooser the user cancelled: nothing is opened and the command is
    // not confirmed. The question has been answered by then, so Winter is already in the recent
    // list.
    JobMenu()->SetJobFileChooser([](QWidget*) { return std::string(); });
    ASSERT_TRUE(Frame()->Commands().Run(kCommandOpenJob));
    EXPECT_EQ(questions_.asked, (std::vector<int>{20027, 20028}));
    EXPECT_FALSE(JobMenu()->IsNewOpenConfirmed());
    EXPECT_EQ(Frame()->GetRecentFiles().value(0).toStdString(), JobFile("Winter"));
}

}  // namespace
}  // namespace apptest
