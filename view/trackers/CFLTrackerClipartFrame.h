#pragma once

#include "view/trackers/CFLTrackerImgFrame.h"

// The tracker of a clipart picture.
class CFLTrackerClipartFrame : public CFLTrackerImgFrame {
public:
    CFLTrackerClipartFrame(int left, int top, int right, int bottom);

    std::unique_ptr<CFLAbstractTracker> Clone(int unused) const override;
    // For output (`flag` 1) a clipart whose picture was released is drawn
    // from a full-quality copy; kCmdMissing when none can be made. Otherwise
    // the shadow, then the item.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;

private:
    CFLTrackerClipartFrame(const CFLTrackerClipartFrame& other) = default;
};
