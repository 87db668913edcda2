/*
 * Forwards the job manager's window requests to the main frame and owns the progress window of a
 * save. CreateSaveProgress comes before RunOnWorker if the work is to report progress.
 */
#include "app/frame/MainFrameJobOwner.h"

#include "app/view/CFolimoView.h"
#include "app/frame/CMainFrame.h"
#include "widgets/CFLDlgSaveProgress.h"
#include "view/rendering/PageImageSaver.h"

MainFrameJobOwner::MainFrameJobOwner(CMainFrame& frame)
    : frame_(frame)
{
}

MainFrameJobOwner::~MainFrameJobOwner() = default;

void MainFrameJobOwner::EnableWindow(bool enable) { frame_.setEnabled(enable); }

void MainFrameJobOwner::SetFocus() { frame_.FocusEditView(); }

platform::ProgressSink* MainFrameJobOwner::CreateSaveProgress()
{
    // A second call gets the existing window.
    if (progress_)
        return progress_.get();
    progress_ = std::make_unique<CFLDlgSaveProgress>(&frame_);
    if (!progress_->CreateModeless(true)) {
        // Dropping the failed window makes RunOnWorker take its path without progress.
        progress_.reset();
        return nullptr;
    }
    return progress_.get();
}

void MainFrameJobOwner::DestroySaveProgress() { progress_.reset(); }

int MainFrameJobOwner::RunOnWorker(const std::function<int(platform::ProgressSink*)>& work)
{
    // Without a progress window the work runs directly on the calling thread and must accept a
    // null sink.
    if (!progress_)
        return work(nullptr);
    return progress_->RunOnWorker([&work](platform::ProgressSink& sink) { return work(&sink); });
}

PageImageSaver* MainFrameJobOwner::GetEditView()
{
    return dynamic_cast<PageImageSaver*>(frame_.GetEditView());
}
