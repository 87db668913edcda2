/*
 * Turns a grid pitch into whole view-unit steps and lists the lines from them; snapping goes
 * through the same steps, so it follows the drawn lines.
 */
#include "view/painting/PageGrid.h"

#include "platform/RealToInt.h"

#include <algorithm>
#include <cstdint>

bool ComputeGridSteps(int pitch, double scale, GridSteps* out)
{
    if (!out || pitch <= 0 || !(scale > 0))
        return false;
    const int scaled = std::max(ClampTruncToInt(pitch * scale), 1);
    const int major = ClampTruncToInt(std::max(double(ClampTruncToInt(10.0 * pitch * scale)), 10.0 * scaled));
    const int k = scaled < kFinestGridStep ? kFinestGridStep / scaled + 1 : 1;
    out->step = scaled * k;
    out->major = ClampTruncToInt(double(major) * k);
    return true;
}

std::vector<int> GridLinePositions(int first, int limit, int direction, const GridSteps& steps)
{
    std::vector<int> lines;
    if (steps.step <= 0 || steps.major <= 0 || (direction != 1 && direction != -1))
        return lines;
    const auto before = [&](std::int64_t p) { return direction > 0 ? p < limit : p > limit; };
    // 64 bits wide, so a step past a limit near the end of int cannot overflow.
    std::int64_t p = first;
    for (std::int64_t n = 0; before(p); ++n) {
        if (n % 10 == 0) {
            p = first + direction * (n / 10) * std::int64_t(steps.major);
            if (!before(p))
                break;
        }
        lines.push_back(static_cast<int>(p));
        p += direction * std::int64_t(steps.step);
    }
    return lines;
}

int GridSnapStep(int pitch, double pageToViewScale, double viewToPageScale)
{
    GridSteps steps;
    if (!ComputeGridSteps(pitch, pageToViewScale, &steps))
        return 0;
    return ClampTruncToInt(steps.step * viewToPageScale);
}
