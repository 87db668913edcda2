/*
 * Offsets a set of trackers and takes the offset back by its negation. The constructor first drops
 * the targets that others carry along, so that Execute, Undo and Redo can simply walk the rest.
 * Since Redo runs Execute again, both share its checks and its way back after an exception.
 */
#include "model/commands/CFLCmdMove.h"

#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <limits>

namespace {

bool HasOpposite(std::int32_t d) { return d != std::numeric_limits<std::int32_t>::min(); }

// Whether moving the other targets already moves `tracker`.
bool MovesWithAnother(const CFLAbstractTracker& tracker, bool layoutFrameMoves)
{
    if (layoutFrameMoves && tracker.IsAssociated())
        return true;
    const CFLAbstractTracker* owner = tracker.GetLinkOwner();
    if (!owner || owner == &tracker)
        return false;
    return owner->IsSelected() || (layoutFrameMoves && owner->IsAssociated());
}

}  // namespace

CFLCmdMove::CFLCmdMove(const std::vector<CFLAbstractTracker*>* trackers, int dx, int dy)
    : CFLAbstractCommand(trackers), dx_(dx), dy_(dy)
{
    // Asked before anything is erased, because the answer decides for each target whether it
    // stays.
    const bool layoutFrameMoves = HasLayoutFrame(targets_);
    std::erase_if(targets_, [layoutFrameMoves](const CFLAbstractTracker* tracker) {
        return MovesWithAnother(*tracker, layoutFrameMoves);
    });
}

int CFLCmdMove::Execute()
{
    if ((dx_ == 0 && dy_ == 0) || !HasOpposite(dx_) || !HasOpposite(dy_))
        return kCmdNotApplicable;
    AddInvalidRects(CollectTargetRects());
    // Counts the targets already offset. If the third Offset throws, `moved` is 2 and only targets
    // 0 and 1 are moved back.
    std::size_t moved = 0;
    return RevertOnThrow(
        [&] {
            for (; moved < targets_.size(); ++moved)
                targets_[moved]->Offset(dx_, dy_);
            AddInvalidRects(CollectTargetRects());
            return int(kCmdOk);
        },
        [&] {
            for (std::size_t i = 0; i < moved; ++i)
                targets_[i]->Offset(-dx_, -dy_);
        });
}

int CFLCmdMove::Undo()
{
    if (dx_ == 0 && dy_ == 0)
        return kCmdCannotUndo;
    for (CFLAbstractTracker* tracker : targets_)
        tracker->Offset(-dx_, -dy_);
    return kCmdOk;
}

int CFLCmdMove::Redo()
{
    return Execute();
}
