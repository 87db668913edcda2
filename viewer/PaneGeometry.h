#pragma once

#include <QRect>
#include <QSize>

namespace flviewer {

// The pane's arithmetic, kept apart from its painting so that the loaders
// size their display copies by the same rules the pane draws with. Halves,
// thirds and scales are integers rounded toward zero.

// Cells the pane is split into for a number of pictures: 1, 2, 4 or 6.
int CellCount(int pictures);
// The cell of picture i among the given number inside the client rectangle:
// one cell, two columns, 2 x 2, or 3 columns x 2 rows.
QRect GetCellRect(const QRect& client, int pictures, int i);
// The zoom a cell is drawn at: a single cell at 100 % leaves a margin.
int DrawnZoom(int zoom, int cells);
// The integer percent a w x h picture is scaled by to fit a cell at a zoom;
// 0 for a picture or cell without area, which then draws nothing.
int CellScale(QSize picture, QSize cell, int zoom);
// The picture's size at that scale.
QSize DrawnSize(QSize picture, int scale);
// Where the scaled picture's top left lies in its cell: centred on a side
// where it is smaller than the cell, else at the cell's edge.
QPoint DrawnOffset(QSize drawn, QSize cell);

// One scroll bar: a range from 0 to max with a page; max 0 is no bar.
struct ScrollRange {
    int max = 0;
    int page = 0;
};

struct ScrollRanges {
    ScrollRange horizontal;
    ScrollRange vertical;
};

// Scroll bars of a single picture zoomed above 100 % in the available area
// (the view rectangle less the scroll bars' extents). The range is the drawn
// size less a page, so a position lies between 0 and max. Nothing at or below
// 100 %, and nothing for a picture without area.
ScrollRanges ComputeScrollRanges(QSize picture, QSize available, int zoom);

}  // namespace flviewer
