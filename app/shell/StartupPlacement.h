#pragma once

#include "common/ScreenPlacement.h"

// Where the main window goes when it was never placed.
inline constexpr FlRect kDefaultMainWindowRect{0, 0, 1024, 768};

using StartupPlacement = ScreenPlacement;

// The main window's placement at start-up from the stored one (see
// PlaceOnScreens).
StartupPlacement ComputeStartupPlacement(const WindowPlacement& stored,
                                         const std::vector<platform::ScreenArea>& screens);
