#pragma once

namespace flviewer {

// Commands of the viewer's buttons and bars.
enum ViewerCommand {
    kCmdFirst = 32771,
    kCmdLast = 32772,
    kCmdZoomIn = 32773,
    kCmdZoomOut = 32775,
    kCmdSlideShow = 32776,
    kCmdEndSlideShow = 32779,
    kCmdPrevious = 32863,
    kCmdNext = 32864,
    kCmdClose = 57665
};

// What the button strip's enable rules look at.
struct ToolButtonState {
    int current;
    int count;
    int zoomStep;
    int lastZoomStep;
    // Pictures the pane shows.
    int shown;
};

// Whether the button of a command is enabled; commands without a rule are.
bool ToolButtonEnabled(int command, const ToolButtonState& state);

// Dialog units of the viewer's bars (MS Shell Dlg 8 at 96 dpi) in pixels,
// rounded.
int DluX(int units);
int DluY(int units);

}  // namespace flviewer
