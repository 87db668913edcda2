#pragma once

#include <string>

// The sizes the side and bottom bars come up at: the work palette's width
// and the page list's height, as the user left them under the main window's
// key, or the panes' default sizes. A stored size below the pane's minimum
// (a bar once squeezed to a strip) counts as none, so a bar never comes back
// collapsed.
struct BarSizes {
    // The work palette's 185 and the page list's 67 dialog units (6 x 13
    // pixels per 4 x 8 units).
    static constexpr int kDefaultWorkPaletteWidth = 185 * 3 / 2;
    static constexpr int kDefaultPageListHeight = 67 * 13 / 8;
    // The palette's two buttons and a few thumbnails side by side.
    static constexpr int kMinWorkPaletteWidth = 180;
    static constexpr int kMinPageListHeight = 60;

    int workPaletteWidth = kDefaultWorkPaletteWidth;
    int pageListHeight = kDefaultPageListHeight;

    // The stored size, or the fallback when missing or below the minimum.
    static int StoredOrDefault(bool stored, int value, int minimum, int fallback);
    // What was stored under the window's key, each size checked as above.
    static BarSizes Load(const std::string& key);
    // Writes both sizes; a hidden bar's size is not written (pass 0).
    static void Save(const std::string& key, int workPaletteWidth, int pageListHeight);
};
