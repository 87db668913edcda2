/*
 * Turns the stored window state and rectangle into the geometry the viewer opens with, and reads
 * and writes both in the user's registry hive. LoadWindowPlacement supplies values that
 * ComputeViewerPlacement then fits to the screens present. Only the computing step looks at
 * screens; what is stored goes in and out unchecked against them.
 */
#include "viewer/ViewerPlacement.h"

#include "platform/PlacementText.h"

using platform::RegHive;

namespace flviewer {

namespace {

// The one screen size where the stored default would reach under the panels.
constexpr QSize kFittedScreen(800, 650);

QRect ToQRect(const FlRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

}  // namespace

QRect ComputeViewerPlacement(int showState, const FlRect& stored,
                             const std::vector<platform::ScreenArea>& screens)
{
    const QRect defaultRect = ToQRect(kDefaultViewerRect);
    // Without a screen there is no work area to centre in, so fixed rectangles at the origin are
    // used.
    if (screens.empty())
        return showState == 3 ? QRect(QPoint(0, 0), kViewerMinimumSize) : defaultRect;
    const platform::ScreenArea& primary = screens.front();
    if (showState == 3)
        return platform::CentredIn(kViewerMinimumSize, primary.workArea);

    QRect rect = ToQRect(stored);
    if (!platform::MeetsAnyScreen(rect, screens))
        rect = platform::CentredIn(defaultRect.size(), primary.workArea);
    if (primary.geometry.size() == kFittedScreen && rect.size() == defaultRect.size()) {
        // Only these two edges move and the top left stays, so the size changes: at 0, 0 with a
        // work area of 800 x 610 the window becomes 800 x 610.
        rect.setRight(primary.workArea.right());
        rect.setBottom(primary.workArea.bottom());
    }
    return rect;
}

void LoadWindowPlacement(const platform::Registry& registry, const std::string& key, int* showState,
                         FlRect* rect, const FlRect& defaultRect)
{
    std::uint32_t state = 0;
    *showState = registry.QueryDword(RegHive::User, key, "WndState", &state) ? static_cast<int>(state) : 1;
    *rect = defaultRect;
    // The default is already in *rect, so a failed query leaves it standing.
    std::string text;
    if (registry.QueryString(RegHive::User, key, "Position", &text))
        platform::ParsePlacementPosition(text, rect);
}

bool SaveWindowPlacement(platform::Registry& registry, const std::string& key, int showState, int left,
                         int top, int right, int bottom)
{
    if (!registry.SetDword(RegHive::User, key, "WndState", static_cast<std::uint32_t>(showState)))
        return false;
    return registry.SetString(RegHive::User, key, "Position",
                              platform::FormatPlacementPosition(left, top, right, bottom));
}

}  // namespace flviewer
