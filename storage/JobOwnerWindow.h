#pragma once

#include <functional>

class PageImageSaver;

namespace platform {
class ProgressSink;
}

// The window the job manager works for: the main window, which it disables
// while a save shows its progress window, and through which it reaches the
// editing view to render page pictures. The main window implements it and
// hands itself to the job manager before every save.
class JobOwnerWindow {
public:
    virtual ~JobOwnerWindow() = default;

    virtual void EnableWindow(bool enable) = 0;
    virtual void SetFocus() = 0;

    // Creates and shows the modeless save-progress window; NULL when it
    // cannot be made. It stays the window's until DestroySaveProgress.
    virtual platform::ProgressSink* CreateSaveProgress() = 0;
    virtual void DestroySaveProgress() = 0;
    // Runs `work` on a worker while the save-progress window's loop runs on
    // this thread, handing the work the sink that reports to the window; a
    // window without one runs it here with no sink, the window's own sink
    // staying in use.
    virtual int RunOnWorker(const std::function<int(platform::ProgressSink*)>& work) { return work(nullptr); }

    // The editing view; NULL when there is none.
    virtual PageImageSaver* GetEditView() = 0;
};
