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
    if (progress_)
        return progress_.get();
    progress_ = std::make_unique<CFLDlgSaveProgress>(&frame_);
    if (!progress_->CreateModeless(true)) {
        progress_.reset();
        return nullptr;
    }
    return progress_.get();
}

void MainFrameJobOwner::DestroySaveProgress() { progress_.reset(); }

PageImageSaver* MainFrameJobOwner::GetEditView()
{
    return dynamic_cast<PageImageSaver*>(frame_.GetEditView());
}
