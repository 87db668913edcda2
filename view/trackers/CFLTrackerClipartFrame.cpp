/*
 * Draws a clipart tracker, by way of a temporary copy when output is wanted and no bitmap is
 * loaded.
 */
#include "view/trackers/CFLTrackerClipartFrame.h"

#include "model/CmdResult.h"
#include "model/trackers/TrackerType.h"

CFLTrackerClipartFrame::CFLTrackerClipartFrame(int left, int top, int right, int bottom)
    : CFLTrackerImgFrame(left, top, right, bottom)
{
    typeCode_ = kTrackerClipartFrame;
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerClipartFrame::Clone(int) const
{
    // The copy constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<CFLTrackerClipartFrame> copy(new CFLTrackerClipartFrame(*this));
    copy->PlaceCopyHandles();
    return copy;
}

int CFLTrackerClipartFrame::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    if (flag == kDrawForOutput && !GetImageBitmap()) {
        const std::unique_ptr<CFLTrackerImgFrame> copy = CreateRenderCopy();
        // Flag 0 keeps the copy from entering this branch again, even if it has no bitmap either.
        return copy ? copy->Draw(dc, view, 0) : kCmdMissing;
    }
    return CFLTrackerImgFrame::Draw(dc, view, flag);
}
