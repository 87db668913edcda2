#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/RecordedAttributes.h"
#include "model/records/FillAttr.h"

#include <vector>

// Sets the fields of the fill that the change mask names (kChgFillOn,
// kChgFillColor) on the targets that have a fill; the other fields keep
// each target's own value.
class CFLCmdChgPrmFill : public CFLAbstractCommand {
public:
    CFLCmdChgPrmFill(const std::vector<CFLAbstractTracker*>* trackers, const FillAttr& fill, int changeMask);

    // kCmdNotApplicable, with every target as it was, when a target refuses
    // the new fill.
    int Execute() override;
    int Undo() override;
    int Redo() override;
    bool ApplyNewValues() override;

private:
    RecordedAttributes<FillAttr> oldValues_{&CFLAbstractTracker::GetFill, &CFLAbstractTracker::SetFill};
    FillAttr newFill_;
    int changeMask_;
};
