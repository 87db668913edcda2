/*
 * Checks how a page is fitted into a client area and mapped between page units and view units.
 * ComputeViewMapping fills a pair of maps from the page size, client size, margins and zoom, and
 * the tests compare their scale, page rectangle and scroll size with worked values. View y grows
 * upwards, so a page below the origin has negative y there. The last test builds its maps by hand
 * to pin down the rounding.
 */
#include "view/window/ViewMapping.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 200 x 100 mm page in a client of 11000 x 6000 view units with margins of
// 1000: 10000 x 5000 are left for the page.
constexpr int kPageW = 20000;
constexpr int kPageH = 10000;
constexpr int kClientW = 11000;
constexpr int kClientH = 6000;
constexpr int kMargin = 1000;

// At 100 % the scale is the smaller of 10000 / 20000 and 5000 / 10000, here both 0.5, and other
// zooms multiply it. The scroll size is the scaled page plus one margin: 50 % gives 5000 + 1000 by
// 2500 + 1000. With keepClient it is not less than the client, and the page is centred: (11000 -
// 5000) / 2 = 3000 from the left.
struct ZoomCase {
    double zoom;
    bool keepClient;
    double scale;
    FlRect pageRect;  // view units
    FlSize scrollSize;
};

TEST(ViewMapping, ZoomStepsFitThePageAndCentreIt)
{
    const ZoomCase cases[] = {
        {100, false, 0.5, {500, -500, 10500, -5500}, {11000, 6000}},
        {50, false, 0.25, {500, -500, 5500, -3000}, {6000, 3500}},
        {50, true, 0.25, {3000, -1750, 8000, -4250}, {11000, 6000}},
        {75, false, 0.375, {500, -500, 8000, -4250}, {8500, 4750}},
        {130, false, 0.65, {500, -500, 13500, -7000}, {14000, 7500}},
        {130, true, 0.65, {500, -500, 13500, -7000}, {14000, 7500}},
        {200, false, 1.0, {500, -500, 20500, -10500}, {21000, 11000}},
        {400, false, 2.0, {500, -500, 40500, -20500}, {41000, 21000}},
    };
    for (const ZoomCase& c : cases) {
        PageToDeviceMap toView;
        DeviceToPageMap toPage;
        ASSERT_TRUE(ComputeViewMapping(kPageW, kPageH, kClientW, kClientH, kMargin, kMargin, c.zoom, &toView,
                                       &toPage, c.keepClient))
            << c.zoom;
        EXPECT_DOUBLE_EQ(toView.scale, c.scale) << c.zoom;
        EXPECT_DOUBLE_EQ(toPage.scale, 1 / c.scale) << c.zoom;
        EXPECT_EQ(toPage.pageRect, c.pageRect) << c.zoom << (c.keepClient ? " kept" : "");
        EXPECT_EQ(toPage.scrollSize, c.scrollSize) << c.zoom;
        // The two maps must agree: the page corners sent through toView land on the rectangle that
        // toPage reports.
        EXPECT_EQ(toView.MapPoint({0, 0}), (FlPoint{c.pageRect.left, c.pageRect.top})) << c.zoom;
        EXPECT_EQ(toView.MapPoint({kPageW, kPageH}), (FlPoint{c.pageRect.right, c.pageRect.bottom})) << c.zoom;
    }
}

TEST(ViewMapping, EveryZoomOfTheTableMapsThePageBackOntoItself)
{
    for (const int zoom : kZoomPercentTable) {
        PageToDeviceMap toView;
        DeviceToPageMap toPage;
        ASSERT_TRUE(ComputeViewMapping(21000, 29700, 26458, 19844, 1323, 1323, zoom, &toView, &toPage, true));
        FlRect viewRect;
        ASSERT_TRUE(toPage.GetPageRect(&viewRect));
        // The top left must come back exactly, while the far edges may lose up to two page units
        // to truncation on the way there and back.
        const FlRect back = toPage.MapRect(viewRect);
        EXPECT_EQ(back.left, 0) << zoom;
        EXPECT_EQ(back.top, 0) << zoom;
        EXPECT_LE(std::abs(back.right - 21000), 2) << zoom;
        EXPECT_LE(std::abs(back.bottom - 29700), 2) << zoom;
        // Up to 100 % the page fits the zoomed client area.
        if (zoom <= 100) {
            // The height is negative in view units, hence the sign change before the comparison.
            EXPECT_LE(viewRect.Height() * -1, (19844 - 1323) * zoom / 100) << zoom;
        }
    }
}

TEST(ViewMapping, NoRoomGivesNoMapping)
{
    PageToDeviceMap toView;
    DeviceToPageMap toPage;
    // A client as wide as its margin leaves a width of zero, and the next call's 500 less 1000
    // leaves a negative one; both are refused.
    EXPECT_FALSE(ComputeViewMapping(kPageW, kPageH, kMargin, kClientH, kMargin, kMargin, 100, &toView, &toPage,
                                    false));
    EXPECT_FALSE(ComputeViewMapping(kPageW, kPageH, 500, kClientH, kMargin, kMargin, 200, &toView, &toPage,
                                    false));
}

TEST(ViewMapping, MapsTruncateTowardZero)
{
    // The scaled offset is truncated before the origin is added: -3 * 0.375 = -1.125 becomes -1,
    // so x is 100 - 1 = 99, where truncating the sum 98.875 would give 98.
    const PageToDeviceMap toView{100, -50, 0.375};
    EXPECT_EQ(toView.MapPoint({3, 3}), (FlPoint{101, -51}));
    EXPECT_EQ(toView.MapPoint({-3, -3}), (FlPoint{99, -49}));
    EXPECT_EQ(toView.ScaleSize(150, 150), (FlSize{56, -56}));

    DeviceToPageMap toPage;
    toPage.originX = -100;
    toPage.originY = -50;
    toPage.scale = 1 / 0.375;
    // The x origin is added and y is subtracted from its origin: 200 - 100 = 100 and -50 + 100 =
    // 50, which times 1 / 0.375 give 266 and 133 after truncation.
    EXPECT_EQ(toPage.MapRect({101, -51, 200, -100}), (FlRect{2, 2, 266, 133}));
    EXPECT_EQ(toPage.MapPoint({101, -51}), (FlPoint{2, 2}));
    EXPECT_EQ(toPage.MapPoint({99, -49}), (FlPoint{-2, -2})) << "left of and above the page";
}

}  // namespace
