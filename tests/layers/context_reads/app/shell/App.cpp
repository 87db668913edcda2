// app/ is where the session lives: it may use the entry point.
void App::Start() { CFLJobController::GetInstance(); }
