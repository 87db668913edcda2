/*
 * Hands the main window's default rectangle to the shared placement rule as its fallback.
 */
#include "app/shell/StartupPlacement.h"

StartupPlacement ComputeStartupPlacement(const WindowPlacement& stored,
                                         const std::vector<platform::ScreenArea>& screens)
{
    return PlaceOnScreens(stored, kDefaultMainWindowRect, screens);
}
