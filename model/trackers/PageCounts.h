#pragma once

// The items of the current page counted by kind, group members with their
// group, as the work palette and the menu rules read them. Each line counts
// once, among the lines and figures.
struct PageCounts {
    int total = 0;
    int photos = 0;            // photo frames holding a photo (kind 5)
    int cliparts = 0;          // kind 6
    int linesAndFigures = 0;   // kinds 0 to 3
    int layoutFrames = 0;      // kinds 7 and 8
    int texts = 0;             // kind 4
    int groups = 0;            // kind 9
    int horizontalGuides = 0;  // kind 12
    int verticalGuides = 0;    // kind 13
    int emptyPhotoFrames = 0;  // kind 10

    friend bool operator==(const PageCounts&, const PageCounts&) = default;
};
