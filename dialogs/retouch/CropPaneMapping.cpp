/*
 * Fits a picture into a pane and converts between stored crop fractions, pane units and picture
 * pixels. The constructor fixes the image rectangle and scale once, and both conversions measure
 * from that rectangle's left and top edges. Vertical distances are taken downwards from the top,
 * which turns the pane's upward y into the picture's downward y.
 */
#include "dialogs/retouch/CropPaneMapping.h"

#include <algorithm>
#include <cmath>

namespace {

int Round(double v) { return int(std::lround(v)); }

}  // namespace

CropPaneMapping::CropPaneMapping(const FlRect& pane, const FlSize& imagePixels)
    : imagePixels_(imagePixels)
{
    imageRect_ = FitInPane(pane, imagePixels.cx * kUnitsPerPixel, imagePixels.cy * kUnitsPerPixel, &scale_);
}

FlRect CropPaneMapping::FitInPane(const FlRect& pane, double pictureWidth, double pictureHeight, double* scale)
{
    // The absolute difference accepts a pane whose y runs either way.
    const double innerWidth = std::abs(pane.right - pane.left) - 2.0 * kPaneMargin;
    const double innerHeight = std::abs(pane.top - pane.bottom) - 2.0 * kPaneMargin;
    *scale = 0.0;
    if (pictureWidth <= 0 || pictureHeight <= 0 || innerWidth <= 0 || innerHeight <= 0)
        return {};
    // The smaller of the two scales: a nearly square picture fitted by its
    // width alone would stick out of a pane that is wider than high.
    *scale = std::min(innerWidth / pictureWidth, innerHeight / pictureHeight);
    const int width = Round(pictureWidth * *scale);
    const int height = Round(pictureHeight * *scale);
    const int centreX = (pane.left + pane.right) / 2;
    const int middleY = (pane.top + pane.bottom) / 2;
    FlRect r;
    r.left = centreX - width / 2;
    r.right = r.left + width;
    r.top = middleY + height / 2;
    // Taking the bottom from the top keeps the exact height when it is odd: 101 gives middle + 50
    // and middle - 51.
    r.bottom = r.top - height;
    return r;
}

FlRect CropPaneMapping::UnitsFromCrop(const CropAttr& crop) const
{
    if (crop.IsNoCrop())
        return imageRect_;
    // Crop values are fractions of the picture. At 10 units per pixel, a left of 0.25 in a picture
    // 400 pixels wide is pixel 100, or 1000 units right of the image's left edge.
    const double perPixel = kUnitsPerPixel * scale_;
    return {imageRect_.left + Round(crop.left * imagePixels_.cx * perPixel),
            imageRect_.top - Round(crop.top * imagePixels_.cy * perPixel),
            imageRect_.left + Round(crop.right * imagePixels_.cx * perPixel),
            imageRect_.top - Round(crop.bottom * imagePixels_.cy * perPixel)};
}

FlRect CropPaneMapping::PixelsFromUnits(const FlRect& units) const
{
    const double perPixel = kUnitsPerPixel * scale_;
    // A picture that could not be fitted has scale 0; the empty result avoids dividing by it.
    if (perPixel <= 0)
        return {};
    // Clamping puts a point outside the picture on its nearest border, so rounding cannot yield a
    // pixel position beyond the size.
    const auto x = [&](int u) { return std::clamp(Round((u - imageRect_.left) / perPixel), 0, imagePixels_.cx); };
    const auto y = [&](int u) { return std::clamp(Round((imageRect_.top - u) / perPixel), 0, imagePixels_.cy); };
    return {x(units.left), y(units.top), x(units.right), y(units.bottom)};
}
