#pragma once

#include <memory>

class CFLAbstractMode;
class CFLJobController;

// Makes the editing mode for a mode id. The modes live with the page view; the
// application installs the factory that knows them at start-up, and tests
// install their own. The job controller asks the installed factory whenever
// it switches modes.
class CFLModeFactory {
public:
    virtual ~CFLModeFactory() = default;

    // The mode for one of the known mode ids (ModeId); NULL when the factory
    // has none for it or it cannot be made.
    virtual std::unique_ptr<CFLAbstractMode> CreateMode(int modeId, CFLJobController* controller) = 0;

    // The factory stays the caller's; NULL uninstalls. Answers the previous one.
    static CFLModeFactory* Install(CFLModeFactory* factory);
    static CFLModeFactory* Installed();
};
