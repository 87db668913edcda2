/*
 * Merges the masked fields of a new fill into each target and keeps the former fills for undo. The
 * constructor narrows the targets to those with a fill, Execute records them before changing
 * anything, and Undo and Redo then work from oldValues_ alone.
 */
#include "model/commands/CFLCmdChgPrmFill.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/records/AttributeMask.h"

CFLCmdChgPrmFill::CFLCmdChgPrmFill(const std::vector<CFLAbstractTracker*>* trackers, const FillAttr& fill,
                                   int changeMask)
    : CFLAbstractCommand(trackers), newFill_(fill), changeMask_(changeMask)
{
    KeepTargetsWithAttribute(&targets_, kAttrFill);
}

int CFLCmdChgPrmFill::Execute()
{
    // Recorded first, because both the merge and the way back read these entries.
    oldValues_.Record(targets_);
    // A command that answers failure is not recorded, so it leaves no change behind.
    return ChangeTargetsOrRevert(
        *this, [this] { return ApplyNewValues(); }, [this] { oldValues_.WriteBack(); });
}

int CFLCmdChgPrmFill::Undo() { return oldValues_.WriteBack(); }

int CFLCmdChgPrmFill::Redo() { return ApplyNewValues() ? kCmdOk : kCmdCannotRedo; }

bool CFLCmdChgPrmFill::ApplyNewValues() { return oldValues_.ApplyMerged(newFill_, changeMask_); }
