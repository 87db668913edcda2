#include "model/CFLPageStateObserver.h"

#include "model/CFLJobController.h"

CFLPageStateObserver::CFLPageStateObserver() = default;

CFLPageStateObserver::~CFLPageStateObserver()
{
    if (CFLJobController* controller = CFLJobController::GetInstance())
        controller->DetachObserver(this);
}
