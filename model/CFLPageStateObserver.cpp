#include "model/CFLPageStateObserver.h"

#include "model/CFLJobController.h"

CFLPageStateObserver::CFLPageStateObserver() = default;

CFLPageStateObserver::~CFLPageStateObserver()
{
    // The subject keeps no duplicate check: an observer attached twice must
    // leave no entry that would call it once it is gone.
    if (CFLJobController* controller = CFLJobController::GetInstance()) {
        while (controller->DetachObserver(this)) {
        }
    }
}
