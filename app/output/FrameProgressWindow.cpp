#include "app/output/FrameProgressWindow.h"

#include "app/frame/WindowFeedback.h"
#include "widgets/CFLDlgProgressWithCancel.h"

#include <QThread>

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
    if (window_) {
        QMetaObject::invokeMethod(
            window_.get(), [window = window_.get(), title] { window->setWindowTitle(title); }, Qt::AutoConnection);
    }
}

bool FrameProgressWindow::IsStopped() const
{
    if (!window_)
        return false;
    if (window_->thread() == QThread::currentThread())
        return window_->IsCancelled();
    // From the worker the answer waits for the window to take the reports
    // sent before it, so a Stop pressed while the window showed a page is
    // seen at the next page, whatever the worker's pace.
    bool stopped = false;
    QMetaObject::invokeMethod(
        window_.get(), [window = window_.get(), &stopped] { stopped = window->IsCancelled(); },
        Qt::BlockingQueuedConnection);
    return stopped;
}

platform::ProgressSink* FrameProgressWindow::Sink() const
{
    if (workerSink_)
        return workerSink_;
    return window_.get();
}

int FrameProgressWindow::RunOnWorker(const std::function<int()>& work)
{
    if (!window_)
        return work();
    // Cleared here once the worker has ended, however the work ended.
    struct ClearWhenDone {
        platform::ProgressSink*& sink;
        ~ClearWhenDone() { sink = nullptr; }
    } clear{workerSink_};
    return window_->RunOnWorker([this, &work](platform::ProgressSink& sink) {
        workerSink_ = &sink;
        return work();
    });
}
