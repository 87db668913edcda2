/*
 * Checks which window pixels the view adapter repaints for each kind of request. Every test starts
 * from a window filled with a marker colour, makes one or more requests, and reads the repainted
 * area back as the box of pixels that changed. Expected boxes are worked out in page units and
 * mapped to device pixels with the same maps the fixture shows the page with. Further counters on
 * the fake window tell painting at once from mere invalidation, and show that each Dc taken is
 * given back.
 */
#include "model/CFLPage.h"
#include "model/geometry/ModelGeometry.h"
#include "view/window/ViewPageEditServices.h"

#include "PageViewFixture.h"

#include <gtest/gtest.h>

namespace {

// The window starts covered with the marker colour, which every pixel the
// adapter does not repaint keeps.
class RepaintTest : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtZoom(100);
        // Comes last, because showing the page may itself paint the window.
        window_.Fill(kMarker);
    }

    QRect Client() const { return QRect(0, 0, kClientWidth, kClientHeight); }
    static QRect Grown(const QRect& r) { return r.adjusted(-5, -5, 5, 5); }
};

TEST_F(RepaintTest, EachAreaKindRepaintsItsRectangleGrownByFivePixels)
{
    const FlRect area{2000, 3000, 6000, 5000};
    const QRect mapped = ToDevice(pageToView_.MapRect(area));
    const FlSize side = viewToPage_.ScaleSize(500, 500);
    // A frame number label keeps its size on screen at each zoom: 500 by 500 view units, about 19
    // pixels at 96 dpi. It is scaled to page units, centred on the area's centre at (4000, 4000)
    // and mapped back to pixels. The abs calls drop the sign that the upward y axis brings in.
    const QRect label = ToDevice(
        pageToView_.MapRect(MakeRectAroundCenter(GetRectCenter(area), {std::abs(side.cx), std::abs(side.cy)})));
    struct Case {
        const char* name;
        int kind;
        FlRect rect;
        bool numbersShown;
        QRect repainted;  // before growing; empty for none
    };
    // The strips take one extent from the area and the other from the client. The last two rows
    // have no width or no height and repaint nothing, the last one even though its kind asks for
    // the whole page, so emptiness counts before the kind.
    const Case cases[] = {
        {"plain", RedrawArea::kPlain, area, false, mapped},
        {"item", RedrawArea::kItem, area, false, mapped},
        {"frame number", RedrawArea::kFrameNumber, area, true, label},
        {"frame number hidden", RedrawArea::kFrameNumber, area, false, QRect()},
        {"whole page", RedrawArea::kWholePage, area, false, Client()},
        {"horizontal strip", RedrawArea::kHorizontalStrip, area, false,
         QRect(0, mapped.top(), kClientWidth, mapped.height())},
        {"vertical strip", RedrawArea::kVerticalStrip, area, false,
         QRect(mapped.left(), 0, mapped.width(), kClientHeight)},
        {"no width", RedrawArea::kPlain, {2000, 3000, 2000, 5000}, false, QRect()},
        {"no height", RedrawArea::kWholePage, {2000, 3000, 6000, 3000}, false, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        proxy_->ShowFrameNumbers(c.numbersShown);
        // Filled after the switch above, which can repaint labels by itself.
        window_.Fill(kMarker);
        proxy_->RedrawAreas(nullptr, {RedrawArea{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, c.kind}});
        // An empty rectangle must not be grown: QRect() runs from 0 to -1, so growing and clipping
        // it would leave a 5 by 5 box in the corner.
        const QRect expected = c.repainted.isEmpty() ? QRect() : Grown(c.repainted) & Client();
        EXPECT_EQ(ChangedBox(kMarker), expected);
        // The box alone would not show gaps inside it, so the marker pixels left in it are counted
        // too.
        EXPECT_EQ(CountPixels(expected, kMarker), 0) << "all of it repainted";
        EXPECT_EQ(window_.dcsTaken, window_.dcsReleased);
    }
}

TEST_F(RepaintTest, WhatTheWindowSystemAskedForIsRepaintedAlong)
{
    window_.surface.Invalidate(QRegion(10, 10, 20, 20));
    proxy_->RedrawAreas(nullptr, {RedrawArea{2000, 3000, 2000, 5000, RedrawArea::kPlain}});
    // The requested area has no width, yet the waiting region is painted, and without the five
    // pixels of growth.
    EXPECT_EQ(ChangedBox(kMarker), QRect(10, 10, 20, 20));
}

TEST_F(RepaintTest, APolygonRepaintsItsOwnPixelsOnly)
{
    proxy_->RedrawPolygonArea(nullptr, {{2000, 2000}, {12000, 2000}, {2000, 12000}});
    const QRect box = ChangedBox(kMarker);
    const QPoint corner = PagePoint(2000, 2000);
    // One pixel of tolerance covers rounding, and the fact that right() and bottom() name the last
    // pixel inside the box.
    EXPECT_LE(std::abs(box.left() - corner.x()), 1);
    EXPECT_LE(std::abs(box.top() - corner.y()), 1);
    EXPECT_LE(std::abs(box.right() - PagePoint(12000, 2000).x()), 1);
    EXPECT_LE(std::abs(box.bottom() - PagePoint(2000, 12000).y()), 1);
    // The slanted edge is where x + y is 14000: (4000, 4000) adds up to 8000 and lies inside,
    // (11000, 11000) to 22000 and lies outside.
    EXPECT_EQ(Pixel(PagePoint(4000, 4000)), kWhite);
    EXPECT_EQ(Pixel(PagePoint(11000, 11000)), kMarker) << "outside the triangle, inside its box";
}

TEST_F(RepaintTest, RedrawAllRepaintsEveryPixel)
{
    proxy_->RedrawAll();
    EXPECT_EQ(CountPixels(Client(), kMarker), 0);
    EXPECT_EQ(window_.dcsTaken, 1);
    EXPECT_EQ(window_.dcsReleased, 1);
}

TEST_F(RepaintTest, ShowingFrameNumbersRepaintsTheLabelsOnly)
{
    Place(std::make_unique<TestTracker>(6000, 8000, 12000, 12000, kTrackerPhotoFrame));
    FlRect label;
    ASSERT_TRUE(proxy_->GetFrameNumberRect(trackers_.back().get(), &label));
    const QRect expected = Grown(ToDevice(label));

    ASSERT_TRUE(proxy_->ShowFrameNumbers(true));
    EXPECT_EQ(ChangedBox(kMarker), expected);
    // A point beside the centre, where the label shows its bluish disc.
    const QRgb disc = Pixel(expected.center() + QPoint(-6, 0));
    EXPECT_GT(qBlue(disc), qRed(disc) + 50);
    EXPECT_TRUE(proxy_->ShowFrameNumbers(true)) << "unchanged";

    window_.Fill(kMarker);
    ASSERT_TRUE(proxy_->ShowFrameNumbers(false));
    // Hiding has to repaint the same box, or the old label would stay on the screen.
    EXPECT_EQ(ChangedBox(kMarker), expected);
    EXPECT_EQ(Pixel(expected.center() + QPoint(-6, 0)), kWhite);
}

TEST_F(RepaintTest, NothingIsPaintedWithoutAJob)
{
    ASSERT_TRUE(controller_->CloseJob());
    proxy_->RedrawAll();
    proxy_->RedrawAreas(nullptr, {RedrawArea{2000, 3000, 6000, 5000, RedrawArea::kWholePage}});
    proxy_->RedrawPolygonArea(nullptr, {{0, 0}, {5000, 0}, {0, 5000}});
    CFLPage loose;
    // A page that belongs to no job is refused as well.
    EXPECT_FALSE(proxy_->DrawPage(&loose, nullptr));
    EXPECT_EQ(CountPixels(Client(), kMarker), kClientWidth * kClientHeight);
    EXPECT_EQ(window_.dcsTaken, window_.dcsReleased);
}

TEST_F(RepaintTest, GridChangesRepaintAtOnceAndZoomOnlyInvalidates)
{
    ASSERT_TRUE(proxy_->SetGridPitch(0.5f));
    EXPECT_EQ(window_.updates, 0) << "the grid is hidden";
    ASSERT_TRUE(proxy_->ShowGrid(true));
    EXPECT_EQ(window_.updates, 1);
    EXPECT_TRUE(window_.erased);
    EXPECT_EQ(CountPixels(Client(), kMarker), 0);
    ASSERT_TRUE(proxy_->SetGridPitch(1.0f));
    EXPECT_EQ(window_.updates, 2);

    window_.Fill(kMarker);
    // Taken as a baseline, since the grid changes above may have invalidated too.
    const int invalidations = window_.invalidations;
    ASSERT_TRUE(proxy_->SetZoom(150));
    EXPECT_EQ(window_.invalidations, invalidations + 1);
    EXPECT_EQ(window_.updates, 2);
    EXPECT_EQ(CountPixels(Client(), kMarker), kClientWidth * kClientHeight) << "painted when the window paints";
}

TEST_F(RepaintTest, VisibleAreaFollowsTheScrollPosition)
{
    ShowAtZoom(150, {0, 0});
    FlRect visible;
    ASSERT_TRUE(proxy_->GetVisibleRect(&visible));
    // 10583 by 13229 view units are 400 by 500 pixels at 2540/96 units each; the bottom is
    // negative because the view's y runs up.
    EXPECT_EQ(visible, viewToPage_.MapRect(FlRect{0, 0, 10583, -13229}));
    FlRect area;
    ASSERT_TRUE(proxy_->GetVisiblePageArea(&area));
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_LT(area.right, kPageWidth);
    EXPECT_LT(area.bottom, kPageHeight);

    ShowAtZoom(150, {0, 100});
    FlRect scrolled;
    ViewPageEditServices services;
    ASSERT_TRUE(services.GetVisiblePageArea(*controller_, &scrolled)) << "through the controller to the adapter";
    // 100 pixels are about 2646 view units, which the scale turns into page units.
    EXPECT_NEAR(scrolled.bottom - area.bottom, 100 * 2540.0 / 96 * viewToPage_.scale, 2 * viewToPage_.scale)
        << "100 pixels further down, give or take a view unit";
    EXPECT_EQ(window_.dcsTaken, window_.dcsReleased);
}

}  // namespace
