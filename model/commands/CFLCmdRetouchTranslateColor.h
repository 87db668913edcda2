/*
 * Declares the colour-balance variant of the retouch command; running it is left to the base,
 * which calls back into the three overrides here.
 */
#pragma once

#include "model/commands/CFLCmdRetouch.h"

// The colour-balance dialog as one step.
class CFLCmdRetouchTranslateColor : public CFLCmdRetouch {
public:
    explicit CFLCmdRetouchTranslateColor(const std::vector<CFLAbstractTracker*>* trackers);

protected:
    std::unique_ptr<CFLInfoRetouch> CreateRetouchInfo(CFLAbstractTracker* tracker) const override;
    int RunRetouchDialog() override;
    bool SupportsTracker(const CFLAbstractTracker* tracker) const override;
};
