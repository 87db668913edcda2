#pragma once

#include "output/progress/OutputProgressWindow.h"

#include <memory>

class CFLDlgProgressWithCancel;
class QWidget;
class WindowFeedback;

// The print and export progress window over the main window: the progress
// window with its Stop button, centred over the main window, which is
// disabled while it is open.
class FrameProgressWindow : public OutputProgressWindow {
public:
    FrameProgressWindow(QWidget& mainWindow, WindowFeedback& feedback);
    ~FrameProgressWindow() override;
    FrameProgressWindow(const FrameProgressWindow&) = delete;
    FrameProgressWindow& operator=(const FrameProgressWindow&) = delete;

    bool Open() override;
    void Close() override;
    void SetTitle(const QString& title) override;
    bool IsStopped() const override;
    platform::ProgressSink* Sink() const override;
    int RunOnWorker(const std::function<int()>& work) override;

private:
    QWidget& mainWindow_;
    WindowFeedback& feedback_;
    std::unique_ptr<CFLDlgProgressWithCancel> window_;
    // What work on a worker reports to, while it runs.
    platform::ProgressSink* workerSink_ = nullptr;
};
