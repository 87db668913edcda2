#pragma once

// Which editing aids the page view shows, and the grid's pitch in page
// units. The adapter switches them; painting reads them.
struct ViewAidsShown {
    bool grid = false;
    int gridPitch = 500;
    bool frameNumbers = false;
    bool horizontalGuides = true;
    bool verticalGuides = true;
};
