#pragma once

#include "common/ScreenPlacement.h"

#include <string>
#include <vector>

// The job and template selection windows open 1024 x 768 when nothing is
// stored, centred on their owner.
inline constexpr FlRect kDefaultSelectionWindowRect{0, 0, 1024, 768};

// Where a selection window goes from its stored placement on the screens
// there are now (screens[0] the primary one). A stored rectangle exactly
// covering a screen is shrunk to that screen's work area, so the panel stays
// visible; one that meets no screen gets the default size centred in the
// primary work area; any other is kept. Show state 3 maximises.
ScreenPlacement PlaceSelectionWindow(const WindowPlacement& stored, const std::vector<platform::ScreenArea>& screens);

// The settings keys of the two windows.
std::string SelectJobKey();
std::string SelectTemplateKey();
