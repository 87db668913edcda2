#pragma once

#include "model/commands/CFLAbstractCommand.h"

#include <vector>

// Ties the selected trackers to the page's layout frame, or unties them.
// Layout frames, groups and captions never belong to a layout frame and are
// left out. Undo and redo touch only the trackers the command changed.
class CFLCmdAssociateLtFrm : public CFLAbstractCommand {
public:
    // `layoutFrame` is not owned; null for the current page's.
    CFLCmdAssociateLtFrm(const std::vector<CFLAbstractTracker*>* trackers, CFLAbstractTracker* layoutFrame,
                         bool associate);

    // kCmdMissing without layout frame; associating: kCmdAssociationRefused
    // when no target could be tied; cancelling: kCmdNotAssociated when no
    // target was tied.
    int Execute() override;
    int Undo() override;
    int Redo() override;

private:
    // Ties (`tie`) or unties the changed trackers: true when any changed.
    bool Apply(bool tie);

    CFLAbstractTracker* layoutFrame_;
    bool associate_;
    std::vector<CFLAbstractTracker*> changed_;
};
