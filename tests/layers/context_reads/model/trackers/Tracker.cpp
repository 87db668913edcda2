#include "model/CFLJobController.h"

// CFLJobController::GetInstance() is not called from here any more.
void Move()
{
    const char* text = "CFLJobController::GetInstance()";
    auto* controller = CFLJobController::GetInstance();
    (void)text;
    (void)controller;
}
