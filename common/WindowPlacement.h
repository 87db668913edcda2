#pragma once

#include "platform/FlGeometry.h"

#include <string>

// Where a window was and how it was shown, stored under the window's key (a
// full key path) as "WndState" (the show state: 1 normal, 3 maximised) and
// "Position" ("left,top,right,bottom" in screen pixels). Applying it to a
// window is the user interface's business.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMaximised = 3;

struct WindowPlacement {
    int showState = 1;
    FlRect rect{};
};

// Whether a position was stored: read with an empty default rectangle, a
// placement without one has no area.
inline bool HasStoredPosition(const WindowPlacement& placement)
{
    return placement.rect.right > placement.rect.left && placement.rect.bottom > placement.rect.top;
}

// Always true. A missing show state gives 1; a missing "Position", or one
// with fewer than four numbers, gives defaultRect. Each number is kept in 16
// bits (0..65535), as saved placements never hold negative numbers.
bool LoadWindowPlacement(const std::string& key, int* showState, FlRect* rect,
                         const FlRect& defaultRect);
WindowPlacement LoadWindowPlacement(const std::string& key, const FlRect& defaultRect);

// A negative left or top is stored as 0 with right or bottom moved by the same
// amount, so the window keeps its size and comes back onto the screen. True
// when both values were written.
bool SaveWindowPlacement(const std::string& key, int showState, int left, int top, int right,
                         int bottom);
