/*
 * Works out where pictures lie in the pane and how large they are drawn. A cell comes from
 * GetCellRect, its integer percent from CellScale, and DrawnSize and DrawnOffset turn that percent
 * into a size and a position. ComputeScrollRanges goes through the same scale, so the bars agree
 * with the drawing. Nothing is stored between calls.
 */
#include "viewer/PaneGeometry.h"

#include <algorithm>

namespace flviewer {

namespace {

constexpr int kSingleCellZoom = 95;

}  // namespace

int CellCount(int pictures)
{
    if (pictures <= 1)
        return 1;
    if (pictures == 2)
        return 2;
    // Three pictures use the 2 x 2 grid and five the 3 x 2 grid, which leaves one cell free.
    return pictures <= 4 ? 4 : 6;
}

QRect GetCellRect(const QRect& client, int pictures, int i)
{
    int left = client.left();
    int top = client.top();
    // Right and bottom are exclusive here, unlike QRect::right(), which is one pixel less.
    int right = left + client.width();
    int bottom = top + client.height();
    const int width = right - left;
    const int height = bottom - top;
    switch (CellCount(pictures)) {
    case 2:
        // At an odd width of 101 both columns are 51 wide and share the middle pixel column.
        if (i % 2 == 0)
            right -= width / 2;
        else
            left += width / 2;
        break;
    case 4:
        if (i % 2 == 0)
            right -= width / 2;
        else
            left += width / 2;
        if (i % 4 < 2)
            bottom -= height / 2;
        else
            top += height / 2;
        break;
    case 6: {
        const int column = (i % 6) % 3;
        // A width of 100 gives columns of 33, 34 and 33.
        const int third = width / 3;
        // The middle column takes what the outer two leave.
        if (column == 0) {
            right = left + third;
        } else if (column == 1) {
            left += third;
            right -= third;
        } else {
            left = right - third;
        }
        if (i % 6 < 3)
            bottom -= height / 2;
        else
            top += height / 2;
        break;
    }
    default:
        break;
    }
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

int DrawnZoom(int zoom, int cells)
{
    return zoom == 100 && cells == 1 ? kSingleCellZoom : zoom;
}

int CellScale(QSize picture, QSize cell, int zoom)
{
    // A picture without area would divide by zero.
    if (picture.width() <= 0 || picture.height() <= 0 || cell.width() <= 0 || cell.height() <= 0)
        return 0;
    // Multiplied in 64 bits before dividing, to keep precision without overflow. A 4000 x 2000
    // picture in an 800 x 600 cell at 100 gives 30 by height and 20 by width; the smaller, 20,
    // fits both sides and draws 800 x 400.
    const qint64 byHeight = qint64(cell.height()) * zoom / picture.height();
    const qint64 byWidth = qint64(cell.width()) * zoom / picture.width();
    return static_cast<int>(std::min(byHeight, byWidth));
}

QSize DrawnSize(QSize picture, int scale)
{
    return QSize(static_cast<int>(qint64(picture.width()) * scale / 100),
                 static_cast<int>(qint64(picture.height()) * scale / 100));
}

QPoint DrawnOffset(QSize drawn, QSize cell)
{
    return QPoint(drawn.width() < cell.width() ? (cell.width() - drawn.width()) / 2 : 0,
                  drawn.height() < cell.height() ? (cell.height() - drawn.height()) / 2 : 0);
}

ScrollRanges ComputeScrollRanges(QSize picture, QSize available, int zoom)
{
    ScrollRanges ranges;
    if (zoom <= 100)
        return ranges;
    // A 4000 x 2000 picture at zoom 200 in 800 x 600 scales to 40 percent, drawn 1600 x 800: the
    // horizontal range is 800 with page 800, the vertical 200 with page 600.
    const QSize drawn = DrawnSize(picture, CellScale(picture, available, zoom));
    if (available.width() < drawn.width())
        ranges.horizontal = {drawn.width() - available.width(), available.width()};
    if (available.height() < drawn.height())
        ranges.vertical = {drawn.height() - available.height(), available.height()};
    return ranges;
}

}  // namespace flviewer
