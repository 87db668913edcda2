/*
 * Works out where things go on a catalogue sheet: GridFor tells how many cells fit, CellBox places
 * one of them, and PicturePlace and CaptionPlace centre their content on that box.
 */
#include "output/printing/CatalogGeometry.h"

#include "model/geometry/GeometryHelpers.h"

#include <algorithm>

namespace catalog {

namespace {

constexpr int kCellPitchX = 6000;
constexpr int kCellPitchY = 8000;
constexpr int kGridLeft = 1500;
constexpr int kGridTop = 2000;
// What the columns and rows leave free on the right and below.
constexpr int kRightMargin = 500;
constexpr int kTopBand = 2000;
constexpr int kCaptionGap = 5200;
constexpr int kFallbackDpi = 300;

}  // namespace

Grid GridFor(int printableWidthMm, int printableHeightMm)
{
    Grid grid;
    // For 200 mm, 19500 / 6000 gives 3 columns, the last one ending at 18500, 1500 short of the
    // edge.
    grid.columns = std::max(0, (printableWidthMm * 100 - kRightMargin) / kCellPitchX);
    grid.rows = std::max(0, (printableHeightMm * 100 - kTopBand) / kCellPitchY);
    return grid;
}

FlRect CellBox(int column, int row)
{
    const int left = kGridLeft + kCellPitchX * column;
    const int top = kGridTop + kCellPitchY * row;
    return {left, top, left + kCellSide, top + kCellSide};
}

bool PicturePlace(const FlSize& picture, const FlRect& box, FlRect* out)
{
    if (picture.cx <= 0 || picture.cy <= 0)
        return false;
    const int boxWidth = box.right - box.left;
    const int boxHeight = box.bottom - box.top;
    FlSize fitted;
    // A fit that leaves a side at zero or less is refused, so *out is written only on success.
    if (FitSizeInside(picture.cx, picture.cy, boxWidth, boxHeight, &fitted) < 0 || fitted.cx <= 0 || fitted.cy <= 0)
        return false;
    const int left = box.left + (boxWidth - fitted.cx) / 2;
    const int top = box.top + (boxHeight - fitted.cy) / 2;
    *out = {left, top, left + fitted.cx, top + fitted.cy};
    return true;
}

FlPoint CaptionPlace(const FlRect& box, int textWidth)
{
    // For a box from 1500 to 6500 a caption 1000 wide starts at 3500; one wider than the box hangs
    // over on both sides.
    return {box.left + (box.right - box.left) / 2 - textWidth / 2, box.top + kCaptionGap};
}

int PrintDpi(int resolution) { return resolution > 0 ? resolution : kFallbackDpi; }

}  // namespace catalog
