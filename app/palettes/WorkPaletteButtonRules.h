#pragma once

#include "model/trackers/PageCounts.h"
#include "model/trackers/SelectionCounts.h"

// Whether the work palette's Insert and Replace can do anything for the
// active tab, from the page's items, the page's selection and the number of
// thumbnails selected in the tab's visible list.
struct WorkPaletteButtons {
    bool insert = false;
    bool replace = false;

    friend bool operator==(const WorkPaletteButtons&, const WorkPaletteButtons&) = default;
};

// The tabs, as the palette numbers them.
enum WorkPaletteTab { kPhotoTab = 0, kClipartTab = 1, kTemplateTab = 2 };

WorkPaletteButtons WorkPaletteButtonRules(int tab, const PageCounts& page, const SelectionCounts& selected,
                                          int selectedThumbnails);
