#include "view/trackers/ShadowShape.h"

#include "model/geometry/GeometryHelpers.h"
#include "platform/RealToInt.h"

#include <algorithm>
#include <cmath>

namespace {

// The shape is drawn for its shadow at most this many pixels on a side; the
// shadow item scales the shadow to the tracker.
constexpr int kShadowShapeBox = 600;

}  // namespace

bool FitShadowShape(const FlRect& rect, FlSize* out)
{
    const int width = ClampTruncToInt(std::abs(double(rect.right) - rect.left));
    const int height = ClampTruncToInt(std::abs(double(rect.bottom) - rect.top));
    if (!out || width == 0 || height == 0
        || FitSizeInside(width, height, kShadowShapeBox, kShadowShapeBox, out) < 0)
        return false;
    out->cx = std::max(out->cx, 1);
    out->cy = std::max(out->cy, 1);
    return true;
}
