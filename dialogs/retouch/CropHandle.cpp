/*
 * Places a handle square against the crop rectangle and turns pointer positions into edge
 * positions. The Moves tests on the type decide both, so a corner, which answers to two of them,
 * is handled by the same code as an edge.
 */
#include "dialogs/retouch/CropHandle.h"

void CropHandle::Layout(const FlRect& crop)
{
    const int half = kSize / 2;
    const int centreX = (crop.left + crop.right) / 2;
    const int middleY = (crop.top + crop.bottom) / 2;
    if (MovesLeft())
        rect_.left = crop.left - kSize;
    else if (MovesRight())
        rect_.left = crop.right;
    else
        rect_.left = centreX - half;
    rect_.right = rect_.left + kSize;
    if (MovesTop())
        rect_.bottom = crop.top;
    else if (MovesBottom())
        rect_.bottom = crop.bottom - kSize;
    else
        rect_.bottom = middleY - half;
    rect_.top = rect_.bottom + kSize;
}

bool CropHandle::Contains(const FlPoint& point) const
{
    return point.x >= rect_.left && point.x <= rect_.right && point.y >= rect_.bottom && point.y <= rect_.top;
}

FlPoint CropHandle::InnerSide(const FlPoint& pointer) const
{
    const int half = kSize / 2;
    FlPoint inner = pointer;
    // A left handle centred at x 900 has its inner side at 1000, where the crop's left edge goes.
    if (MovesLeft())
        inner.x += half;
    if (MovesRight())
        inner.x -= half;
    if (MovesTop())
        inner.y -= half;
    if (MovesBottom())
        inner.y += half;
    return inner;
}
