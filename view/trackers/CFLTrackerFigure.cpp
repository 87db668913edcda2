/*
 * Gives a figure its default stroke and fill and builds the item that holds its drop shadow.
 */
#include "view/trackers/CFLTrackerFigure.h"

#include "model/CmdResult.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/trackers/ShadowShape.h"

namespace {

constexpr StrokeAttr kDefaultStroke{.needStroke = 1, .color = {50, 100, 200}, .thickness = 100,
                                    .type = kStrokeSolid};
constexpr FillAttr kDefaultFill{.needFill = 1, .color = {100, 150, 255}};

}  // namespace

CFLTrackerFigure::CFLTrackerFigure(int left, int top, int right, int bottom)
    : CFLTrackerRect(left, top, right, bottom)
{
    typeCode_ = kTrackerFigure;
    style_.stroke = kDefaultStroke;
    style_.fill = kDefaultFill;
    style_.transparency = 0;
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerFigure::Clone(int) const
{
    std::unique_ptr<CFLTrackerFigure> copy(new CFLTrackerFigure(*this));
    copy->PlaceCopyHandles();
    return copy;
}

// The new shadow replaces the old one only in the last step, so a failure on the way leaves
// shadowItem_ as it was.
int CFLTrackerFigure::CreateShadow(const ShadowAttr& values, bool buildBitmap)
{
    std::shared_ptr<gfx::Bitmap> picture;
    // These scales stay at 1 when no bitmap is built; otherwise MakeShapeShadowBitmap sets them,
    // and a zero in either counts as failure.
    double scales[2] = {1.0, 1.0};
    if (values.dropShadow == 1 && buildBitmap) {
        FlSize shape;
        if (!FitShadowShape(rect_, &shape))
            return kCmdShadowFailed;
        picture = MakeShapeShadowBitmap(shape.cx, shape.cy, GetItemKind(), style_.transparency, &values, scales);
        if (!picture || scales[0] == 0 || scales[1] == 0)
            return kCmdShadowFailed;
    }
    // The item is made even with the shadow switched off or no bitmap asked for, so that it still
    // carries the values.
    auto shadow = std::make_unique<CFLItemShadowImage>(this, values, scales[0], scales[1]);
    if (picture && shadow->SetBitmap(std::move(picture)) != 1)
        return kCmdShadowFailed;
    shadowItem_ = std::move(shadow);
    return 1;
}
