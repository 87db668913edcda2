/*
 * Works out the rectangle a text frame needs to hold its text and puts it on the frame.
 * GrownTextRect grows each axis on its own, then turns the result into scale factors and lets the
 * tracker compute the final rectangle from them. ApplyFrameRect sets a rectangle and asks for the
 * repaint. Edges are computed in 64 bits and clamped to int, so extreme coordinates saturate
 * instead of overflowing.
 */
#include "view/text/TextFrameGrowth.h"

#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/ResizeInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "view/proxy/CFLViewServices.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

int ClampToInt(long long value)
{
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One axis of a frame grown to `size`: from the kept edge, or about the
// middle when neither or both are kept. Both kept with unequal scale factors
// grow from the low edge; with equal ones about the middle, and then neither
// counts as kept any more.
void GrowSpan(int size, bool unequalScales, bool* keepLow, bool* keepHigh, std::int32_t* low, std::int32_t* high)
{
    if (*keepLow && *keepHigh) {
        if (unequalScales) {
            *high = ClampToInt(static_cast<long long>(*low) + size);
            // Both flags stay set on this path, so the caller has to drop one before it builds the
            // anchors.
            return;
        }
        *keepLow = false;
        *keepHigh = false;
    }
    if (*keepLow) {
        *high = ClampToInt(static_cast<long long>(*low) + size);
    } else if (*keepHigh) {
        *low = ClampToInt(static_cast<long long>(*high) - size);
    } else {
        // For 100 to 300 and size 301 the middle is 200 and each half 150, giving 50 to 350: an
        // odd size loses one unit.
        const long long middle = *low + (static_cast<long long>(*high) - *low) / 2;
        *low = ClampToInt(middle - size / 2);
        *high = ClampToInt(middle + size / 2);
    }
}

}  // namespace

FlRect GrownTextRect(CFLAbstractTracker* frame, const ResizeInfo* resize, const FlRect& rect, FrameGrowth growth)
{
    FlRect grown = rect;
    if (!resize) {
        if (growth.height)
            grown.bottom = ClampToInt(static_cast<long long>(rect.top) + *growth.height);
        if (growth.width)
            grown.right = ClampToInt(static_cast<long long>(rect.left) + *growth.width);
        return grown;
    }
    bool keepLeft = resize->keepLeft != 0;
    bool keepRight = resize->keepRight != 0;
    bool keepTop = resize->keepTop != 0;
    bool keepBottom = resize->keepBottom != 0;
    const bool unequalScales = resize->scaleX != resize->scaleY;
    if (growth.height)
        GrowSpan(*growth.height, unequalScales, &keepTop, &keepBottom, &grown.top, &grown.bottom);
    if (growth.width)
        GrowSpan(*growth.width, unequalScales, &keepLeft, &keepRight, &grown.left, &grown.right);
    // A frame without extent has no scale to grow by.
    if (rect.Width() == 0 || rect.Height() == 0)
        return grown;
    // The factors are relative to the old rectangle: 1000 x 1500 grown to 1000 x 3000 gives sx 1
    // and sy 2.
    const double sx = double(grown.Width()) / rect.Width();
    const double sy = double(grown.Height()) / rect.Height();
    // Two kept edges cannot both hold on an axis whose size changes, so the high one gives way, as
    // in GrowSpan. An unchanged axis has a factor of exactly 1 and keeps both.
    if (sy != 1 && keepTop && keepBottom)
        keepBottom = false;
    if (sx != 1 && keepLeft && keepRight)
        keepRight = false;
    // Each edge has its own byte, left lowest, then right, top and bottom: left and top kept give
    // 0x10001.
    const int anchors = (keepLeft ? 0x1 : 0) | (keepRight ? 0x100 : 0) | (keepTop ? 0x10000 : 0)
                        | (keepBottom ? 0x1000000 : 0);
    FlRect scaled;
    return frame->GetScaledRectPacked(sx, sy, anchors, &scaled) ? scaled : grown;
}

void ApplyFrameRect(CFLAbstractTracker* frame, CFLAbstractCommand* command, const FlRect& rect,
                    CFLViewServices* window)
{
    // Set before the areas are collected, so that they are those of the frame at its new size.
    frame->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    std::vector<RedrawArea> areas;
    if (command && frame->GetInvalidRects(&areas) && !areas.empty())
        command->AddInvalidRects(std::move(areas));
    if (window)
        window->InvalidateWindow(true);
}
