#pragma once

#include <vector>

namespace flviewer {

// The photo viewer shows at most this many selected photos side by side.
inline constexpr int kMaxShownPhotos = 6;

struct SelectionLimit {
    // The entries to show, the earliest kept last.
    std::vector<int> kept;
    // Selected entries to deselect, in index order.
    std::vector<int> dropped;
};

// Keeps at most kMaxShownPhotos of the selected entries: first those new
// since the previous selection, then the old ones, each time the nearest to
// the caret first (walking down from it and up from the one after it in
// turn). So a seventh photo Ctrl-clicked is kept with the five old ones
// nearest to it, and is shown last.
SelectionLimit LimitSelection(const std::vector<bool>& selected, const std::vector<int>& previous, int caret);

}  // namespace flviewer
