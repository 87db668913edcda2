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
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    std::thread([] { const platform::WaitCursor wait; }).join();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The text palette's default corner (250 x 160 in from the work area's
// bottom right) with its 270 x 186 size, and positions stored off the edges.
TEST(Screen, ARectangleIsMovedWhollyInsideTheArea)
{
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
        if (row.rect.width() <= area.width()) {
            EXPECT_TRUE(area.contains(kept)) << row.what;
        }
    }
}

TEST(Screen, APointOffEveryScreenFallsBackToThePrimary)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(platform::ScreenAreaAt(primary->geometry().center()).geometry, primary->geometry());
    EXPECT_EQ(platform::ScreenAreaAt(QPoint(-100000, -100000)).workArea, primary->availableGeometry());
}

}  // namespace
