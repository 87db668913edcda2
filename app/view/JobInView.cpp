#include "app/view/JobInView.h"

#include "model/CFLJobController.h"

CFLJobController* ControllerWithJob()
{
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    return controller && controller->HasJob() ? controller : nullptr;
}
