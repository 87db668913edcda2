#include "view/modes/ViewModeFactory.h"

#include "model/CmdResult.h"
#include "view/modes/CFLModeEdit.h"

std::unique_ptr<CFLAbstractMode> ViewModeFactory::CreateMode(int modeId, CFLJobController* controller)
{
    if (modeId == kModeEdit)
        return std::make_unique<CFLModeEdit>(controller);
    return nullptr;
}
