#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/RecordedAttributes.h"
#include "model/records/StrokeAttr.h"

#include <vector>

// Sets the fields of the stroke that the change mask names (on/off, colour,
// width, line style) on the targets that have a stroke.
class CFLCmdChgPrmStroke : public CFLAbstractCommand {
public:
    CFLCmdChgPrmStroke(const std::vector<CFLAbstractTracker*>* trackers, const StrokeAttr& stroke, int changeMask);

    // kCmdNotApplicable, with every target as it was, when a target refuses
    // the new stroke.
    int Execute() override;
    int Undo() override;
    int Redo() override;
    bool ApplyNewValues() override;

private:
    RecordedAttributes<StrokeAttr> oldValues_{&CFLAbstractTracker::GetStroke, &CFLAbstractTracker::SetStroke};
    StrokeAttr newStroke_;
    int changeMask_;
};
