#include "model/commands/CFLCmdChgPrmFill.h"

#include "model/CmdResult.h"
#include "model/records/AttributeMask.h"

CFLCmdChgPrmFill::CFLCmdChgPrmFill(const std::vector<CFLAbstractTracker*>* trackers, const FillAttr& fill,
                                   int changeMask)
    : CFLAbstractCommand(trackers), newFill_(fill), changeMask_(changeMask)
{
    KeepTargetsWithAttribute(&targets_, kAttrFill);
}

int CFLCmdChgPrmFill::Execute()
{
    oldValues_.Record(targets_);
    if (!ApplyNewValues()) {
        // A command that answers failure is not recorded, so it leaves no change behind.
        oldValues_.WriteBack();
        return kCmdNotApplicable;
    }
    AddInvalidRects(CollectTargetRects());
    return kCmdOk;
}

int CFLCmdChgPrmFill::Undo() { return oldValues_.WriteBack(); }

int CFLCmdChgPrmFill::Redo() { return ApplyNewValues() ? kCmdOk : kCmdCannotRedo; }

bool CFLCmdChgPrmFill::ApplyNewValues() { return oldValues_.ApplyMerged(newFill_, changeMask_); }
