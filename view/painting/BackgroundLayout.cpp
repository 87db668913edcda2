/*
 * Places a background picture in whole units, either once, scaled to fit, or as a grid of tiles
 * that is counted first and then asked for tile by tile.
 */
#include "view/painting/BackgroundLayout.h"

#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "platform/RealToInt.h"

#include <cstdlib>

bool FitBackgroundRect(const FlRect& page, FlSize picture, FlRect* out)
{
    if (!out || picture.cx <= 0 || picture.cy <= 0)
        return false;
    FlSize fitted;
    if (FitSizeInside(picture.cx, picture.cy, std::abs(page.Width()), std::abs(page.Height()), &fitted) < 0)
        return false;
    *out = MakeRectAroundCenter(GetRectCenter(page), fitted);
    return true;
}

// A page 1000 wide with tiles 300 wide gets 1000 / 300 + 1 = 4 columns.
bool CountBackgroundTiles(FlSize page, FlSize tile, int* rows, int* columns)
{
    if (!rows || !columns || tile.cx <= 0 || tile.cy <= 0)
        return false;
    *rows = std::abs(page.cy) / tile.cy + 1;
    *columns = std::abs(page.cx) / tile.cx + 1;
    return true;
}

BackgroundTile GetBackgroundTile(FlSize tile, int row, int column)
{
    // Doubles keep the product from overflowing before the clamp. A 300-wide tile in column 1
    // starts at 280 and is 340 wide.
    return {{ClampTruncToInt(double(column) * tile.cx - kTileOverlap),
             ClampTruncToInt(double(row) * tile.cy - kTileOverlap)},
            {ClampTruncToInt(double(tile.cx) + 2 * kTileOverlap),
             ClampTruncToInt(double(tile.cy) + 2 * kTileOverlap)}};
}
