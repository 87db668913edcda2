/*
 * Ties the photo selection window to the frame, the session and the view. The constructor binds
 * the menu command, registers this object as the window's host and, unless that is switched off,
 * sets the runner for the photo step; the destructor takes these back. What the window changed
 * comes in through PhotoSelectionClosed, which leaves it as a flag on the frame for
 * OnOpenSelection to read once the modal run is over.
 */
#include "app/jobs/PhotoSelectionCommands.h"

#include "app/frame/CMainFrame.h"
#include "app/frame/MainWindowTitle.h"
#include "app/session/JobSession.h"
#include "app/shell/AppMessageHub.h"
#include "app/view/CFolimoView.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/PhotoSelection.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "storage/CFLWinJobMgr.h"

namespace {

// The open mode of the empty job the new-job dialog makes for CD and movie
// work.
constexpr int kTemporaryJobOpenMode = 3;

bool& PhotoStepOpensWindow()
{
    static bool opens = true;
    return opens;
}

}  // namespace

PhotoSelectionCommands::PhotoSelectionCommands(CMainFrame& frame, CFolimoView& view, JobSession& session)
    : frame_(frame), view_(view), session_(session), controller_(session.Controller())
{
    frame_.Commands().Bind(kCommandOpenSelection, [this] { OnOpenSelection(); },
                           [this] { return controller_.HasJob(); });
    PhotoSelectionHost::Register(this);
    if (PhotoStepOpensWindow()) {
        // RunWindow is static, so the registered runner holds no pointer to this object.
        SetPhotoSelectionRunner(RunWindow);
        registeredRunner_ = true;
    }
}

PhotoSelectionCommands::~PhotoSelectionCommands()
{
    // The switch may have changed since construction, so what the constructor noted decides
    // whether there is a runner to clear.
    if (registeredRunner_)
        SetPhotoSelectionRunner({});
    // A host registered after this one keeps its place.
    if (PhotoSelectionHost::Get() == this)
        PhotoSelectionHost::Register(nullptr);
    frame_.Commands().Unbind(kCommandOpenSelection);
}

int PhotoSelectionCommands::RunWindow(QWidget* owner) { return (new CFLFrmPhotoSelection(owner))->RunModal(); }

void PhotoSelectionCommands::SetPhotoStepOpensWindow(bool opens) { PhotoStepOpensWindow() = opens; }

void PhotoSelectionCommands::OnOpenSelection()
{
    // Cleared before the run, or a true left by an earlier one, such as the photo step's, would
    // discard the history although nothing changed this time.
    frame_.SetPhotosChanged(false);
    RunWindow(&frame_);
    if (!frame_.ArePhotosChanged())
        return;
    controller_.DiscardHistory();
    frame_.RefreshUndoButtons();
    frame_.RefreshCommandStates();
}

CFLFolderTreeDB* PhotoSelectionCommands::GetImageDB()
{
    return controller_.HasJob() ? session_.GetImageDB() : nullptr;
}

QWidget* PhotoSelectionCommands::GetMainWindow() { return &frame_; }

bool PhotoSelectionCommands::IsTemporaryJob()
{
    const CFLAttrJob* job = controller_.GetAttrJob();
    return job && job->GetOpenMode() == kTemporaryJobOpenMode;
}

void PhotoSelectionCommands::CloseTemporaryJob()
{
    if (CFLWinJobMgr* jobMgr = session_.GetJobMgr())
        jobMgr->CloseJob(&controller_, true, true);
    // Comes after the close, so that the title follows what the controller holds then.
    MainWindowTitle::Update(frame_, &controller_);
    view_.RefreshRulers();
}

void PhotoSelectionCommands::PhotoSelectionClosed(bool modified)
{
    // Set before the signal, so that a directly connected slot already reads the new value.
    frame_.SetPhotosChanged(modified);
    emit AppMessageHub::Instance().FL_ClosePhotoSelection();
}
