#include "app/jobs/JobCommands.h"

#include "app/AppStringIds.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/MainWindowTitle.h"
#include "app/jobs/JobCommandIds.h"
#include "app/jobs/JobOpenRefusal.h"
#include "app/jobs/JobPhotoStep.h"
#include "app/session/JobSession.h"
#include "app/shell/CFolimoDoc.h"
#include "app/view/CFolimoView.h"
#include "app/view/TypedText.h"
#include "common/CFLString.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "dialogs/CFLDlgCreateNewJob.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "dialogs/CFLDlgSaveAsTemplate.h"
#include "dialogs/DialogStringIds.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/GroupRecord.h"
#include "library/selection/JobSelection.h"
#include "library/selection/TemplateChoice.h"
#include "library/selection/TemplateSelection.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "platform/files/SpecialFolders.h"
#include "platform/system/Screen.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/JobFolderAccess.h"
#include "storage/JobOpener.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace {

constexpr int kJobCommands[] = {kCommandSaveAs, kCommandOpenJob,      kCommandSave,
                                kCommandNewJob, kCommandOpenTemplate, kCommandSaveAsTemplate};

// Open mode of a job whose pages a set template replaces in its own folder.
constexpr int kOpenModeReplaceByTemplate = 2;

// A failed save says which step failed where the user can act on it: the
// new photos that could not be entered in the photo list are not a folder
// the user chose, and a mount that stood in the way has been named already.
void ShowSaveFailure(int saved)
{
    if (saved == kJobMgrCommitFailed)
        UserMessages::ShowWarning(kStringPhotosNotCommitted, "The job's new photos could not be committed.");
    else if (saved != kJobMgrMountInFolder)
        UserMessages::ShowWarning(kStringCannotUseFolder, "The job could not be saved.");
}

// The first job file in the folder of a path that no longer exists.
bool FindJobFileBeside(const std::string& path, std::string* out)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        return false;
    // Files keep the case they were saved with: ".jof" is a job file too.
    // Name filters match in any case unless told otherwise.
    const QStringList found = QDir(QString::fromStdString(folder.string()))
                                  .entryList({QStringLiteral("*.JOF")}, QDir::Files, QDir::Name);
    if (found.isEmpty())
        return false;
    *out = (folder / found.first().toStdString()).string();
    return true;
}

// The file system keeps case: two paths name the same folder only when they
// are equal once absolute and clean.
bool SameFolder(const std::string& a, const std::string& b)
{
    const auto clean = [](const std::string& path) {
        return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    };
    return clean(a) == clean(b);
}

// Documents/Folimo2/Template/Set Template (or Page Template), made when
// missing; empty without a documents folder.
std::string TemplateFolderFor(int pageCount)
{
    const std::string documents = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
    if (documents.empty() || !QFileInfo(QString::fromStdString(documents)).isDir())
        return {};
    const std::string folder =
        documents + "/Folimo2/Template/" + (pageCount < 2 ? "Page Template" : "Set Template") + "/";
    QDir().mkpath(QString::fromStdString(folder));
    return folder;
}

// No photo and no group of the user's own: the explorer tree and the trash
// are always there.
bool HasNoPhotos(CFLFolderTreeDB& imageDb)
{
    if (imageDb.GetImageCount(0) != 0)
        return false;
    std::map<int, GroupRecord*> groups;
    imageDb.GetGroups(&groups);
    return std::all_of(groups.begin(), groups.end(), [](const auto& group) {
        return group.first == GroupRecord::kTreeId || group.first == GroupRecord::kTrashId;
    });
}

}  // namespace

JobCommands::JobCommands(CMainFrame& frame, CFolimoView& view, CFolimoDoc& document, JobSession& session)
    : frame_(frame),
      view_(view),
      document_(document),
      session_(session),
      controller_(session.Controller()),
      runNewJobDialog_([](CFLDlgCreateNewJob& dialog) { return dialog.exec() == QDialog::Accepted; }),
      chooseJobFile_([this](QWidget* parent) {
          // The window's choice; empty when the user chose none.
          std::string jobFile;
          return RunJobSelection(parent, &jobFile, &controller_) == 1 ? jobFile : std::string();
      }),
      runSaveAsDialog_([](CFLDlgSaveAsJob& dialog) { return dialog.exec() == QDialog::Accepted; })
{
    CommandRouter& commands = frame_.Commands();
    const auto hasJob = [this] { return controller_.HasJob(); };
    commands.Bind(kCommandNewJob, [this] { OnNewJob(); });
    commands.Bind(kCommandOpenJob, [this] { OnOpenJob(); });
    commands.Bind(kCommandOpenTemplate, [this] { OnOpenTemplate(); }, hasJob);
    commands.Bind(kCommandSave, [this] { OnSave(); }, [this] { return CanSave(); });
    commands.Bind(kCommandSaveAs, [this] { OnSaveAs(); }, hasJob);
    commands.Bind(kCommandSaveAsTemplate, [this] { OnSaveAsTemplate(); }, hasJob);
    frame_.SetCloseQuery([this](CFolimoView&) { return QueryCloseJob(); });
    document_.SetJobCommands(this);
}

JobCommands::~JobCommands()
{
    document_.SetJobCommands(nullptr);
    frame_.SetCloseQuery({});
    for (int id : kJobCommands)
        frame_.Commands().Unbind(id);
}

void JobCommands::EndTextEditing() { TypedText::Commit(&controller_); }

void JobCommands::ShowControllerJob()
{
    // The mapping first: the page list draws its pages through it.
    view_.SetUpViewProxy();
    view_.RefreshStatusTexts(true);
    if (controller_.HasJob()) {
        controller_.SetMode(kModeEdit);
        controller_.ShowFrameNumbers(false);
        UpdateWindowTitle();
        view_.RefreshRulers();
        frame_.ShowJob();
    } else {
        view_.InvalidateWindow(true);
        view_.RefreshRulers();
        frame_.ShowNoJob();
        frame_.RefreshCommandStates();
    }
}

int JobCommands::AskSaveChanges(int stringId, int* answer)
{
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    if (!jobMgr)
        return 0;
    if (!jobMgr->HasJob(&controller_) || !jobMgr->IsModified(&controller_)) {
        *answer = UserQuestions::kNo;
        return 1;
    }
    if (!controller_.GetAttrJob())
        return 0;
    *answer = UserQuestions::AskYesNoCancel(stringId);
    if (*answer == UserQuestions::kCancel)
        return 0;
    // A job that could not be saved stays open and modified; the caller
    // stops, so nothing replaces it.
    if (*answer == UserQuestions::kYes && !SaveOpenJob())
        return 0;
    RecordJobFile();
    return 1;
}

int JobCommands::QueryCloseJob()
{
    EndTextEditing();
    int answer = UserQuestions::kCancel;
    return AskSaveChanges(kStringCloseQuestion, &answer) == 1 && answer != UserQuestions::kCancel ? 1 : 0;
}

bool JobCommands::SaveOpenJob(bool offerSaveAs)
{
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    CFLAttrJob* job = controller_.GetAttrJob();
    if (!jobMgr || !job)
        return false;
    // A folder this user cannot save in place is never staged: the job may
    // only go elsewhere.
    if (job->GetJobFolder() && !JobFolderAccess::CanSaveInPlace(job->GetJobFolder())) {
        UpdateWindowTitle();
        if (offerSaveAs && UserQuestions::AskOkCancel(kStringReadOnlySaveAs))
            return SaveUnderNewName();
        if (!offerSaveAs)
            UserMessages::ShowWarning(kStringCannotUseFolder, "The job could not be saved.");
        return false;
    }
    // A refusing space check has shown its own message.
    if (!jobMgr->CheckJobSaveSpace(job, job->GetJobFolder(), 0, false))
        return false;
    platform::WaitCursor wait;
    JobOwnerWindow* owner = frame_.GetJobOwner();
    jobMgr->SetOwnerWindow(owner);
    if (const int saved = jobMgr->SaveJob(&controller_, kJobSaveJob, owner); saved != kJobMgrOk) {
        ShowSaveFailure(saved);
        return false;
    }
    // The folder may have become writable since the title was made.
    UpdateWindowTitle();
    return controller_.ResetModified();
}

void JobCommands::RecordJobFile()
{
    CFLAttrJob* job = controller_.GetAttrJob();
    if (const char* jobFile = job ? job->GetJobFilePath() : nullptr)
        document_.SetPathName(jobFile, true);
}

void JobCommands::OnNewJob()
{
    EndTextEditing();
    int answer = UserQuestions::kNo;
    if (AskSaveChanges(kStringNewJobQuestion, &answer) == 0 || answer == UserQuestions::kCancel)
        return;
    CFLDlgCreateNewJob dialog(&frame_, controller_, session_.GetJobMgr(), frame_.GetJobOwner(), &frame_);
    if (!runNewJobDialog_(dialog))
        return;

    platform::WaitCursor wait;
    newOpenConfirmed_ = true;
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    // CD and movie work goes on from the photo palette, with no job open.
    if (dialog.GetJobType() == CFLDlgCreateNewJob::kJobCdOrMovie || !dialog.IsCreated()) {
        jobMgr->CloseJob(&controller_, true, true);
        ShowControllerJob();
        return;
    }
    SelectPhotosForJob();
    ShowControllerJob();
    CFLAttrJob* job = controller_.GetAttrJob();
    if (job && job->GetJobFolder())
        document_.SetPathName(job->GetJobFolder(), false);
}

void JobCommands::SelectPhotosForJob()
{
    CFLAttrJob* job = controller_.GetAttrJob();
    CFLFolderTreeDB* imageDb = session_.GetImageDB();
    if (!job || !imageDb)
        return;
    if (imageDb->GetImageContentsFolder().empty() && job->GetJobFolder() && job->GetWorkFolder()) {
        imageDb->SetImageContentsFolder(job->GetJobFolder());
        imageDb->SetWorkImageContentsFolder(job->GetWorkFolder());
    }
    JobPhotoStep::Run(&frame_);
}

void JobCommands::OnOpenJob() { OpenJob(0, nullptr); }

int JobCommands::OpenJob(int mode, const char* path)
{
    if (mode != 0 && mode != 1)
        return 0;
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    if (!jobMgr)
        return 0;
    EndTextEditing();
    int answer = UserQuestions::kNo;
    if (AskSaveChanges(kStringOpenJobQuestion, &answer) == 0 || answer == UserQuestions::kCancel)
        return 0;

    std::string jobFile;
    if (mode == 0) {
        jobFile = chooseJobFile_(&frame_);
        newOpenConfirmed_ = !jobFile.empty();
        if (jobFile.empty())
            return 0;
    } else if (path) {
        jobFile = path;
    }

    platform::WaitCursor wait;
    // A job an interrupted save left aside is put back before anyone asks
    // whether it is there.
    JobOpener::RecoverJobFolder(jobFile);
    std::error_code ec;
    if (!std::filesystem::exists(jobFile, ec) && !FindJobFileBeside(jobFile, &jobFile)) {
        JobOpenRefusal::Show(jobFile, JobOpenRefusal::ReasonForMissingJobFile(jobFile));
        return 0;
    }
    // A job that is there but may not be read is refused as such, before
    // the open job is closed.
    if (const int reason = JobOpenRefusal::ReasonForRights(jobFile)) {
        JobOpenRefusal::Show(jobFile, reason);
        return 0;
    }
    // The space check reports its own refusal.
    if (!jobMgr->CheckWorkSpace(controller_.GetAttrJob()))
        return 0;
    if (const int opened = jobMgr->OpenJob(&controller_, jobFile.c_str(), false); opened != kJobMgrOk) {
        JobOpenRefusal::Show(jobFile, JobOpenRefusal::ReasonForOpenResult(opened));
        // A refusal after the old job was closed leaves none: the window
        // must not go on showing it.
        ShowControllerJob();
        return 0;
    }

    // A list that cannot be read is no empty one: photos cannot be added to
    // it, and the open has said so.
    CFLFolderTreeDB* imageDb = session_.GetImageDB();
    if (imageDb && !imageDb->IsUnreadable() && HasNoPhotos(*imageDb))
        JobPhotoStep::Run(&frame_);
    ShowControllerJob();
    RecordJobFile();
    return 1;
}

void JobCommands::OnOpenTemplate()
{
    EndTextEditing();
    if (!UserQuestions::AskOkCancel(kStringOpenTemplateQuestion))
        return;
    TemplateChoice choice;
    choice.mode = 1;
    if (RunTemplateSelection(&frame_, &choice, &controller_) != 1 || choice.folder.empty())
        return;

    platform::WaitCursor wait;
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    CFLAttrJob* open = controller_.GetAttrJob();
    std::string parent;
    if (!jobMgr || !open || !open->GetParentFolder(&parent) || !open->GetJobFilePath())
        return;
    const std::string oldJobFile = open->GetJobFilePath();
    auto job = std::make_unique<CFLAttrJob>(parent.c_str(), open->GetJobName(), kOpenModeReplaceByTemplate);
    if (open->GetWorkFolder())
        job->SetWorkFolder(open->GetWorkFolder());
    CFLAttrJobTemplate templateAttributes;
    templateAttributes.SetPath(CFLString(choice.folder.c_str()));
    job->SetTemplateAttr(templateAttributes);

    // The job store swaps the new pages and job file in as one step: a
    // failure leaves the job folder as it was, to be opened again.
    jobMgr->SetOwnerWindow(frame_.GetJobOwner());
    if (!jobMgr->CreateJobFromTemplate(&controller_, std::move(job))) {
        ReopenJob(oldJobFile);
        return;
    }
    if (CFLFolderTreeDB* imageDb = session_.GetImageDB())
        imageDb->ResetUseCounts();
    ShowControllerJob();
    view_.RefreshPhotoPaletteMarks();
    view_.ScrollToPoint({0, 0});
    view_.UpdateStatusPageSize();
}

void JobCommands::ReopenJob(const std::string& jobFile)
{
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    // A template that could not be read leaves the job open as it was, with
    // changes the file does not have.
    const int opened = !jobMgr                        ? kJobMgrNoJob
                       : jobMgr->HasJob(&controller_) ? kJobMgrOk
                                                      : jobMgr->OpenJob(&controller_, jobFile.c_str(), false);
    ShowControllerJob();
    if (opened != kJobMgrOk) {
        JobOpenRefusal::Show(jobFile, JobOpenRefusal::ReasonForOpenResult(opened));
        return;
    }
    UserMessages::ShowWarning(kStringCannotUseFolder, "The template could not be applied.");
}

void JobCommands::OnSave()
{
    if (!session_.GetJobMgr() || !controller_.GetAttrJob())
        return;
    EndTextEditing();
    if (!SaveOpenJob())
        return;
    frame_.FocusEditView();
    RecordJobFile();
    frame_.RefreshCommandStates();
}

bool JobCommands::CanSave() const
{
    const CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    return jobMgr && jobMgr->HasJob(&controller_) && jobMgr->IsModified(&controller_);
}

void JobCommands::OnSaveAs()
{
    if (!controller_.GetAttrJob() || !session_.GetJobMgr())
        return;
    EndTextEditing();
    SaveUnderNewName();
}

bool JobCommands::SaveUnderNewName()
{
    CFLAttrJob* job = controller_.GetAttrJob();
    if (!job || !session_.GetJobMgr() || !job->GetJobFolder())
        return false;
    CFLDlgSaveAsJob dialog(job->GetJobFolder(), QString::fromUtf8(job->GetJobName()),
                           QString::fromUtf8(job->GetCustomerName()), QString::fromUtf8(job->GetComment()), &frame_);
    dialog.setWindowTitle(LoadString(kStringSaveAsTitle));
    const bool confirmed = runSaveAsDialog_(dialog);
    lastSaveAsAnswer_ = confirmed ? 1 : 2;
    if (!confirmed)
        return false;

    const std::string customer = dialog.GetCustomerName().toStdString();
    const std::string comment = dialog.GetComment().toStdString();
    if (SameFolder(dialog.GetPathName(), job->GetJobFolder())) {
        job->SetCustomerName(customer.c_str());
        job->SetComment(comment.c_str());
        if (!SaveOpenJob(false))
            return false;
    } else if (!SaveAsNewJob(dialog.GetPathName(), dialog.GetJobName(), dialog.GetCustomerName(),
                             dialog.GetComment())) {
        return false;
    }
    controller_.ResetModified();
    UpdateWindowTitle();
    RecordJobFile();
    frame_.FocusEditView();
    frame_.RefreshCommandStates();
    return true;
}

bool JobCommands::SaveAsNewJob(const std::string& chosenPath, const QString& jobName, const QString& customerName,
                               const QString& comment)
{
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    CFLAttrJob* job = controller_.GetAttrJob();
    // A new job without its photos would lose them: the copy is refused,
    // and for that reason rather than for the folder chosen.
    if (const CFLFolderTreeDB* imageDb = session_.GetImageDB(); imageDb && imageDb->IsUnreadable()) {
        UserMessages::ShowWarning(kStringSaveAsPhotoListUnreadable,
                                  "The job cannot be saved as a new job: its photo list cannot be read.");
        return false;
    }
    const std::string parent = std::filesystem::path(chosenPath).parent_path().string();
    CFLAttrJob target(parent.c_str(), jobName.toStdString().c_str(), 0);
    target.SetCustomerName(customerName.toStdString().c_str());
    target.SetComment(comment.toStdString().c_str());
    if (!target.GetJobFolder())
        return false;
    // Two photos whose files the chosen folder takes for one, with no free
    // name left for the later: the copy would lose one of them.
    if (CFLFolderTreeDB* imageDb = session_.GetImageDB()) {
        std::string first;
        std::string second;
        if (imageDb->FindCopyClash(target.GetJobFolder(), &first, &second)) {
            UserMessages::ShowWarningText(
                LoadStringOr(static_cast<unsigned>(kStringSaveAsPhotosOnOneFile),
                             "The job cannot be saved as a new job: in the chosen folder the photos \"%1\" and "
                             "\"%2\" would be one file. Nothing was written.")
                    .arg(QString::fromStdString(first), QString::fromStdString(second)));
            return false;
        }
    }
    if (!jobMgr->CheckJobSaveSpace(job, target.GetJobFolder(), 4, false))
        return false;
    platform::WaitCursor wait;
    JobOwnerWindow* owner = frame_.GetJobOwner();
    jobMgr->SetOwnerWindow(owner);
    SaveAsOrigin origin;
    if (!jobMgr->CopyJobForSaveAs(job, &target, &origin)) {
        UserMessages::ShowWarning(kStringCannotUseFolder, "The job could not be saved.");
        return false;
    }
    // Until the save has landed the job belongs in its old folder: the title
    // shows it, and the next Save must go there.
    if (const int saved = jobMgr->SaveJob(&controller_, kJobSaveJob, owner); saved != kJobMgrOk) {
        jobMgr->RevertSaveAs(job, origin);
        ShowSaveFailure(saved);
        return false;
    }
    return true;
}

void JobCommands::OnSaveAsTemplate()
{
    CFLAttrJob* job = controller_.GetAttrJob();
    CFLWinJobMgr* jobMgr = session_.GetJobMgr();
    if (!job || !jobMgr)
        return;
    EndTextEditing();
    const int proposed =
        job->GetPageCount() > 1 ? CFLDlgSaveAsTemplate::kSetTemplate : CFLDlgSaveAsTemplate::kPageTemplate;
    CFLDlgSaveAsTemplate dialog(TemplateFolderFor(job->GetPageCount()), QString::fromUtf8(job->GetJobName()),
                                QString::fromUtf8(job->GetCustomerName()), QString::fromUtf8(job->GetComment()),
                                proposed, &frame_);
    dialog.setWindowTitle(LoadString(kStringSaveAsTemplateTitle));
    if (!runSaveAsDialog_(dialog))
        return;

    const std::string path = dialog.GetPathName();
    const CFLString customer(dialog.GetCustomerName().toStdString().c_str());
    const CFLString comment(dialog.GetComment().toStdString().c_str());
    platform::WaitCursor wait;
    int saved = kJobMgrOk;
    if (dialog.GetConvertMode() == CFLDlgSaveAsTemplate::kSetTemplate) {
        if (!jobMgr->CheckJobSaveSpace(job, path.c_str(), kJobSaveSetTemplate, false))
            return;
        CFLAttrJobTemplate* side = job->GetTemplateAttr();
        side->SetPath(CFLString(path.c_str()));
        side->SetCustomerName(customer);
        side->SetComment(comment);
        jobMgr->SetOwnerWindow(frame_.GetJobOwner());
        saved = jobMgr->SaveJob(&controller_, kJobSaveSetTemplate, frame_.GetJobOwner());
    } else {
        const int index = controller_.GetCurrentPageIndex();
        CFLAttrPage* page = job->GetPageAttr(index);
        if (!page || !jobMgr->CheckPageSaveSpace(job, index, path.c_str()))
            return;
        if (page->GetTemplateAttr()->SetPath(CFLString(path.c_str()))) {
            page->GetTemplateAttr()->SetCustomerName(customer);
            page->GetTemplateAttr()->SetComment(comment);
        }
        saved = jobMgr->SavePage(&controller_, index, kJobSavePageTemplate);
    }
    frame_.FocusEditView();
    if (saved != kJobMgrOk && saved != kJobMgrMountInFolder)
        UserMessages::ShowWarning(kStringCannotUseFolder, "The template could not be saved.");
}

void JobCommands::UpdateWindowTitle()
{
    MainWindowTitle::Update(frame_, &controller_);
}
