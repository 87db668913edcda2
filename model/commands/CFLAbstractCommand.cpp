/*
 * Holds the defaults that concrete commands build on: the target list, the areas to repaint and
 * the route to the controller through the bound pool. Getters hand out copies, so callers cannot
 * alter a command's own lists.
 */
#include "model/commands/CFLAbstractCommand.h"

#include "model/CFLCommandPool.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLAbstractCommand::CFLAbstractCommand(const std::vector<CFLAbstractTracker*>* trackers)
{
    if (!trackers)
        return;
    // CollectTargetRects dereferences its targets unchecked, so code that adds to targets_ later
    // must keep nulls out as well.
    for (CFLAbstractTracker* tracker : *trackers) {
        if (tracker)
            targets_.push_back(tracker);
    }
}

CFLAbstractCommand::~CFLAbstractCommand() = default;

// Null until BindToPool has run, so a derived constructor cannot reach the controller through
// this.
CFLJobController* CFLAbstractCommand::Controller() const { return pool_ ? pool_->GetController() : nullptr; }

CFLAbstractViewProxy* CFLAbstractCommand::ViewProxy() const
{
    CFLJobController* controller = Controller();
    return controller ? controller->GetViewProxy() : nullptr;
}

bool CFLAbstractCommand::ApplyNewValues()
{
    return false;
}

int CFLAbstractCommand::AddInvalidRects(std::vector<RedrawArea> areas)
{
    invalidAreas_.insert(invalidAreas_.end(), areas.begin(), areas.end());
    return kCmdOk;
}

int CFLAbstractCommand::GetInvalidRects(std::vector<RedrawArea>* out) const
{
    if (out)
        *out = invalidAreas_;
    return kCmdOk;
}

// Only reads the areas as they are now and stores nothing; they join the repaint list through
// AddInvalidRects.
std::vector<RedrawArea> CFLAbstractCommand::CollectTargetRects() const
{
    std::vector<RedrawArea> collected;
    for (CFLAbstractTracker* tracker : targets_) {
        std::vector<RedrawArea> own;
        if (tracker->GetInvalidRects(&own))
            collected.insert(collected.end(), own.begin(), own.end());
    }
    return collected;
}

int CFLAbstractCommand::OnDiscard()
{
    return kCmdOk;
}

// Leaves the list untouched, so a command that owns trackers must override this.
int CFLAbstractCommand::GetReleasedItems(std::vector<ItemArray*>*)
{
    return kCmdMissing;
}

bool CFLAbstractCommand::ChangesItemArray() const
{
    return changesItemArray_;
}

bool CFLAbstractCommand::ChangesSelection() const
{
    return changesSelection_;
}

bool CFLAbstractCommand::GetTargets(std::vector<CFLAbstractTracker*>* out) const
{
    if (out)
        *out = targets_;
    return true;
}

bool CFLAbstractCommand::GetResizeParams(ResizeInfo*) const
{
    return false;
}
