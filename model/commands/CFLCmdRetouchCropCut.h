#pragma once

#include "model/commands/CFLCmdRetouch.h"

// The crop and cut-out dialog as one step; the shadows follow the new outline.
class CFLCmdRetouchCropCut : public CFLCmdRetouch {
public:
    explicit CFLCmdRetouchCropCut(const std::vector<CFLAbstractTracker*>* trackers);

protected:
    std::unique_ptr<CFLInfoRetouch> CreateRetouchInfo(CFLAbstractTracker* tracker) const override;
    int RunRetouchDialog() override;
    bool SupportsTracker(const CFLAbstractTracker* tracker) const override;
};
