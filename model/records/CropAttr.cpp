/*
 * Converts a crop between pixel edges and fractions of the image size. GetPixelRect asks IsNoCrop
 * first, so NaN and infinite edges never reach the integer conversion in ScaleEdge.
 */
#include "model/records/CropAttr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Truncated, and kept inside the image so that a damaged record read from a
// file cannot point outside the pixels.
std::int32_t ScaleEdge(double fraction, std::int32_t extent)
{
    const double high = std::max(0, extent);
    // With an extent of 1000, 0.2505 gives 250, while 1.2 is held at 1000 and -0.5 at 0.
    return std::int32_t(std::clamp(fraction * extent, 0.0, high));
}

}  // namespace

bool CropAttr::IsNoCrop() const
{
    if (left == kNoCrop || top == kNoCrop || right == kNoCrop || bottom == kNoCrop)
        return true;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
        !std::isfinite(bottom))
        return true;
    return right - left == 0.0 || bottom - top == 0.0;
}

CropAttr CropAttr::FromPixelRect(const FlRect& pixels, const FlSize& imageSize)
{
    if (imageSize.cx == 0 || imageSize.cy == 0)
        return {};
    // Doubles keep the divisions below from being integer ones: a left edge of 250 in a width of
    // 1000 gives 0.25, not 0.
    const double width = imageSize.cx;
    const double height = imageSize.cy;
    return {pixels.left / width, pixels.top / height, pixels.right / width,
            pixels.bottom / height};
}

bool CropAttr::GetPixelRect(const FlSize& imageSize, FlRect* out) const
{
    if (out == nullptr || IsNoCrop())
        return false;
    *out = {ScaleEdge(left, imageSize.cx), ScaleEdge(top, imageSize.cy),
            ScaleEdge(right, imageSize.cx), ScaleEdge(bottom, imageSize.cy)};
    return true;
}
