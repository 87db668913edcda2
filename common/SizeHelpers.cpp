/*
 * Sorts paper sizes by area, reduces angles and scales sizes down to a box, in plain arithmetic
 * without shared state.
 */
#include "common/SizeHelpers.h"

#include <cstdint>

int GetPaperSizeClass(unsigned width, unsigned height)
{
    // Widened first, as a product such as 70000 * 70000 does not fit 32 bits.
    const std::uint64_t area = std::uint64_t(width) * height;
    if (area <= 9950000)
        return 0;
    if (area < 15940001)
        return 1;
    return 2;
}

int WrapDegrees(int degrees)
{
    return degrees % 360;
}

void FitSizeInBox(unsigned w, unsigned h, unsigned boxW, unsigned boxH, unsigned* outW, unsigned* outH)
{
    if (w == 0 || h == 0) {
        *outW = boxW;
        *outH = boxH;
        return;
    }
    const double ratioW = double(boxW) / w;
    const double ratioH = double(boxH) / h;
    // 400 x 300 in 200 x 200 has ratios 0.5 and 0.67: the width binds, giving 200 x 150.
    if (ratioW >= 1 && ratioH >= 1) {
        *outW = w;
        *outH = h;
    } else if (ratioW > ratioH) {
        *outW = static_cast<unsigned>(double(w) * boxH / h);
        *outH = boxH;
    } else {
        *outH = static_cast<unsigned>(double(h) * boxW / w);
        *outW = boxW;
    }
}
