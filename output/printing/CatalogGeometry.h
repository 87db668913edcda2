#pragma once

#include "platform/FlGeometry.h"

// Where a template catalogue puts things on a sheet, in 0.01 mm from the
// top-left corner of the printable area, Y downwards: a title, then a grid
// of 50 mm cells, each with a page thumbnail fitted and centred in it, a
// frame around it and its caption 2 mm below.
namespace catalog {

inline constexpr int kCellSide = 5000;
inline constexpr int kTitleLeft = 1500;
inline constexpr int kTitleTop = 1000;

struct Grid {
    int columns = 0;
    int rows = 0;
    int CellsPerSheet() const { return columns * rows; }
    bool IsEmpty() const { return columns <= 0 || rows <= 0; }
};

// The cells that fit a printable area of whole millimetres; none below
// zero.
Grid GridFor(int printableWidthMm, int printableHeightMm);
// The cell of column c and row r, from 0.
FlRect CellBox(int column, int row);
// The picture of that size fitted into the box and centred in it; false for
// a picture without area.
bool PicturePlace(const FlSize& picture, const FlRect& box, FlRect* out);
// The top-left corner of a caption of that width, centred under the box.
FlPoint CaptionPlace(const FlRect& box, int textWidth);
// The printer's dots per inch, 300 where it tells none.
int PrintDpi(int resolution);

}  // namespace catalog
