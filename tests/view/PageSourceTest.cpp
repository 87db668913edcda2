#include "model/CFLJobController.h"

#include "PageViewFixture.h"

#include <gtest/gtest.h>

namespace {

// The adapter finds the page it repaints only through the controller that
// took it: one let go, or one whose controller is gone, repaints nothing and
// reaches nothing freed.
class PageSourceTest : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtZoom(100);
        window_.Fill(kMarker);
    }

    bool Untouched() const
    {
        return CountPixels(QRect(0, 0, kClientWidth, kClientHeight), kMarker) == kClientWidth * kClientHeight;
    }

    // Every request that repaints the current page or asks for it.
    static void AskEverything(CFLViewProxy& adapter)
    {
        adapter.RedrawAll();
        adapter.RedrawAreas(nullptr, {RedrawArea{0, 0, 21000, 29700, RedrawArea::kWholePage}});
        adapter.RedrawPolygonArea(nullptr, {{0, 0}, {5000, 0}, {0, 5000}});
        adapter.ShowGuides(kGuideHorizontal, false);
        adapter.ShowFrameNumbers(true);
        FlRect area;
        EXPECT_FALSE(adapter.GetVisiblePageArea(&area));
        EXPECT_EQ(adapter.UpdateHandleMetrics(), 1) << "the metrics need only the maps";
    }
};

TEST_F(PageSourceTest, AnAdapterLetGoRepaintsNothing)
{
    CFLViewProxy other(ScreenSetup());
    controller_->SetViewProxy(&other);
    AskEverything(*proxy_);
    EXPECT_TRUE(Untouched());

    other.RedrawAll();
    EXPECT_EQ(Pixel(PageOnScreen().center()), kWhite) << "the adapter taken paints the page";

    window_.Fill(kMarker);
    controller_->SetViewProxy(nullptr);
    AskEverything(other);
    EXPECT_TRUE(Untouched());
}

TEST_F(PageSourceTest, AnAdapterOutlivingItsControllerRepaintsNothing)
{
    EndController();
    AskEverything(*proxy_);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(window_.dcsTaken, window_.dcsReleased);
    // The fixture lets go of the adapter through a controller.
    RestartController();
}

TEST_F(PageSourceTest, TheVisiblePageAreaIsTheCurrentPagesOwn)
{
    FlRect area;
    ASSERT_TRUE(proxy_->GetVisiblePageArea(&area));
    EXPECT_EQ(area, (FlRect{0, 0, kPageWidth, kPageHeight})) << "the whole page shows at 100 %";
    ASSERT_TRUE(controller_->CloseJob());
    EXPECT_FALSE(proxy_->GetVisiblePageArea(&area));
}

}  // namespace
