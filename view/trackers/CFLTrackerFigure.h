#pragma once

#include "view/trackers/CFLTrackerRect.h"

// The tracker of a rectangle, rounded rectangle or oval. A new shape is
// filled light blue with a blue outline; its drop shadow is a soft picture
// of the shape itself.
class CFLTrackerFigure : public CFLTrackerRect {
public:
    CFLTrackerFigure(int left, int top, int right, int bottom);

    std::unique_ptr<CFLAbstractTracker> Clone(int unused) const override;
    // With the shadow on and `buildBitmap`, the shadow picture of the shape
    // drawn at most 600 pixels on a side; otherwise a shadow item without
    // picture. kCmdShadowFailed when the shape has no size or no picture can
    // be made.
    int CreateShadow(const ShadowAttr& values, bool buildBitmap) override;

protected:
    CFLTrackerFigure(const CFLTrackerFigure& other) = default;
};
