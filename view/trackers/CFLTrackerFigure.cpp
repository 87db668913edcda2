#include "view/trackers/CFLTrackerFigure.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "platform/gfx/Bitmap.h"
#include "view/ImagingHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The shape is drawn for its shadow at most this many pixels on a side.
constexpr int kShadowShapeBox = 600;

constexpr StrokeAttr kDefaultStroke{.needStroke = 1, .color = {50, 100, 200}, .thickness = 100,
                                    .type = kStrokeSolid};
constexpr FillAttr kDefaultFill{.needFill = 1, .color = {100, 150, 255}};

// The pixel size the shape is drawn at for its shadow; false for a shape
// without area. A slender shape keeps at least one pixel across, where the
// fit alone would leave it none and so no shadow at all.
bool ShadowShapeSize(const FlRect& rect, FlSize* out)
{
    const int width = ClampTruncToInt(std::abs(double(rect.right) - rect.left));
    const int height = ClampTruncToInt(std::abs(double(rect.bottom) - rect.top));
    if (width == 0 || height == 0
        || FitSizeInside(width, height, kShadowShapeBox, kShadowShapeBox, out) < 0)
        return false;
    out->cx = std::max(out->cx, 1);
    out->cy = std::max(out->cy, 1);
    return true;
}

}  // namespace

CFLTrackerFigure::CFLTrackerFigure(int left, int top, int right, int bottom)
    : CFLTrackerRect(left, top, right, bottom)
{
    typeCode_ = kTrackerFigure;
    stroke_ = kDefaultStroke;
    fill_ = kDefaultFill;
    transparency_ = 0;
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerFigure::Clone(int) const
{
    std::unique_ptr<CFLTrackerFigure> copy(new CFLTrackerFigure(*this));
    copy->PlaceCopyHandles();
    return copy;
}

int CFLTrackerFigure::CreateShadow(const ShadowAttr& values, bool buildBitmap)
{
    std::shared_ptr<gfx::Bitmap> picture;
    double scales[2] = {1.0, 1.0};
    if (values.dropShadow == 1 && buildBitmap) {
        FlSize shape;
        if (!ShadowShapeSize(rect_, &shape))
            return kCmdShadowFailed;
        picture = MakeShapeShadowBitmap(shape.cx, shape.cy, GetItemKind(), transparency_, &values, scales);
        if (!picture || scales[0] == 0 || scales[1] == 0)
            return kCmdShadowFailed;
    }
    auto shadow = std::make_unique<CFLItemShadowImage>(this, values, scales[0], scales[1]);
    if (picture && shadow->SetBitmap(std::move(picture)) != 1)
        return kCmdShadowFailed;
    shadowItem_ = std::move(shadow);
    return 1;
}
