#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/snapshots/CFLInfoSet.h"

#include <vector>

// Bends the text of the text frames among the trackers further by a curve
// change; undone and redone by the snapshots taken before and after. A text
// frame straightens a bow whose magnitude ends under 150.
class CFLCmdTextCurve : public CFLAbstractCommand {
public:
    CFLCmdTextCurve(const std::vector<CFLAbstractTracker*>* trackers, int curveDelta);

    // kCmdNotApplicable, with every target as it was, without a text frame
    // among the targets or when a target other than a guide gives no
    // snapshot.
    int Execute() override;
    int Undo() override;
    int Redo() override;

    virtual bool StoreTrackerInfos(CFLInfoSet* infos);

private:
    int curveDelta_;
    CFLInfoSet beforeInfos_;
    CFLInfoSet afterInfos_;
};
