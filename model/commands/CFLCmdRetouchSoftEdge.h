/*
 * Declares the soft-edge variant of the retouch command, which overrides only the snapshot, the
 * dialog call and the test for suitable trackers.
 */
#pragma once

#include "model/commands/CFLCmdRetouch.h"

// The soft-edge dialog as one step.
class CFLCmdRetouchSoftEdge : public CFLCmdRetouch {
public:
    explicit CFLCmdRetouchSoftEdge(const std::vector<CFLAbstractTracker*>* trackers);

protected:
    std::unique_ptr<CFLInfoRetouch> CreateRetouchInfo(CFLAbstractTracker* tracker) const override;
    int RunRetouchDialog() override;
    bool SupportsTracker(const CFLAbstractTracker* tracker) const override;
};
