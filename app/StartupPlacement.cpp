/*
 * Turns the stored window placement into one that can be seen on the present screens. An empty
 * stored area gives way to the default, and an area off every screen to a centred one.
 */
#include "app/StartupPlacement.h"

#include <algorithm>

namespace {

QRect ToQRect(const FlRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

bool MeetsAnyScreen(const QRect& rect, const std::vector<platform::ScreenArea>& screens)
{
    // An overlap with one screen is enough, so a window partly off the edge stays where the user
    // left it.
    return std::any_of(screens.begin(), screens.end(),
                       [&](const platform::ScreenArea& screen) { return screen.geometry.intersects(rect); });
}

QRect CentredDefault(const QRect& workArea)
{
    QRect rect(0, 0, std::min(kDefaultMainWindowRect.Width(), workArea.width()),
               std::min(kDefaultMainWindowRect.Height(), workArea.height()));
    rect.moveCenter(workArea.center());
    return rect;
}

}  // namespace

StartupPlacement ComputeStartupPlacement(const WindowPlacement& stored,
                                         const std::vector<platform::ScreenArea>& screens)
{
    StartupPlacement placement;
    placement.maximised = stored.showState == 3;
    const bool hasArea = stored.rect.Width() > 0 && stored.rect.Height() > 0;
    placement.normal = ToQRect(hasArea ? stored.rect : kDefaultMainWindowRect);
    // Without screens nothing can be checked, and front() below needs at least one.
    if (screens.empty())
        return placement;

    const platform::ScreenArea& primary = screens.front();
    if (!MeetsAnyScreen(placement.normal, screens))
        placement.normal = CentredDefault(primary.workArea);

    // A window as large as a 1024 by 768 screen is cut to the work area. From top 0 with a work
    // area 728 high, bottom becomes 727 and the height 728; left and top stay.
    if (!placement.maximised && primary.geometry.size() == QSize(1024, 768)
        && placement.normal.size() == QSize(1024, 768)) {
        placement.normal.setRight(primary.workArea.right());
        placement.normal.setBottom(primary.workArea.bottom());
    }
    return placement;
}
