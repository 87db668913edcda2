/*
 * Keeps a window's show state and rectangle as two separate values under one key in the user's
 * settings, and reads them back with a default for what is missing.
 */
#include "common/WindowPlacement.h"

#include "common/RegistryAccess.h"
#include "platform/PlacementText.h"

using platform::RegHive;

bool LoadWindowPlacement(const std::string& key, int* showState, FlRect* rect,
                         const FlRect& defaultRect)
{
    std::uint32_t state = 0;
    if (showState)
        *showState = ReadRegDword(RegHive::User, key, "WndState", &state) ? static_cast<int>(state) : 1;
    if (!rect)
        return true;
    *rect = defaultRect;

    std::string text;
    if (!ReadRegString(RegHive::User, key, "Position", &text))
        return true;
    // The result needs no check: rect already holds defaultRect, which stands when the text has
    // fewer than four numbers.
    platform::ParsePlacementPosition(text, rect);
    return true;
}

WindowPlacement LoadWindowPlacement(const std::string& key, const FlRect& defaultRect)
{
    WindowPlacement placement;
    LoadWindowPlacement(key, &placement.showState, &placement.rect, defaultRect);
    return placement;
}

bool SaveWindowPlacement(const std::string& key, int showState, int left, int top, int right,
                         int bottom)
{
    const bool stateWritten =
        WriteRegDword(RegHive::User, key, "WndState", static_cast<std::uint32_t>(showState));
    const std::string position = platform::FormatPlacementPosition(left, top, right, bottom);
    // The write stands first in the expression, so the position is still stored when writing the
    // state failed.
    return WriteRegString(RegHive::User, key, "Position", position) && stateWritten;
}
