#pragma once

#include <array>
#include <vector>

class CFLAbstractTracker;

// The items of a page sorted by kind, in array order; the trackers belong to
// the page. One list is filled by no kind: the tool windows index the lists
// by position, so it keeps its place.
struct ItemLists {
    enum Index : int {
        kGroups,
        kFigures,
        kLines,
        kPhotoFrames,
        kCliparts,
        kLayoutFrames,
        kTexts,
        kEmptyPhotoFrames,
        kUnused,
        kGuides,
        kCount,
    };

    std::array<std::vector<CFLAbstractTracker*>, kCount> lists;

    void Clear()
    {
        for (auto& list : lists)
            list.clear();
    }
};
