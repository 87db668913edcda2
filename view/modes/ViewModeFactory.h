#pragma once

#include "model/modes/CFLModeFactory.h"

// The editing modes of the page view, made for the job controller whenever
// it switches modes. Only the edit mode exists so far; the other ids get no
// mode.
class ViewModeFactory : public CFLModeFactory {
public:
    std::unique_ptr<CFLAbstractMode> CreateMode(int modeId, CFLJobController* controller) override;
};
