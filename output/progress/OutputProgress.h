#pragma once

#include "common/BusyScope.h"

#include <functional>

class OutputProgressWindow;
namespace platform {
class ProgressSink;
}

// The progress of one print or export run: while it lives the progress
// window with its Stop button is the only window that takes input, and the
// program is busy. An export's pages are drawn on a worker (RunOnWorker)
// while the window's loop runs; a print, which draws on this thread, yields
// to the window's loop between pages.
class OutputProgress {
public:
    // Caption string `captionId`, bar 0 .. `pageCount`.
    OutputProgress(OutputProgressWindow& window, int captionId, int pageCount);
    // The main window takes input again and the page has the keyboard.
    ~OutputProgress();
    OutputProgress(const OutputProgress&) = delete;
    OutputProgress& operator=(const OutputProgress&) = delete;

    // Runs `work` on a worker while the window's loop runs here; without a
    // window it runs on this thread. Answers what the work answered.
    int RunOnWorker(const std::function<int()>& work);
    // Lets pending events run (nothing on a worker); true once Stop was
    // pressed.
    bool PumpAndIsCancelled();
    void Pump();
    // "<caption> - (page/count)" over the converting message.
    void ShowPage(int page, int count);
    // What the renderer reports its pieces to; nullptr without window.
    platform::ProgressSink* Sink() const;

private:
    BusyScope busy_;
    OutputProgressWindow& window_;
    int captionId_;
    bool open_ = false;
};
