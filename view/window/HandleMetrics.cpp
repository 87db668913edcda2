/*
 * Converts fixed view-unit sizes into page units with the scales of the shared setup. Update
 * stores the handle box and rotate offset, and their getters return those stored values, so it
 * must run again after the view-to-page scale changes. The grid step instead reads the maps at
 * each call.
 */
#include "view/window/HandleMetrics.h"

#include "platform/RealToInt.h"
#include "view/painting/PageGrid.h"
#include "view/window/ViewMapping.h"

namespace {

constexpr int kHandleViewSide = 150;
constexpr int kRotateHandleViewOffset = 500;
// The snapping distance in view units; page units while there are no maps.
constexpr int kSnapTolerance = 500;

}  // namespace

bool HandleMetrics::Update()
{
    // Without the map the sizes of the last successful update stay in place.
    if (!setup_.viewToPage)
        return false;
    const double scale = setup_.viewToPage->scale;
    // At 0.5 page units per view unit the box becomes 75 x -75 and the rotate offset 0, 250.
    const int side = ClampTruncToInt(kHandleViewSide * scale);
    handleSize_ = {side, -side};
    rotateHandleOffset_ = {0, ClampTruncToInt(kRotateHandleViewOffset * scale)};
    return true;
}

FlSize HandleMetrics::GetHandleViewSize() { return {kHandleViewSide, kHandleViewSide}; }

FlSize HandleMetrics::GetRotateHandleViewOffset() { return {0, kRotateHandleViewOffset}; }

int HandleMetrics::GetGridSnapStep(int pitch) const
{
    if (!setup_.HasMaps())
        return kFinestGridStep;
    return GridSnapStep(pitch, setup_.pageToView->scale, setup_.viewToPage->scale);
}

int HandleMetrics::GetSnapTolerance() const
{
    if (!setup_.HasMaps())
        return kSnapTolerance;
    return ClampTruncToInt(ClampTruncToInt(kSnapTolerance * setup_.pageToView->scale) * setup_.viewToPage->scale);
}
