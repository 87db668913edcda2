/*
 * Scales each target to the reference width, height or both by one child resize. Execute measures
 * the target's rectangle, divides the reference by the measured side to get the factor, and hands
 * the edges to keep on to the resize. A resize that fails, or an exception, takes back the
 * children run before it, while a target that is passed over counts as no failure.
 */
#include "model/commands/CFLCmdArrangeItemSize.h"

#include "model/CmdResult.h"
#include "model/commands/CFLCmdResize.h"
#include "model/commands/ResizeInfo.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <cstdlib>
#include <memory>

CFLCmdArrangeItemSize::CFLCmdArrangeItemSize(const std::vector<CFLAbstractTracker*>& trackers, int sizeMode,
                                             int refWidth, int refHeight, bool keepLeft, bool keepRight,
                                             bool keepTop, bool keepBottom)
    : sizeMode_(sizeMode)
    , refWidth_(refWidth)
    , refHeight_(refHeight)
    , keepLeft_(keepLeft)
    , keepTop_(keepTop)
    , keepRight_(keepRight)
    , keepBottom_(keepBottom)
{
    targets_ = trackers;
}

int CFLCmdArrangeItemSize::Execute()
{
    const bool sameWidth = sizeMode_ == kSameWidth || sizeMode_ == kSameSize;
    const bool sameHeight = sizeMode_ == kSameHeight || sizeMode_ == kSameSize;
    try {
        for (CFLAbstractTracker* tracker : targets_) {
            FlRect r;
            if (!tracker || !(sameWidth || sameHeight) || !tracker->GetRect(&r))
                continue;
            // Subtracting in double avoids integer overflow, and the absolute value gives a
            // rectangle with right less than left a positive width.
            const double width = std::abs(double(r.right) - r.left);
            const double height = std::abs(double(r.bottom) - r.top);
            // A side of 0 has no factor that gives it the reference size.
            if ((sameWidth && width == 0.0) || (sameHeight && height == 0.0))
                continue;
            // A side the mode leaves alone gets 1.0. With refWidth_ 300 and a rectangle from 100
            // to 250, sx is 300 / 150 = 2.0.
            const double sx = sameWidth ? refWidth_ / width : 1.0;
            const double sy = sameHeight ? refHeight_ / height : 1.0;
            const std::vector<CFLAbstractTracker*> one{tracker};
            if (RunAndAdd(std::make_unique<CFLCmdResize>(&one, sx, sy, keepLeft_, keepRight_, keepTop_,
                                                         keepBottom_, false))
                != kCmdOk) {
                TakeBackChildren();
                return kCmdNotApplicable;
            }
        }
    } catch (...) {
        TakeBackChildren();
        throw;
    }
    return kCmdOk;
}

bool CFLCmdArrangeItemSize::GetResizeParams(ResizeInfo* out) const
{
    if (!out)
        return false;
    // The real factors differ from target to target and go straight to the child resizes, so there
    // is no single pair to give here.
    out->scaleX = 0.0;
    out->scaleY = 0.0;
    out->keepLeft = keepLeft_;
    out->keepRight = keepRight_;
    out->keepTop = keepTop_;
    out->keepBottom = keepBottom_;
    out->fromDrag = 0;
    return true;
}
