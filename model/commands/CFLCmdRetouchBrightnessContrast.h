/*
 * Declares the retouch command that records brightness and contrast values around their dialog;
 * the base class does the recording, undo and redo.
 */
#pragma once

#include "model/commands/CFLCmdRetouch.h"

// The brightness and contrast dialog as one step.
class CFLCmdRetouchBrightnessContrast : public CFLCmdRetouch {
public:
    explicit CFLCmdRetouchBrightnessContrast(const std::vector<CFLAbstractTracker*>* trackers);

protected:
    std::unique_ptr<CFLInfoRetouch> CreateRetouchInfo(CFLAbstractTracker* tracker) const override;
    int RunRetouchDialog() override;
    bool SupportsTracker(const CFLAbstractTracker* tracker) const override;
};
