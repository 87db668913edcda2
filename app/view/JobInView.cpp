/*
 * Answers whether a job is there with a usable pointer.
 */
#include "app/view/JobInView.h"

#include "model/CFLJobController.h"

CFLJobController* ControllerWithJob(CFLJobController& controller)
{
    return controller.HasJob() ? &controller : nullptr;
}
