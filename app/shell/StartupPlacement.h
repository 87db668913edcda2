#pragma once

#include "common/WindowPlacement.h"
#include "platform/system/Screen.h"

#include <QRect>

#include <vector>

// Where the main window goes when it was never placed.
inline constexpr FlRect kDefaultMainWindowRect{0, 0, 1024, 768};

struct StartupPlacement {
    // The normal (restored) geometry, also when the window is maximised.
    QRect normal;
    bool maximised = false;
};

// The main window's placement at start-up from the stored one; screens[0] is
// the primary screen. Only show state 3 maximises; every other state shows
// the window normal. A rectangle without area is the default one. A
// rectangle that meets no screen (a screen since unplugged) is replaced by
// the default size centred in the primary work area. A window of exactly
// 1024 x 768 on a screen of exactly that size ends at the work area's right
// and bottom edges, so it does not cover the panel.
StartupPlacement ComputeStartupPlacement(const WindowPlacement& stored,
                                         const std::vector<platform::ScreenArea>& screens);
