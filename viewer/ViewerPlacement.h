#pragma once

#include "platform/FlGeometry.h"
#include "platform/system/Registry.h"
#include "platform/system/Screen.h"

#include <QRect>
#include <QSize>

#include <string>
#include <vector>

namespace flviewer {

// Shared with the editor's photo selection window, which opens where the
// viewer was last.
inline constexpr char kPlacementKey[] = "SOFTWARE\\Orbeck\\Orbeck Folimo\\PhotoSelection";
inline constexpr FlRect kDefaultViewerRect{0, 0, 800, 650};
inline constexpr QSize kViewerMinimumSize(800, 600);

// The viewer's normal geometry from the stored placement; screens[0] is the
// primary screen. The viewer never opens maximised: a stored state 3 opens it
// at its minimum size, centred. A rectangle on no screen gives the default
// size centred. A window of exactly 800 x 650 on a primary screen of exactly
// that size ends at the work area's right and bottom edges.
QRect ComputeViewerPlacement(int showState, const FlRect& stored,
                             const std::vector<platform::ScreenArea>& screens);

// As the editor's routines, on the given store: a missing "WndState" reads
// as 1, a missing or short "Position" as defaultRect.
void LoadWindowPlacement(const platform::Registry& registry, const std::string& key, int* showState,
                         FlRect* rect, const FlRect& defaultRect);
// False, and no "Position" written, when "WndState" could not be written.
bool SaveWindowPlacement(platform::Registry& registry, const std::string& key, int showState, int left,
                         int top, int right, int bottom);

}  // namespace flviewer
