#pragma once

#include <QRect>

#include <vector>

namespace platform {

// A screen's whole area and the part of it that panels and task bars leave
// free, in desktop coordinates.
struct ScreenArea {
    QRect geometry;
    QRect workArea;
};

// Every screen, the primary one first; none without a GUI application.
std::vector<ScreenArea> GetScreenAreas();

// Whether a window rectangle shows at least partly on one of the screens (a
// screen may have been unplugged since it was stored).
bool MeetsAnyScreen(const QRect& rect, const std::vector<ScreenArea>& screens);

// A rectangle of the given size, no larger than the work area, centred in it.
QRect CentredIn(const QSize& size, const QRect& workArea);

// The screen that holds the point (the primary one when none does); an
// empty area without screens.
ScreenArea ScreenAreaAt(const QPoint& point);

// The rectangle moved the least so that it lies wholly inside the area; one
// larger than the area keeps its size and starts at the area's top left.
QRect KeptInside(const QRect& rect, const QRect& area);

// Where a window's frame (its title bar and borders included) goes in the
// work area: no larger than the area, though never below `minimumFrame`, and
// moved the least to lie inside it, so that the title bar is on the screen.
// FrameCentredOn first centres a frame of that size on `over` (the owner's
// frame).
QRect FrameInside(const QRect& frame, const QRect& workArea, const QSize& minimumFrame);
QRect FrameCentredOn(const QSize& frame, const QRect& over, const QRect& workArea, const QSize& minimumFrame);

// The primary screen's logical resolution in dots per inch; false (and 0 in
// both) when there is no screen, as in a program without a GUI application.
bool GetScreenLogicalDpi(int* dpiX, int* dpiY);

// Whether Shift or Ctrl is held down now, asked of the window system rather
// than taken from the last input event; false without a GUI application.
bool IsShiftKeyDown();
bool IsControlKeyDown();

// Shows the wait cursor while it lives. Cursors belong to the GUI thread:
// created on any other thread, or without a GUI application, it does nothing.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_ = false;
};

}  // namespace platform
