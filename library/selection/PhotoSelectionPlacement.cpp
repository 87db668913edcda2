/*
 * Ties the window's registry key and default rectangle to the shared placement code;
 * PlaceOnScreens does the actual fitting to the screens.
 */
#include "library/selection/PhotoSelectionPlacement.h"

#include "common/RegistryAccess.h"

std::string PhotoSelectionPlacementKey() { return RegKeyPath("PhotoSelection"); }

ScreenPlacement ComputePhotoSelectionPlacement(const WindowPlacement& stored,
                                               const std::vector<platform::ScreenArea>& screens)
{
    return PlaceOnScreens(stored, kDefaultPhotoSelectionRect, screens);
}
