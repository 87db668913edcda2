#pragma once

#include "platform/FlGeometry.h"

#include <array>
#include <optional>

// The program's constant tables. Constant-initialised, so they exist before
// any code runs and need no order at start or exit.

// The placement modes that the placement commands of the add-page,
// background and free-mount dialogs choose.
struct PlacementModeEntry {
    int commandId = 0;
    int mode = 0;
};

inline constexpr std::array<PlacementModeEntry, 3> kPlacementModes{{
    {40000, 0},
    {40001, 1},
    {40002, 2},
}};

// The placement mode of a command; none for a command that chooses no mode.
constexpr std::optional<int> PlacementModeForCommand(int commandId)
{
    for (const PlacementModeEntry& entry : kPlacementModes) {
        if (entry.commandId == commandId)
            return entry.mode;
    }
    return std::nullopt;
}

// Page images: the small ones of the page list and the page commands, the
// large ones of the page list, the export command and the job store.
inline constexpr FlSize kSmallPageImageSize{160, 120};
inline constexpr FlSize kLargePageImageSize{1024, 768};

// Backgrounds of the colour swatch button, the crop dialog and the image
// strip list.
inline constexpr FlColorRef kLightGrey = MakeFlColorRef(141, 141, 141);
// The crop dialog.
inline constexpr FlColorRef kMidGrey = MakeFlColorRef(128, 128, 128);
