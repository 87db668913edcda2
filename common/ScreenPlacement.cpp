/*
 * Turns a stored window placement into a rectangle and a maximised flag that suit the present
 * screens.
 */
#include "common/ScreenPlacement.h"

namespace {

QRect ToQRect(const FlRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

}  // namespace

ScreenPlacement PlaceOnScreens(const WindowPlacement& stored, const FlRect& defaultRect,
                               const std::vector<platform::ScreenArea>& screens)
{
    ScreenPlacement placement;
    placement.maximised = stored.showState == 3;
    const bool hasArea = stored.rect.Width() > 0 && stored.rect.Height() > 0;
    placement.normal = ToQRect(hasArea ? stored.rect : defaultRect);
    // Without screens there is nothing to fit to, so the rectangle stays as stored or defaulted.
    if (screens.empty())
        return placement;

    const platform::ScreenArea& primary = screens.front();
    if (!platform::MeetsAnyScreen(placement.normal, screens))
        placement.normal = platform::CentredIn(ToQRect(defaultRect).size(), primary.workArea);

    if (!placement.maximised && primary.geometry.size() == QSize(1024, 768)
        && placement.normal.size() == QSize(1024, 768)) {
        // Only the right and bottom edges move; the top left corner stays. With a work area of
        // 1024 x 728 at 0,0, bottom() is 727 and a window at 0,0 becomes 728 high.
        placement.normal.setRight(primary.workArea.right());
        placement.normal.setBottom(primary.workArea.bottom());
    }
    return placement;
}
