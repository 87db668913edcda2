// Keeps the controller that already exists, or null if there is none.
void Palette::Show()
{
    CFLJobController *controller = CFLJobController ::
        GetExistingInstance();
    controller_ = controller;
}
