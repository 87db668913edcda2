/*
 * Sets one transparency on all the targets and remakes their pictures and shadows to match.
 * Execute reads every old value before the first change, and Undo doubles as the way back when a
 * target refuses. ApplyNewValues only sets the values; Execute and Redo do the rebuilding after
 * it.
 */
#include "model/commands/CFLCmdChgPrmTransparency.h"

#include "model/CmdResult.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/commands/RecordedAttributes.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/RebuildFlags.h"

CFLCmdChgPrmTransparency::CFLCmdChgPrmTransparency(const std::vector<CFLAbstractTracker*>* trackers,
                                                   int transparency)
    : CFLAbstractCommand(trackers), newTransparency_(transparency)
{
    KeepTargetsWithAttribute(&targets_, kAttrTransparency);
}

int CFLCmdChgPrmTransparency::Execute()
{
    oldValues_.clear();
    for (CFLAbstractTracker* tracker : targets_) {
        std::int16_t transparency = 0;
        // Nothing has been changed yet at this point, so the command can stop here without
        // reverting.
        if (tracker->GetTransparency(&transparency) != 1)
            return kCmdNotApplicable;
        oldValues_.push_back({tracker, transparency});
    }
    return ChangeTargetsOrRevert(
        *this,
        [this] {
            if (!ApplyNewValues())
                return false;
            RebuildPictures();
            return true;
        },
        [this] { Undo(); });
}

int CFLCmdChgPrmTransparency::Undo()
{
    int result = kCmdOk;
    for (const OldValue& old : oldValues_) {
        if (old.tracker->SetTransparency(old.transparency) != 1) {
            result = kCmdCannotUndo;
            // The loop is left rather than the method, so that the pictures are still rebuilt. If
            // the second of three targets refuses, the first has its old value back, and all three
            // are remade for the value they now hold.
            break;
        }
        old.tracker->UpdateHandles();
    }
    RebuildPictures();
    return result;
}

int CFLCmdChgPrmTransparency::Redo()
{
    const bool applied = ApplyNewValues();
    // Done even after a refusal, since the targets before it already carry the new value.
    RebuildPictures();
    return applied ? kCmdOk : kCmdCannotRedo;
}

bool CFLCmdChgPrmTransparency::ApplyNewValues()
{
    for (const OldValue& old : oldValues_) {
        if (old.tracker->SetTransparency(static_cast<std::int16_t>(newTransparency_)) != 1)
            return false;
    }
    return true;
}

void CFLCmdChgPrmTransparency::RebuildPictures() const
{
    for (const OldValue& old : oldValues_) {
        old.tracker->RebuildImage(kLoadForScreen, nullptr, kRebuildAll);
        old.tracker->RebuildShadow();
    }
}
