/*
 * Turns a handle kind into an offset by measuring the rectangle's edges from its rounded centre.
 */
#include "model/handles/RectHandleOffsets.h"

#include "model/geometry/ModelGeometry.h"
#include "model/trackers/TrackerType.h"

bool GetRectHandleOffset(int kind, const FlRect& rect, int rotateDistance, FlPoint* offset)
{
    const FlPoint c = GetRectCenter(rect);
    // Opposite offsets may differ by one because the centre is rounded: edges 0 and 101 have
    // centre 50, giving -50 and 51.
    const int left = rect.left - c.x;
    const int top = rect.top - c.y;
    const int right = rect.right - c.x;
    const int bottom = rect.bottom - c.y;
    switch (kind) {
    case kHandleTopLeft: *offset = {left, top}; return true;
    case kHandleTop: *offset = {0, top}; return true;
    case kHandleTopRight: *offset = {right, top}; return true;
    case kHandleRight: *offset = {right, 0}; return true;
    case kHandleBottomRight: *offset = {right, bottom}; return true;
    case kHandleBottom: *offset = {0, bottom}; return true;
    case kHandleBottomLeft: *offset = {left, bottom}; return true;
    case kHandleLeft: *offset = {left, 0}; return true;
    // Up is negative y, so a top offset of -25 and a distance of 300 give -325.
    case kHandleRotate: *offset = {0, top - rotateDistance}; return true;
    default: return false;
    }
}
