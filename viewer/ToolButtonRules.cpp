/*
 * Decides from the position, the zoom step and the number of pictures shown which commands are
 * available, and converts dialog units to pixels.
 */
#include "viewer/ToolButtonRules.h"

#include <cmath>

namespace flviewer {

bool ToolButtonEnabled(int command, const ToolButtonState& state)
{
    switch (command) {
    case kCmdFirst:
    case kCmdPrevious:
        return state.current != 0;
    case kCmdNext:
    case kCmdLast:
        return state.current + 1 != state.count;
    case kCmdZoomIn:
        return state.zoomStep < state.lastZoomStep && state.shown == 1;
    case kCmdZoomOut:
        return state.zoomStep > 0 && state.shown == 1;
    default:
        return true;
    }
}

int DluX(int units)
{
    // Halves round away from zero: 3 units are 4.5 and give 5 pixels.
    return static_cast<int>(std::lround(units * 1.5));
}

int DluY(int units)
{
    return static_cast<int>(std::lround(units * 1.625));
}

}  // namespace flviewer
