/*
 * Answers questions about screens, held keys and the wait cursor from Qt, and does the arithmetic
 * that places windows. Whatever asks Qt checks GuiApplication() first, so a program without a GUI
 * gets an empty or false answer. The placement functions work on plain rectangles: FrameCentredOn
 * hands its frame to FrameInside, which settles the size and lets KeptInside move it.
 */
#include "platform/system/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <algorithm>

namespace platform {

namespace {

// The cast gives null both when no application object exists and when it is a plain
// QCoreApplication.
const QGuiApplication* GuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

}  // namespace

std::vector<ScreenArea> GetScreenAreas()
{
    std::vector<ScreenArea> areas;
    QScreen* primary = GuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
    if (!primary)
        return areas;
    // The primary screen goes in first because ScreenAreaAt falls back to the front entry.
    areas.push_back({primary->geometry(), primary->availableGeometry()});
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.push_back({screen->geometry(), screen->availableGeometry()});
    }
    return areas;
}

bool MeetsAnyScreen(const QRect& rect, const std::vector<ScreenArea>& screens)
{
    return std::any_of(screens.begin(), screens.end(),
                       [&](const ScreenArea& screen) { return screen.geometry.intersects(rect); });
}

QRect CentredIn(const QSize& size, const QRect& workArea)
{
    QRect rect(QPoint(0, 0), size.boundedTo(workArea.size()));
    rect.moveCenter(workArea.center());
    return rect;
}

ScreenArea ScreenAreaAt(const QPoint& point)
{
    const std::vector<ScreenArea> screens = GetScreenAreas();
    if (screens.empty())
        return {};
    const auto holding = std::find_if(screens.begin(), screens.end(),
                                      [&](const ScreenArea& screen) { return screen.geometry.contains(point); });
    return holding != screens.end() ? *holding : screens.front();
}

QRect KeptInside(const QRect& rect, const QRect& area)
{
    QRect kept = rect;
    // Right and bottom are corrected before left and top, so the top left wins when the rectangle
    // is too large. In an area from 0 to 99, one at 10 and 150 wide first moves to -50, then to 0.
    if (kept.right() > area.right())
        kept.moveRight(area.right());
    if (kept.bottom() > area.bottom())
        kept.moveBottom(area.bottom());
    if (kept.left() < area.left())
        kept.moveLeft(area.left());
    if (kept.top() < area.top())
        kept.moveTop(area.top());
    return kept;
}

QRect FrameInside(const QRect& frame, const QRect& workArea, const QSize& minimumFrame)
{
    if (workArea.isEmpty())
        return frame;
    // The minimum is applied last and so wins: 1200 wide in an area of 1000 with a minimum of 1100
    // gives 1100.
    const QRect sized(frame.topLeft(), frame.size().boundedTo(workArea.size()).expandedTo(minimumFrame));
    return KeptInside(sized, workArea);
}

QRect FrameCentredOn(const QSize& frame, const QRect& over, const QRect& workArea, const QSize& minimumFrame)
{
    // The size is limited before centring, since FrameInside shrinks from the top left and would
    // shift the centre.
    QRect centred(QPoint(0, 0), workArea.isEmpty() ? frame : frame.boundedTo(workArea.size()).expandedTo(minimumFrame));
    centred.moveCenter(over.center());
    return FrameInside(centred, workArea, minimumFrame);
}

bool GetScreenLogicalDpi(int* dpiX, int* dpiY)
{
    *dpiX = 0;
    *dpiY = 0;
    const QScreen* screen = GuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return false;
    *dpiX = static_cast<int>(screen->logicalDotsPerInchX());
    *dpiY = static_cast<int>(screen->logicalDotsPerInchY());
    return true;
}

bool IsShiftKeyDown()
{
    return GuiApplication() && (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

bool IsControlKeyDown()
{
    return GuiApplication() && (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
}

WaitCursor::WaitCursor()
{
    const QGuiApplication* application = GuiApplication();
    if (application && QThread::currentThread() == application->thread()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        shown_ = true;
    }
}

WaitCursor::~WaitCursor()
{
    // Qt stacks override cursors, so only an object that pushed one may pop one.
    if (shown_)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
