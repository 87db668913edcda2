#pragma once

#include "common/WindowPlacement.h"
#include "platform/system/Screen.h"

#include <QRect>

#include <vector>

struct ScreenPlacement {
    // The normal (restored) geometry, also when the window is maximised.
    QRect normal;
    bool maximised = false;
};

// A stored window placement made fit for the screens there are now;
// screens[0] is the primary screen. Only show state 3 maximises; every other
// state shows the window normal. A rectangle without area is `defaultRect`.
// A rectangle that meets no screen (a screen since unplugged) is replaced by
// the default size centred in the primary work area. A window of exactly
// 1024 x 768 on a screen of exactly that size ends at the work area's right
// and bottom edges, so it does not cover the panel.
ScreenPlacement PlaceOnScreens(const WindowPlacement& stored, const FlRect& defaultRect,
                               const std::vector<platform::ScreenArea>& screens);
