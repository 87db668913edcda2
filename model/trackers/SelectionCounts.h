#pragma once

// The selected items of the current page counted by kind, as the menus, the
// palettes and the edit mode read them. Group members are not counted apart.
struct SelectionCounts {
    int total = 0;
    int photos = 0;            // photo frames holding a photo (kind 5)
    int cliparts = 0;          // kind 6
    int linesAndFigures = 0;   // kinds 0 to 3
    int layoutFrames = 0;      // kinds 7 and 8
    int texts = 0;             // kind 4
    int groups = 0;            // kind 9
    int horizontalGuides = 0;  // kind 12
    int verticalGuides = 0;    // kind 13
    int linked = 0;            // items with a linked tracker (a photo and its file-name caption)
    int layoutAssociated = 0;  // items that belong to a layout frame
    int emptyPhotoFrames = 0;  // kind 10

    friend bool operator==(const SelectionCounts&, const SelectionCounts&) = default;
};
