/*
 * Lets the job manager work on the main window without knowing it: enabling and focus go to the
 * frame, page images come from its view, and the save progress dialog is owned here.
 */
#include "app/MainFrameJobOwner.h"

#include "app/CFolimoView.h"
#include "app/CMainFrame.h"
#include "dialogs/CFLDlgSaveProgress.h"
#include "view/PageImageSaver.h"

#include <QWindow>

MainFrameJobOwner::MainFrameJobOwner(CMainFrame& frame)
    : frame_(frame)
{
}

MainFrameJobOwner::~MainFrameJobOwner() = default;

void MainFrameJobOwner::EnableWindow(bool enable) { frame_.setEnabled(enable); }

void MainFrameJobOwner::SetFocus() { frame_.FocusEditView(); }

platform::ProgressSink* MainFrameJobOwner::CreateSaveProgress()
{
    // A second request gets the dialog already on screen.
    if (progress_)
        return progress_.get();
    // Not a child of the frame: disabling the frame would disable it too.
    progress_ = std::make_unique<CFLDlgSaveProgress>();
    // winId makes the native window; before it windowHandle is null and no transient parent could
    // be set.
    progress_->winId();
    if (QWindow* window = progress_->windowHandle())
        window->setTransientParent(frame_.windowHandle());
    progress_->show();
    return progress_.get();
}

void MainFrameJobOwner::DestroySaveProgress() { progress_.reset(); }

PageImageSaver* MainFrameJobOwner::GetEditView()
{
    // Null without a view, as the cast passes null through.
    return dynamic_cast<PageImageSaver*>(frame_.GetEditView());
}
