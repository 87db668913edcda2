#pragma once

class OutputProgressWindow;
namespace platform {
class ProgressSink;
}

// The progress of one print or export run: while it lives the progress
// window with its Stop button is the only window that takes input; messages
// run only when the owner pumps between pages.
class OutputProgress {
public:
    // Caption string `captionId`, bar 0 .. `pageCount`.
    OutputProgress(OutputProgressWindow& window, int captionId, int pageCount);
    // The main window takes input again and the page has the keyboard.
    ~OutputProgress();
    OutputProgress(const OutputProgress&) = delete;
    OutputProgress& operator=(const OutputProgress&) = delete;

    // Lets pending events run; true once Stop was pressed.
    bool PumpAndIsCancelled();
    void Pump();
    // "<caption> - (page/count)" over the converting message.
    void ShowPage(int page, int count);
    // What the renderer reports its pieces to; nullptr without window.
    platform::ProgressSink* Sink() const;

private:
    OutputProgressWindow& window_;
    int captionId_;
    bool open_ = false;
};
