/*
 * Declares the three hooks through which the sepia and monochrome command plugs its snapshot,
 * dialog and target test into the shared retouch command.
 */
#pragma once

#include "model/commands/CFLCmdRetouch.h"

// The sepia and monochrome dialog as one step.
class CFLCmdRetouchSepiaMono : public CFLCmdRetouch {
public:
    explicit CFLCmdRetouchSepiaMono(const std::vector<CFLAbstractTracker*>* trackers);

protected:
    std::unique_ptr<CFLInfoRetouch> CreateRetouchInfo(CFLAbstractTracker* tracker) const override;
    int RunRetouchDialog() override;
    bool SupportsTracker(const CFLAbstractTracker* tracker) const override;
};
