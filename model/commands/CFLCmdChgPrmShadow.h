#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/records/ShadowAttr.h"

#include <vector>

// Sets the fields of the drop shadow that the change mask names on the
// targets that can carry one. A target without shadow takes all the new
// values; undo takes such a shadow away again.
class CFLCmdChgPrmShadow : public CFLAbstractCommand {
public:
    CFLCmdChgPrmShadow(const std::vector<CFLAbstractTracker*>* trackers, const ShadowAttr& shadow, int changeMask);

    // kCmdNotApplicable, with every target as it was, when a target refuses
    // the new shadow.
    int Execute() override;
    int Undo() override;
    int Redo() override;
    bool ApplyNewValues() override;

private:
    struct OldValue {
        CFLAbstractTracker* tracker;
        ShadowAttr shadow;
        bool hadShadow;
    };

    std::vector<OldValue> oldValues_;
    ShadowAttr newShadow_;
    int changeMask_;
};
