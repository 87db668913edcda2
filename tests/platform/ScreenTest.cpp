/*
 * Checks what the platform layer reports about screens and how it places windows on them. The
 * first tests compare its answers with Qt's own, so they need a running QGuiApplication with a
 * screen. The placement tests pass their rectangles in, so their expected numbers hold on any
 * machine.
 */
#include "platform/system/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Screen, TheOffscreenScreenHasAResolution)
{
    // Starts below zero, so a call that succeeds without filling in the values fails the checks
    // below.
    int dpiX = -1;
    int dpiY = -1;
    ASSERT_TRUE(platform::GetScreenLogicalDpi(&dpiX, &dpiY));
    EXPECT_GT(dpiX, 0);
    EXPECT_GT(dpiY, 0);
}

TEST(Screen, ThePrimaryScreenComesFirstWithItsWorkAreaInsideIt)
{
    const std::vector<platform::ScreenArea> screens = platform::GetScreenAreas();
    ASSERT_EQ(screens.size(), size_t(QGuiApplication::screens().size()));
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front().geometry, QGuiApplication::primaryScreen()->geometry());
    for (const platform::ScreenArea& screen : screens) {
        EXPECT_FALSE(screen.geometry.isEmpty());
        // QRect::contains also accepts an equal rectangle, so a screen without panels passes.
        EXPECT_TRUE(screen.geometry.contains(screen.workArea));
    }
}

TEST(Screen, TheWaitCursorShowsOnlyOnTheGuiThreadAndGoesWithItsOwner)
{
    {
        const platform::WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // The cursor has to go with the object's scope, leaving no override behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // join() waits until the other thread has made and destroyed its WaitCursor, so the check
    // below sees what is left after both.
    std::thread([] { const platform::WaitCursor wait; }).join();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The text palette's default corner (250 x 160 in from the work area's
// bottom right) with its 270 x 186 size, and positions stored off the edges.
TEST(Screen, ARectangleIsMovedWhollyInsideTheArea)
{
    // The area ends at 1600 x 1000. The second row would reach 1350 + 270 = 1620 and 840 + 186 =
    // 1026, so it moves back to 1600 - 270 = 1330 and 1000 - 186 = 814.
    const QRect area(0, 0, 1600, 1000);
    const struct {
        const char* what;
        QRect rect;
        QPoint expected;
    } rows[] = {
        {"inside stays", QRect(100, 100, 270, 186), QPoint(100, 100)},
        {"past the bottom right", QRect(1350, 840, 270, 186), QPoint(1330, 814)},
        {"left of and above", QRect(-400, -50, 270, 186), QPoint(0, 0)},
        {"far off to the right", QRect(5000, 300, 270, 186), QPoint(1330, 300)},
        {"larger than the area", QRect(200, 200, 2000, 1200), QPoint(0, 0)},
    };
    for (const auto& row : rows) {
        const QRect kept = platform::KeptInside(row.rect, area);
        EXPECT_EQ(kept.topLeft(), row.expected) << row.what;
        EXPECT_EQ(kept.size(), row.rect.size()) << row.what;
        // A rectangle wider than the area cannot lie inside it; that row is held to the area's top
        // left corner and keeps its size.
        if (row.rect.width() <= area.width()) {
            EXPECT_TRUE(area.contains(kept)) << row.what;
        }
    }
}

TEST(Screen, AWindowFrameIsShrunkToTheWorkAreaAndMovedOntoIt)
{
    // The area's bottom is at 30 + 970 = 1000. A 900 x 700 frame at (1000, 700) therefore moves to
    // 1600 - 900 = 700 and 1000 - 700 = 300, and a height of 1200 is cut to 970.
    const QRect area(0, 30, 1600, 970);  // a panel along the top
    const QSize least(800, 600);
    const struct {
        const char* what;
        QRect frame;
        QRect expected;
    } rows[] = {
        {"inside stays", QRect(100, 100, 900, 700), QRect(100, 100, 900, 700)},
        {"the title bar under the panel", QRect(0, 0, 900, 700), QRect(0, 30, 900, 700)},
        {"past the bottom right", QRect(1000, 700, 900, 700), QRect(700, 300, 900, 700)},
        {"taller than the area", QRect(50, 50, 900, 1200), QRect(50, 30, 900, 970)},
        {"below the least size", QRect(50, 50, 300, 200), QRect(50, 50, 800, 600)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::FrameInside(row.frame, area, least), row.expected) << row.what;
    // On a screen smaller than the least size, the least size wins, from the
    // area's top left, so the title bar stays on the screen.
    EXPECT_EQ(platform::FrameInside(QRect(10, 10, 900, 700), QRect(0, 0, 640, 480), least), QRect(0, 0, 800, 600));
}

TEST(Screen, AFrameCentredOnItsOwnerStaysOnTheScreen)
{
    const QRect area(0, 0, 1600, 1000);
    const QSize least(800, 600);
    // Centring gives 200 + (1200 - 1028) / 2 = 286 and 100 + (800 - 772) / 2 = 114, which fits as
    // it is.
    EXPECT_EQ(platform::FrameCentredOn(QSize(1028, 772), QRect(200, 100, 1200, 800), area, least),
              QRect(286, 114, 1028, 772));
    // Centring would give (936, 514) and run off the screen, so the frame moves back to 1600 -
    // 1028 = 572 and 1000 - 772 = 228.
    EXPECT_EQ(platform::FrameCentredOn(QSize(1028, 772), QRect(1300, 800, 300, 200), area, least),
              QRect(572, 228, 1028, 772))
        << "an owner in the corner";
    EXPECT_EQ(platform::FrameCentredOn(QSize(1028, 772), QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), least),
              QRect(0, 0, 800, 600))
        << "shrunk to a small screen";
}

TEST(Screen, APointOffEveryScreenFallsBackToThePrimary)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(platform::ScreenAreaAt(primary->geometry().center()).geometry, primary->geometry());
    // The point lies on no screen, and the caller still gets a usable area.
    EXPECT_EQ(platform::ScreenAreaAt(QPoint(-100000, -100000)).workArea, primary->availableGeometry());
}

}  // namespace
