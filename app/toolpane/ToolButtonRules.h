#pragma once

#include "model/trackers/SelectionCounts.h"

// What the tool-button pane's rules look at, read at one moment.
struct ToolState {
    bool job = false;
    // EnableButtons' last word; the buttons without a rule of their own
    // keep it.
    bool buttonsEnabled = true;
    bool modified = false;
    int undoCount = 0;
    int redoCount = 0;
    SelectionCounts selected;
    // Photo frames on the current page, with and without photo.
    int pagePhotoFrames = 0;
    int zoomStep = 2;
    int zoomPercent = 100;
    int mode = 0;
};

// The enabled and latched look of the tool buttons, by control id.
class ToolButtonRules {
public:
    // New job and Open: always.
    static bool IsEnabled(int buttonId, const ToolState& state);
    // The mode the button chooses; 0 for a button that is no mode button.
    static int ModeOf(int buttonId);
    // The mode button of the current mode, while it is enabled.
    static bool IsLatched(int buttonId, const ToolState& state);
    // The zoom rule: hand mode ends when the zoom no longer allows it.
    static bool LeavesHandMode(const ToolState& state);
};
