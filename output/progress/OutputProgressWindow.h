#pragma once

#include <functional>

class QString;
namespace platform {
class ProgressSink;
}

// The progress window of a print or export run as the user interface above
// output/ makes it: a bar and a message with a Stop button, over the main
// window, which takes no input while the progress window is open.
class OutputProgressWindow {
public:
    virtual ~OutputProgressWindow() = default;

    // Shows the window and disables the main window; false, leaving the main
    // window as it was, when no window could be made.
    virtual bool Open() = 0;
    // Enables the main window again, closes the window when it is open and
    // gives the page the keyboard.
    virtual void Close() = 0;
    // Any thread may set the title.
    virtual void SetTitle(const QString& title) = 0;
    // Once the Stop button (or Escape) was pressed; any thread may ask.
    virtual bool IsStopped() const = 0;
    // The open window's bar, message and event pumping; nullptr while it is
    // closed. While work runs on a worker, the sink that work reports to.
    virtual platform::ProgressSink* Sink() const = 0;
    // Runs `work` on a worker while the open window's loop runs on this
    // thread; answers what the work answered.
    virtual int RunOnWorker(const std::function<int()>& work) = 0;
};
