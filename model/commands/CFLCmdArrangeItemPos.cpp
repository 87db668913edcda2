/*
 * Brings each target into line with a reference point or the page centre by one child move.
 * Execute reads a target's extent, OffsetFor turns it into an offset by the alignment type, and
 * RunAndAdd runs the move and keeps it as a child. Each target is measured and moved on its own,
 * so one that is passed over does not hold up the rest.
 */
#include "model/commands/CFLCmdArrangeItemPos.h"

#include "model/CmdResult.h"
#include "model/commands/ArrangeExtents.h"
#include "model/commands/CFLCmdMove.h"
#include "model/geometry/ModelGeometry.h"

#include <memory>

CFLCmdArrangeItemPos::CFLCmdArrangeItemPos(const std::vector<CFLAbstractTracker*>& trackers, int alignType,
                                           int refX, int refY, bool useOutline)
    : alignType_(alignType)
    , refX_(refX)
    , refY_(refY)
    , useOutline_(useOutline)
{
    targets_ = trackers;
}

bool CFLCmdArrangeItemPos::OffsetFor(const FlRect& extent, FlPoint* out) const
{
    const FlPoint centre = GetRectCenter(extent);
    FlSize page;
    const bool onPage = alignType_ == 64 || alignType_ == 128 || alignType_ == 192;
    // Only the page types ask for the page size, so the edge and centre types work without one.
    if (onPage && !ReadPageSize(Controller(), &page))
        return false;
    // Type 2 with refX_ 500 and an extent from 100 to 300 gives 500 - 300 = 200, which puts the
    // right edge on 500.
    switch (alignType_) {
    case 1: *out = {refX_ - extent.left, 0}; return true;
    case 2: *out = {refX_ - extent.right, 0}; return true;
    case 4: *out = {0, refY_ - extent.top}; return true;
    case 5: *out = {refX_ - extent.left, refY_ - extent.top}; return true;
    case 8: *out = {0, refY_ - extent.bottom}; return true;
    case 16: *out = {refX_ - centre.x, 0}; return true;
    case 32: *out = {0, refY_ - centre.y}; return true;
    case 64: *out = {page.cx / 2 - centre.x, 0}; return true;
    case 128: *out = {0, page.cy / 2 - centre.y}; return true;
    case 192: *out = {page.cx / 2 - centre.x, page.cy / 2 - centre.y}; return true;
    default: return false;
    }
}

int CFLCmdArrangeItemPos::Execute()
{
    try {
        for (CFLAbstractTracker* tracker : targets_) {
            FlRect extent;
            FlPoint offset;
            if (!tracker || !ReadExtent(tracker, useOutline_, &extent) || !OffsetFor(extent, &offset))
                continue;
            const std::vector<CFLAbstractTracker*> one{tracker};
            // A move that fails (no offset) is freed and the target stays.
            RunAndAdd(std::make_unique<CFLCmdMove>(&one, offset.x, offset.y));
        }
    } catch (...) {
        TakeBackChildren();
        throw;
    }
    return kCmdOk;
}
