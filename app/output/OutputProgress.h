#pragma once

#include <memory>

class CFLDlgProgressWithCancel;
class CMainFrame;
namespace platform {
class ProgressSink;
}

// The progress window of printing and exporting: while it lives the main
// window is disabled and the window with its Stop button is the only one
// that takes input; messages run only when the owner pumps between pages.
class OutputProgress {
public:
    // Caption string `captionId`, bar 0 .. `pageCount`.
    OutputProgress(CMainFrame& frame, int captionId, int pageCount);
    // The main window enabled again and given the focus.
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
    CMainFrame& frame_;
    int captionId_;
    std::unique_ptr<CFLDlgProgressWithCancel> window_;
};
