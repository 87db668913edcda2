/*
 * Checks how a repaint request collects its area in device pixels. Start opens the request with
 * what the window system already waits for, Add and AddGrown extend it, Replace discards it for a
 * polygon, and Clear ends it. Get answers null when no request is open, which differs from an open
 * but empty one.
 */
#include "view/window/RepaintRegion.h"

#include "FakeViewWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(RepaintRegion, NothingIsPendingUntilARequestStartsIt)
{
    FakeViewWindow window(QSize(100, 100));
    RepaintRegion region;
    EXPECT_EQ(region.Get(), nullptr);
    region.Start(window);
    ASSERT_NE(region.Get(), nullptr);
    EXPECT_TRUE(region.Get()->isEmpty()) << "pending, with nothing to repaint";
    region.Clear();
    EXPECT_EQ(region.Get(), nullptr);
}

TEST(RepaintRegion, TakesWhatTheWindowSystemWaitsForAndGrowsRectanglesByFivePixels)
{
    FakeViewWindow window(QSize(100, 100));
    window.surface.Invalidate(QRegion(60, 60, 10, 10));
    RepaintRegion region;
    region.Start(window);
    // Edges in either order: the view's y runs up, device y down.
    region.AddGrown({30, 40, 10, 20});
    region.Add({0, 90, 5, 95});
    QRegion expected = QRegion(60, 60, 10, 10);
    // The corners sorted are 10..30 by 20..40; five pixels more on each side give 5..35 by 15..45.
    expected |= QRect(5, 15, 30, 30);
    expected |= QRect(0, 90, 5, 5);
    EXPECT_EQ(*region.Get(), expected);
}

TEST(RepaintRegion, APolygonReplacesWhatWasPending)
{
    FakeViewWindow window(QSize(100, 100));
    RepaintRegion region;
    region.Start(window);
    region.Add({0, 0, 50, 50});
    region.Replace(QPolygon(QRect(70, 70, 10, 10)));
    ASSERT_NE(region.Get(), nullptr);
    EXPECT_FALSE(region.Get()->contains(QPoint(10, 10)));
    EXPECT_TRUE(region.Get()->contains(QPoint(75, 75)));
}

}  // namespace
