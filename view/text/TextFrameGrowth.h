#pragma once

#include "platform/FlGeometry.h"

#include <optional>

class CFLAbstractCommand;
class CFLAbstractTracker;
class CFLViewServices;
struct ResizeInfo;

// On screen a text frame too small for its text grows to hold it: these say
// how, and apply the new rectangle.

// The new page-unit sizes of a frame; a dimension without one keeps its
// size.
struct FrameGrowth {
    std::optional<int> height;
    std::optional<int> width;
};

// The frame's rectangle grown to fit its text. Without the resize values of
// a command the top left stays; with them, the edges the command kept (both
// kept with unequal scale factors: the low edge; with equal ones, or
// neither kept: about the middle), and the tracker's own scaling has the
// last word when it accepts the size.
FlRect GrownTextRect(CFLAbstractTracker* frame, const ResizeInfo* resize, const FlRect& rect, FrameGrowth growth);

// The frame takes the rectangle and the whole window is repainted; the
// command recording the change repaints the grown frame with its own areas.
void ApplyFrameRect(CFLAbstractTracker* frame, CFLAbstractCommand* command, const FlRect& rect,
                    CFLViewServices* window);
