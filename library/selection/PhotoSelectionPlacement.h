#pragma once

#include "common/ScreenPlacement.h"

#include <string>

// Where the photo selection window is stored: its show state and normal
// rectangle (the photo viewer shows its own window there too).
std::string PhotoSelectionPlacementKey();

// Without a stored rectangle the window is 1024 x 768, centred on its
// owner.
inline constexpr FlRect kDefaultPhotoSelectionRect{0, 0, 1024, 768};

// The window's placement from the stored one on the screens there are now
// (see PlaceOnScreens).
ScreenPlacement ComputePhotoSelectionPlacement(const WindowPlacement& stored,
                                               const std::vector<platform::ScreenArea>& screens);
