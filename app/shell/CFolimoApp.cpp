#include "app/shell/CFolimoApp.h"

#include "app/AppStringIds.h"
#include "app/shell/AppLog.h"
#include "app/shell/AppMessageHub.h"
#include "app/shell/CAboutDlg.h"
#include "app/shell/CFLDlgSplash.h"
#include "app/shell/CFLDlgSplash2.h"
#include "app/shell/ClosingCopyWait.h"
#include "app/shell/ClosingQuestionReport.h"
#include "app/toolpane/CFLDlgToolButton.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/shell/CFolimoDoc.h"
#include "app/view/CFolimoView.h"
#include "app/frame/CMainFrame.h"
#include "app/commands/MainWindowCommands.h"
#include "app/jobs/JobCommands.h"
#include "app/pagelist/CFLDlgPageList.h"
#include "app/session/JobSession.h"
#include "app/shell/NumberLocale.h"
#include "dialogs/DialogStringIds.h"
#include "dialogs/palettes/CFLDlgPropertyText.h"
#include "common/CFLShellFileOp.h"
#include "common/CFLFontTable.h"
#include "common/DefaultLogFont.h"
#include "common/FileFolderHelpers.h"
#include "common/InstallFolders.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/UserMessages.h"
#include "common/WorkFolders.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPaperInfoMgr.h"
#include "output/CFLORPLayoutAgent.h"
#include "output/CFLTambrelAgent.h"
#include "output/MovieSupport.h"
#include "output/media/QtMoviePlayback.h"
#include "platform/system/SingleInstance.h"
#include "platform/files/SpecialFolders.h"
#include "platform/gfx/FontFamilies.h"
#include "storage/CFLWinJobMgr.h"

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

CFolimoApp* current = nullptr;

constexpr char kInstanceName[] = "ORBECK_FOLIMO2";
// How long a second copy waits for the first to answer.
constexpr int kActivateTimeoutMs = 2000;

constexpr int kCommandAbout = 57664;

struct ResolutionDefault {
    const char* name;
    std::uint32_t value;
};
constexpr ResolutionDefault kResolutionDefaults[] = {
    {"ExportOverA3DPI", 180},
    {"ExportUnderA3DPI", 320},
    {"PrintOverA3DPI", 180},
    {"PrintUnderA3DPI", 320},
};

bool FolderExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The panes reach the editing view through the frame, where it registers
// itself and clears itself when it goes: they never hold the view.
CFLDlgPageList* MakePageList(CMainFrame& frame, JobSession& session)
{
    CMainFrame* window = &frame;
    CFLDlgPageList::WindowLinks links{
        [window]() -> PageListView* { return window->GetEditView(); },
        [window] { window->OnViewAlbumPages(); },
        [window](bool set) { window->SetFromPageList(set); },
        [window] { return window->OnDeletePage(); },
    };
    return new CFLDlgPageList(session, frame.Commands(), frame, std::move(links));
}

CFLDlgToolButton* MakeToolButtons(CMainFrame& frame, CFLJobController& controller)
{
    CMainFrame* window = &frame;
    const auto view = [window] {
        const CFolimoView* editView = window->GetEditView();
        return editView ? CFLDlgToolButton::ViewParts{editView, &editView->GetTextEditorHost()}
                        : CFLDlgToolButton::ViewParts{};
    };
    return new CFLDlgToolButton(frame.Commands(), frame, controller, view);
}

}  // namespace

CFolimoApp::CFolimoApp()
    : runStartDialog_([](CFLDlgSplash& dialog) { return dialog.exec(); }),
      fontTable_(std::make_unique<CFLFontTable>(gfx::InstalledFontFamilies()))
{
    current = this;
    // New text takes its face from the table.
    SetDefaultFontSource(fontTable_.get());
}

CFolimoApp::~CFolimoApp()
{
    DestroyMainWindow();
    session_.reset();
    closingQuestion_.reset();
    SetDefaultFontSource(nullptr);
    if (current == this)
        current = nullptr;
}

CFolimoApp* CFolimoApp::Current() { return current; }

bool CFolimoApp::InitInstance(const QStringList& arguments)
{
    KeepNumbersInCLocale();
    // Without them Qt's dialogs stay English: the program still runs.
    qtTexts_.Install();
    if (IsOrpAgentInstalled() && !IsLayoutProgramAvailable()) {
        UserMessages::ShowWarning(kStringLayoutProgramMissing, "The print-layout program cannot be found.");
        return false;
    }
    if (!CheckColorProfileInstalled()) {
        UserMessages::ShowWarning(kStringProfilesMissing, "The colour space's profile is not installed.");
        return false;
    }
    if (!AcquireSingleInstance())
        return false;

    ResetWorkFolderCache();
    const bool runStartDialog = GetDisplaySplash() != 0;
    QWidget* picture = runStartDialog ? nullptr : ShowStartupPicture();

    CreateUserFolders();
    RegisterAppMessages();
    CleanupJobTempFolders();
    CleanupProofWorkFolder();
    // Movies are optional: the commands that need them ask again.
    StartQuickTime(QtMoviePlayback::IsBackendUsable());
    WriteOutputResolutionDefaults();

    int answer = CFLDlgSplash::kAnswerClose;
    if (runStartDialog) {
        CFLDlgSplash dialog;
        if (runStartDialog_(dialog) != QDialog::Accepted)
            return false;
        answer = dialog.GetAnswer();
    }

    CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance();
    if (!papers) {
        DestroyStartupPicture(picture);
        return false;
    }
    // Without the catalogue the program still runs; it offers no papers.
    papers->LoadPaperInfo();

    // The window, its view and its palettes work on the session's controller.
    session_ = JobSession::Create();
    if (!session_) {
        DestroyStartupPicture(picture);
        return false;
    }
    CreateMainWindow();
    DestroyStartupPicture(picture);
    JobCommands& jobs = commands_->Jobs();

    // A job that cannot be opened has been reported; the empty window stays.
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        document_->OnOpenDocument(arguments.first().toStdString());

    jobs.UpdateWindowTitle();
    frame_->ShowWithStoredPlacement();

    if (answer == CFLDlgSplash::kAnswerNewJob)
        jobs.OnNewJob();
    else if (answer == CFLDlgSplash::kAnswerSelectJob)
        jobs.OnOpenJob();
    qCInfo(lcApp) << "start-up done";
    return true;
}

bool CFolimoApp::AcquireSingleInstance()
{
    instance_ = std::make_unique<platform::SingleInstance>(QString::fromLatin1(kInstanceName), instanceFolder_);
    connect(instance_.get(), &platform::SingleInstance::ActivateRequested, this,
            &CFolimoApp::BringFrontWindowForward);
    const bool holding = instance_->TryAcquire() || OutlastOtherCopy();
    if (!holding)
        instance_.reset();
    else
        closingQuestion_ = std::make_unique<ClosingQuestionReport>(*instance_);
    return holding;
}

// Every way out that shows a window either holds the lock or has just looked
// at it again, so that no two starts open an editor side by side and no
// message speaks of a copy that has ended.
bool CFolimoApp::OutlastOtherCopy()
{
    if (!instance_->HolderIsClosing()) {
        if (instance_->AskHolderToActivate(kActivateTimeoutMs))
            return false;
        // A copy that closes drops a request it has not answered: it may
        // have marked itself as closing, or ended, since it was asked.
        if (instance_->TryAcquire())
            return true;
        if (!instance_->HolderIsClosing())
            return SayOtherCopyRuns();
    }
    ClosingCopyWait wait(*instance_);
    switch (wait.Run(closingWaitMs_)) {
    case ClosingCopyWait::Outcome::Holding:
        return true;
    case ClosingCopyWait::Outcome::OtherCopyRuns:
        if (instance_->AskHolderToActivate(kActivateTimeoutMs))
            return false;
        return instance_->TryAcquire() || SayOtherCopyRuns();
    case ClosingCopyWait::Outcome::Cancelled:
        break;
    }
    return false;
}

bool CFolimoApp::SayOtherCopyRuns()
{
    UserMessages::ShowWarning(kStringAlreadyRunning, "Orbeck Folimo is already running.");
    return false;
}

void CFolimoApp::BringFrontWindowForward()
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = frame_.get();
    if (front)
        ActivateWindow(front);
}

void CFolimoApp::CreateMainWindow()
{
    JobSession& session = *session_;
    CFLJobController& controller = session.Controller();
    document_ = std::make_unique<CFolimoDoc>(session);
    frame_ = std::make_unique<CMainFrame>(session);
    // The frame owns its view, which registers itself there.
    auto* view = new CFolimoView(frame_.get(), controller);
    commands_ = std::make_unique<MainWindowCommands>(*frame_, *view, *document_, session);
    // The bars own the panes they host.
    frame_->SetPageList(MakePageList(*frame_, session));
    frame_->SetWorkPalette(new CFLDlgWorkPalette(frame_.get(), session));
    frame_->SetToolButtonPane(MakeToolButtons(*frame_, controller));
    // Hidden until text is chosen; the main window owns it as its parent.
    CFLDlgPropertyText::Create(controller, fontTable_.get());
    document_->SetMainFrame(frame_.get());
    if (CFLWinJobMgr* jobMgr = session.GetJobMgr())
        jobMgr->SetOwnerWindow(frame_->GetJobOwner());
    frame_->Commands().Bind(kCommandAbout, [this] { OnAppAbout(); });
    frame_->SetRecentFileOpener([this](const QString& path) { OpenRecentJob(path); });
    // A start made while this copy asks whether to save waits for it to end,
    // or, when the close is cancelled, asks it forward.
    frame_->SetClosingListener([this](bool closing) {
        if (!instance_)
            return;
        if (closing) {
            instance_->StopAnswering();
            closingQuestion_->Start();
        } else {
            // Unmarked first: the question's place goes with the mark.
            instance_->ResumeAnswering();
            closingQuestion_->Stop();
        }
    });
}

void CFolimoApp::OpenRecentJob(const QString& path)
{
    // An entry whose job is gone leaves the list; one the user chose not to
    // open stays.
    const std::string file = path.toStdString();
    std::error_code ec;
    if (!document_->OnOpenDocument(file) && !std::filesystem::exists(file, ec))
        frame_->RemoveFromRecentFileList(path);
}

void CFolimoApp::DestroyMainWindow()
{
    commands_.reset();
    frame_.reset();
    // The session's job manager outlives the window it showed its progress
    // over.
    if (CFLWinJobMgr* jobMgr = session_ ? session_->GetJobMgr() : nullptr)
        jobMgr->SetOwnerWindow(nullptr);
    document_.reset();
}

int CFolimoApp::ExitInstance()
{
    // From here on a second start waits for this copy to end (from the
    // window's close on, when it was closed).
    if (instance_) {
        instance_->StopAnswering();
        closingQuestion_->Stop();
    }
    DestroyMainWindow();
    StopQuickTime();
    session_.reset();
    return 0;
}

bool CFolimoApp::IsLayoutProgramAvailable() { return CFLORPLayoutAgent().IsInstalled(); }

bool CFolimoApp::LaunchLayoutProgram(const std::string& file) { return CFLORPLayoutAgent().Launch(file); }

bool CFolimoApp::LaunchProofProgram(const std::string& entryFile) { return CFLTambrelAgent().Launch(entryFile); }

int CFolimoApp::ActivateWindow(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    return 0;
}

void CFolimoApp::CreateUserFolders()
{
    CreateUserFoldersIn(platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents));
}

void CFolimoApp::CreateUserFoldersIn(const std::string& documents)
{
    if (documents.empty() || !FolderExists(documents))
        return;
    // No installer makes the program's own folder here; each level is made
    // on its own, and a failure leaves the folders below it out.
    const std::string root = documents + "/Folimo2";
    for (const char* folder : {"", "/Job", "/Template", "/Template/Set Template", "/Template/Page Template",
                               "/Movie"})
        EnsureFolder(root + folder);
}

void CFolimoApp::CleanupProofWorkFolder()
{
    if (CFLTambrelAgent::IsRunning())
        return;
    std::string workFolder;
    if (!GetWorkFolder(&workFolder) || workFolder.empty())
        return;
    const std::string proofFolder = workFolder + "/Gyex";
    if (FolderExists(proofFolder))
        DeleteFolderTree(proofFolder, nullptr);
}

void CFolimoApp::RegisterAppMessages() { AppMessageHub::Instance(); }

void CFolimoApp::WriteOutputResolutionDefaults()
{
    for (const ResolutionDefault& resolution : kResolutionDefaults) {
        std::uint32_t value = 0;
        if (!ReadRegDword(platform::RegHive::User, kRegRootPath, resolution.name, &value) || value == 0)
            WriteRegDword(platform::RegHive::User, kRegRootPath, resolution.name, resolution.value);
    }
}

void CFolimoApp::OnAppAbout()
{
    CAboutDlg dialog(frame_.get());
    dialog.exec();
}

QWidget* ShowStartupPicture()
{
    auto* picture = new CFLDlgSplash2;
    picture->show();
    return picture;
}

void DestroyStartupPicture(QWidget* window) { delete window; }
