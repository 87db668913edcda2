#pragma once

#include "model/modes/CFLModeFactory.h"

// The editing modes of the page view, made for the job controller whenever
// it switches modes: edit, text, the three figures, line and hand.
class ViewModeFactory : public CFLModeFactory {
public:
    std::unique_ptr<CFLAbstractMode> CreateMode(int modeId, CFLJobController* controller) override;
};
