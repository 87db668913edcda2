// Asks the existing controller for its page count; one must exist already.
int Count() { return CFLJobController::GetExistingInstance()->PageCount(); }
