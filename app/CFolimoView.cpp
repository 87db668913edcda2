/*
 * Carries out the job commands New, Open and Save, and asks about unsaved changes before a job is
 * left. New, Open and the closing question go through AskSaveChanges, whose Yes saves by the same
 * SaveOpenJob as the Save command. The job itself lives in the document's job manager and in the
 * shared controller; both are looked up on each call. Once a job is in place, the view is rebuilt,
 * the title set, the path recorded and the command states refreshed, in that order. The window
 * services at the end mostly give empty answers.
 */
#include "app/CFolimoView.h"

#include "app/CFolimoApp.h"
#include "app/CFolimoDoc.h"
#include "app/CMainFrame.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "dialogs/CFLDlgCreateNewJob.h"
#include "dialogs/UserQuestions.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "platform/Screen.h"
#include "platform/SpecialFolders.h"
#include "storage/CFLWinJobMgr.h"

#include <QDir>
#include <QFileDialog>

#include <filesystem>
#include <system_error>

namespace {

constexpr int kCommandOpenJob = 32777;
constexpr int kCommandSave = 32778;
constexpr int kCommandNewJob = 32779;

constexpr int kStringCloseQuestion = 20026;
constexpr int kStringNewJobQuestion = 20027;
constexpr int kStringOpenJobQuestion = 20028;
constexpr int kStringSaveFailed = 20060;
constexpr int kStringSelectJob = 20091;
constexpr int kStringAppName = 57344;

// A missing entry in the string table would leave the window title empty, so a fixed name stands
// in.
QString AppName()
{
    const QString name = LoadString(kStringAppName);
    return name.isEmpty() ? QStringLiteral("Orbeck Folimo") : name;
}

// Null when there is no application object or it holds no document, so callers test the result.
CFolimoDoc* Document()
{
    CFolimoApp* app = CFolimoApp::Current();
    return app ? app->GetDocument() : nullptr;
}

// Without a documents folder the start stays empty and Qt picks the folder. A cancelled dialog
// gives an empty string, which OpenJob takes as no choice.
std::string ChooseJobFileWithDialog(QWidget* parent)
{
    QString start;
    const std::string documents = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
    if (!documents.empty())
        start = QString::fromStdString(documents + "/Folimo2/Job");
    const QString title = LoadString(kStringSelectJob);
    return QFileDialog::getOpenFileName(parent, title, start, QStringLiteral("Taken (*.JOF *.jof)")).toStdString();
}

// The first job file in the folder of a path that no longer exists.
bool FindJobFileBeside(const std::string& path, std::string* out)
{
    // OpenJob passes one string as both path and out, so the folder is copied from path before out
    // is written. A bare file name has no parent folder and fails here.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        return false;
    // QDir matches the filter without regard to case, so "trip.jof" is found as well. With "A.JOF"
    // and "B.JOF" in the folder, the first by name, "A.JOF", is taken.
    const QStringList found = QDir(QString::fromStdString(folder.string()))
                                  .entryList({QStringLiteral("*.JOF")}, QDir::Files, QDir::Name);
    if (found.isEmpty())
        return false;
    *out = (folder / found.first().toStdString()).string();
    return true;
}

}  // namespace

CFolimoView::CFolimoView(CMainFrame* frame)
    : QWidget(frame),
      frame_(frame),
      runNewJobDialog_([](CFLDlgCreateNewJob& dialog) { return dialog.exec() == QDialog::Accepted; }),
      chooseJobFile_(ChooseJobFileWithDialog)
{
    frame_->SetEditView(this);
    BindCommands();
}

CFolimoView::~CFolimoView()
{
    // Each id bound in BindCommands must be listed here: the handlers capture this and must not be
    // called once the view is gone.
    for (int id : {kCommandNewJob, kCommandOpenJob, kCommandSave})
        frame_->Commands().Unbind(id);
    // If another view has registered itself in the meantime, its registration stays.
    if (frame_->GetEditView() == this)
        frame_->SetEditView(nullptr);
}

void CFolimoView::BindCommands()
{
    CommandRouter& commands = frame_->Commands();
    commands.Bind(kCommandNewJob, [this] { OnNewJob(); });
    commands.Bind(kCommandOpenJob, [this] { OnOpenJob(); });
    // Save has a second callback that decides whether it is offered; New and Open are bound
    // without one.
    commands.Bind(kCommandSave, [this] { OnSave(); }, [this] { return CanSave(); });
}

int CFolimoView::AskSaveChanges(int stringId, int* answer)
{
    CFolimoDoc* document = Document();
    CFLWinJobMgr* jobMgr = document ? document->GetJobMgr() : nullptr;
    // The result 0 leaves *answer as the caller set it, so callers give it a value first and look
    // at the result before the answer.
    if (!jobMgr)
        return 0;
    if (!jobMgr->HasJob() || !jobMgr->IsModified()) {
        *answer = UserQuestions::kNo;
        return 1;
    }
    // Checked before asking, because without the controller's job a Yes could not be carried out.
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    if (!controller || !controller->GetAttrJob())
        return 0;
    *answer = UserQuestions::AskYesNoCancel(stringId);
    if (*answer == UserQuestions::kCancel)
        return 0;
    // A job that could not be saved stays open and modified; the caller
    // stops, so nothing replaces it.
    if (*answer == UserQuestions::kYes && !SaveOpenJob())
        return 0;
    // Reached after No as well as after a successful Yes, while the controller still holds the job
    // that is about to be left. An unmodified job returned earlier and is not recorded here.
    RecordJobFile();
    return 1;
}

int CFolimoView::QueryCloseJob()
{
    int answer = UserQuestions::kCancel;
    return AskSaveChanges(kStringCloseQuestion, &answer) == 1 && answer != UserQuestions::kCancel ? 1 : 0;
}

// Shared by OnSave and AskSaveChanges. It leaves the path, the focus and the command states alone,
// so its callers see to those.
bool CFolimoView::SaveOpenJob()
{
    CFolimoDoc* document = Document();
    CFLWinJobMgr* jobMgr = document ? document->GetJobMgr() : nullptr;
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    if (!jobMgr || !job)
        return false;
    // A refusing space check has shown its own message.
    if (!jobMgr->CheckJobSaveSpace(job, job->GetJobFolder(), 0, false))
        return false;
    platform::WaitCursor wait;
    JobOwnerWindow* owner = frame_->GetJobOwner();
    jobMgr->SetOwnerWindow(owner);
    if (jobMgr->SaveJob(kJobSaveJob, owner) != kJobMgrOk) {
        UserMessages::ShowWarning(kStringSaveFailed, "The job could not be saved.");
        return false;
    }
    // Runs only after the manager has reported kJobMgrOk, so a failed save does not mark the
    // changes as saved. A false from the reset also counts as not saved and stops the caller.
    return controller->ResetModified();
}

// Does nothing when the document, the job or its file path is missing, so callers need not check
// first.
void CFolimoView::RecordJobFile()
{
    CFolimoDoc* document = Document();
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    const char* jobFile = job ? job->GetJobFilePath() : nullptr;
    if (document && jobFile)
        document->SetPathName(jobFile, true);
}

void CFolimoView::OnNewJob()
{
    int answer = UserQuestions::kNo;
    // The question comes before the dialog, so a job saved with Yes stays saved even when the
    // dialog is then cancelled.
    if (AskSaveChanges(kStringNewJobQuestion, &answer) == 0 || answer == UserQuestions::kCancel)
        return;
    CFolimoDoc* document = Document();
    CFLDlgCreateNewJob dialog(frame_, document ? document->GetJobMgr() : nullptr, frame_->GetJobOwner());
    if (!runNewJobDialog_(dialog))
        return;

    platform::WaitCursor wait;
    newOpenConfirmed_ = true;
    CFLWinJobMgr* jobMgr = GetCurrentJobMgr();
    if (!jobMgr)
        return;
    // The dialog can end with OK and yet have created no job. The manager then closes its job, and
    // the steps for a new one, such as edit mode and the view rebuild, are left out.
    if (!dialog.IsCreated()) {
        jobMgr->CloseJob(true, true);
        UpdateWindowTitle();
        frame_->RefreshCommandStates();
        return;
    }
    if (CFolimoApp* app = CFolimoApp::Current())
        app->SelectPhotosForJob();
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    if (controller)
        controller->SetMode(kModeEdit);
    UpdateWindowTitle();
    frame_->RebuildView();
    if (controller)
        controller->ShowFrameNumbers(false);
    CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    // A new job gives its folder as the path, with false, where RecordJobFile gives the job file
    // with true.
    if (document && job && job->GetJobFolder())
        document->SetPathName(job->GetJobFolder(), false);
    frame_->RefreshCommandStates();
}

void CFolimoView::OnOpenJob() { OpenJob(0, nullptr); }

int CFolimoView::OpenJob(int mode, const char* path)
{
    if (mode != 0 && mode != 1)
        return 0;
    CFolimoDoc* document = Document();
    CFLWinJobMgr* jobMgr = document ? document->GetJobMgr() : nullptr;
    if (!jobMgr)
        return 0;
    int answer = UserQuestions::kNo;
    if (AskSaveChanges(kStringOpenJobQuestion, &answer) == 0 || answer == UserQuestions::kCancel)
        return 0;

    std::string jobFile;
    if (mode == 0) {
        jobFile = chooseJobFile_(frame_);
        // Only mode 0 touches this flag; opening a given path leaves it as it was.
        newOpenConfirmed_ = !jobFile.empty();
        if (jobFile.empty())
            return 0;
    } else if (path) {
        // With mode 1 and a null path jobFile stays empty. It then neither exists nor has a parent
        // folder, so the check below returns 0.
        jobFile = path;
    }

    platform::WaitCursor wait;
    std::error_code ec;
    // The error_code overload keeps a failed file check from throwing. When "Trip/old.JOF" is gone
    // but "Trip/new.JOF" is there, jobFile becomes the latter and that job is opened.
    if (!std::filesystem::exists(jobFile, ec) && !FindJobFileBeside(jobFile, &jobFile))
        return 0;
    CFLJobController* controller = CFLJobController::GetInstance();
    // Both report their own failures.
    if (!jobMgr->CheckWorkSpace(controller->GetAttrJob()) || jobMgr->OpenJob(jobFile.c_str(), false) != kJobMgrOk)
        return 0;

    frame_->RebuildView();
    controller->SetMode(kModeEdit);
    UpdateWindowTitle();
    controller->ShowFrameNumbers(false);
    // Reads the path from the job that is now open, so it must come after a successful OpenJob of
    // the manager.
    RecordJobFile();
    frame_->RefreshCommandStates();
    return 1;
}

void CFolimoView::OnSave()
{
    CFolimoDoc* document = Document();
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    if (!document || !document->GetJobMgr() || !controller || !controller->GetAttrJob())
        return;
    if (!SaveOpenJob())
        return;
    // From here on the save has succeeded; after a failure the focus and the recorded path stay as
    // they are.
    frame_->FocusEditView();
    RecordJobFile();
    frame_->RefreshCommandStates();
}

bool CFolimoView::CanSave() const
{
    CFolimoDoc* document = Document();
    const CFLWinJobMgr* jobMgr = document ? document->GetJobMgr() : nullptr;
    return jobMgr && jobMgr->HasJob() && jobMgr->IsModified();
}

void CFolimoView::UpdateWindowTitle()
{
    const CFLJobController* controller = CFLJobController::GetExistingInstance();
    if (!controller)
        return;
    const CFLAttrJob* job = controller->GetAttrJob();
    const char* name = job ? job->GetJobName() : nullptr;
    // The arg call with two strings fills both places in one pass, so a job name that itself
    // contains "%2" is shown as written.
    frame_->setWindowTitle(name ? QStringLiteral("%1 - %2").arg(QString::fromUtf8(name), AppName()) : AppName());
}

// Needs neither a view nor a controller, unlike UpdateWindowTitle, which leaves the title alone
// when there is no controller.
void ResetMainWindowTitle()
{
    CFolimoApp* app = CFolimoApp::Current();
    if (CMainFrame* frame = app ? app->GetMainFrame() : nullptr)
        frame->setWindowTitle(AppName());
}

void CFolimoView::SetEditMode(int mode)
{
    if (CFLJobController* controller = CFLJobController::GetExistingInstance())
        controller->SetMode(mode);
}

void CFolimoView::SetUpViewProxy() {}

bool CFolimoView::ResetZoom() { return true; }

void CFolimoView::RefreshPhotoPaletteMarks() {}

// Callers must expect null: MoveTextEditor, for one, returns kCmdMissing when it needs a Dc to
// convert and gets none.
gfx::Dc* CFolimoView::GetWindowDc() { return nullptr; }

void CFolimoView::ReleaseWindowDc(gfx::Dc*) {}

void CFolimoView::OnPrepareDC(gfx::Dc*) {}

QRegion CFolimoView::GetUpdateRegion() const { return {}; }

// Only schedules a repaint, whatever the argument, while UpdateWindowNow paints before it returns.
void CFolimoView::InvalidateWindow(bool) { update(); }

void CFolimoView::UpdateWindowNow() { repaint(); }

int CFolimoView::GetLogPixelsX() const { return logicalDpiX(); }

bool CFolimoView::IsEscapeKeyDown() const { return false; }

// Writes no file and reports kCmdMissing, so a caller does not take the page for saved.
int CFolimoView::SavePageImage(int, int, const std::string&, int, int, bool, int, const FlSize*,
                               platform::ProgressSink*, bool)
{
    return kCmdMissing;
}
