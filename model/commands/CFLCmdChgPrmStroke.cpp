/*
 * Merges the masked fields of a new stroke into each target and can write the recorded strokes
 * back. Execute notes the area to repaint, then records the strokes, then changes them; Undo and
 * Redo afterwards need only oldValues_.
 */
#include "model/commands/CFLCmdChgPrmStroke.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/records/AttributeMask.h"

CFLCmdChgPrmStroke::CFLCmdChgPrmStroke(const std::vector<CFLAbstractTracker*>* trackers, const StrokeAttr& stroke,
                                       int changeMask)
    : CFLAbstractCommand(trackers), newStroke_(stroke), changeMask_(changeMask)
{
    KeepTargetsWithAttribute(&targets_, kAttrStroke);
}

int CFLCmdChgPrmStroke::Execute()
{
    // A thinner stroke leaves the wider outline to repaint.
    AddInvalidRects(CollectTargetRects());
    oldValues_.Record(targets_);
    return ChangeTargetsOrRevert(
        *this, [this] { return ApplyNewValues(); }, [this] { oldValues_.WriteBack(); });
}

int CFLCmdChgPrmStroke::Undo() { return oldValues_.WriteBack(); }

int CFLCmdChgPrmStroke::Redo() { return ApplyNewValues() ? kCmdOk : kCmdCannotRedo; }

// Fields outside the mask stay as each target has them, so targets with different strokes remain
// different there.
bool CFLCmdChgPrmStroke::ApplyNewValues() { return oldValues_.ApplyMerged(newStroke_, changeMask_); }
