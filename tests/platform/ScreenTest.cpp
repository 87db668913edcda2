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

}  // namespace
