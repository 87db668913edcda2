/*
 * Merges the masked fields of a new drop shadow into each target and remembers both the old shadow
 * and whether there was one. Execute records every target before the first change, so that Undo
 * can also serve as the way back when a target refuses.
 */
#include "model/commands/CFLCmdChgPrmShadow.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/commands/RecordedAttributes.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdChgPrmShadow::CFLCmdChgPrmShadow(const std::vector<CFLAbstractTracker*>* trackers, const ShadowAttr& shadow,
                                       int changeMask)
    : CFLAbstractCommand(trackers), newShadow_(shadow), changeMask_(changeMask)
{
    KeepTargetsWithAttribute(&targets_, kAttrShadow);
}

int CFLCmdChgPrmShadow::Execute()
{
    AddInvalidRects(CollectTargetRects());
    oldValues_.clear();
    for (CFLAbstractTracker* tracker : targets_) {
        ShadowAttr shadow;
        // The flag is kept besides the values, because a default ShadowAttr alone would not tell a
        // missing shadow from a plain one.
        const bool had = tracker->GetShadow(&shadow, nullptr) == 1;
        oldValues_.push_back({tracker, had ? shadow : ShadowAttr{}, had});
    }
    return ChangeTargetsOrRevert(
        *this, [this] { return ApplyNewValues(); }, [this] { Undo(); });
}

int CFLCmdChgPrmShadow::Undo()
{
    for (const OldValue& old : oldValues_) {
        if (!old.hadShadow)
            old.tracker->DeleteShadow();
        else if (!old.tracker->SetShadow(old.shadow, true))
            return kCmdCannotUndo;
    }
    return kCmdOk;
}

int CFLCmdChgPrmShadow::Redo() { return ApplyNewValues() ? kCmdOk : kCmdCannotRedo; }

bool CFLCmdChgPrmShadow::ApplyNewValues()
{
    for (const OldValue& old : oldValues_) {
        ShadowAttr shadow;
        // The merge starts from the shadow the target has now, not from the recorded one. After an
        // undo the two agree again, so redo gives the same result as the first run.
        if (old.tracker->GetShadow(&shadow, nullptr) == 1)
            shadow.ApplyChanges(newShadow_, changeMask_);
        else
            shadow = newShadow_;
        if (!old.tracker->SetShadow(shadow, true))
            return false;
    }
    return true;
}
