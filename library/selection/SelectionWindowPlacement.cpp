/*
 * Turns a stored window rectangle into a place on the screens present now, falling back step by
 * step when the stored one cannot be used as it is.
 */
#include "library/selection/SelectionWindowPlacement.h"

#include "common/RegistryAccess.h"

namespace {

QRect ToQRect(const FlRect& rect)
{
    // The size is passed because QRect's two-corner constructor counts the last pixel in: left 0
    // and right 1024 would then give a width of 1025.
    return QRect(QPoint(rect.left, rect.top), QSize(rect.right - rect.left, rect.bottom - rect.top));
}

}  // namespace

ScreenPlacement PlaceSelectionWindow(const WindowPlacement& stored, const std::vector<platform::ScreenArea>& screens)
{
    ScreenPlacement placement;
    placement.maximised = stored.showState == kShowMaximised;
    QRect rect = ToQRect(stored.rect);
    if (rect.isEmpty())
        rect = ToQRect(kDefaultSelectionWindowRect);
    placement.normal = rect;
    // With no screen to check against, the rectangle is returned unchecked.
    if (screens.empty())
        return placement;
    for (const platform::ScreenArea& screen : screens) {
        if (rect == screen.geometry) {
            placement.normal = screen.workArea;
            return placement;
        }
    }
    if (!platform::MeetsAnyScreen(rect, screens))
        placement.normal = platform::CentredIn(ToQRect(kDefaultSelectionWindowRect).size(), screens.front().workArea);
    return placement;
}

std::string SelectJobKey() { return RegKeyPath("SelectJob"); }

std::string SelectTemplateKey() { return RegKeyPath("SelectTemplate"); }
