#include "app/output/FrameProgressWindow.h"

#include "app/frame/WindowFeedback.h"
#include "widgets/CFLDlgProgressWithCancel.h"

FrameProgressWindow::FrameProgressWindow(QWidget& mainWindow, WindowFeedback& feedback)
    : mainWindow_(mainWindow), feedback_(feedback)
{
}

FrameProgressWindow::~FrameProgressWindow() = default;

bool FrameProgressWindow::Open()
{
    window_ = std::make_unique<CFLDlgProgressWithCancel>(&mainWindow_);
    if (!window_->CreateModeless(true)) {
        window_.reset();
        return false;
    }
    mainWindow_.setEnabled(false);
    window_->setEnabled(true);
    return true;
}

void FrameProgressWindow::Close()
{
    mainWindow_.setEnabled(true);
    window_.reset();
    feedback_.FocusEditView();
}

void FrameProgressWindow::SetTitle(const QString& title)
{
    if (window_)
        window_->setWindowTitle(title);
}

bool FrameProgressWindow::IsStopped() const { return window_ && window_->IsCancelled(); }

platform::ProgressSink* FrameProgressWindow::Sink() const { return window_.get(); }
