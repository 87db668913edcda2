#include "platform/Screen.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Screen, TheOffscreenScreenHasAResolution)
{
    int dpiX = -1;
    int dpiY = -1;
    ASSERT_TRUE(platform::GetScreenLogicalDpi(&dpiX, &dpiY));
    EXPECT_GT(dpiX, 0);
    EXPECT_GT(dpiY, 0);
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
