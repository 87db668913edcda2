#include "view/modes/CFLModeEdit.h"

#include "model/items/CFLItemFigure.h"
#include "model/items/ItemKind.h"
#include "view/trackers/CFLTrackerFigure.h"

#include "PageViewFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The real edit mode over the A4 page at a known scale, driven by mouse and
// key events in client pixels.
class ModeEditDragTest : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtZoom(100);
        UseEditMode();
    }

    CFLTrackerFigure* AddFigure(const FlRect& r)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(new CFLItemFigure(kItemRectangle));
        return Place(std::move(figure));
    }
};

TEST_F(ModeEditDragTest, AClickInClientPixelsSelectsTheItemUnderIt)
{
    CFLTrackerFigure* figure = AddFigure({5000, 5000, 9000, 9000});
    EXPECT_EQ(MouseDown(PagePoint(7000, 7000)), 1);
    EXPECT_EQ(MouseUp(PagePoint(7000, 7000)), 1);
    EXPECT_TRUE(figure->IsSelected());
    EXPECT_TRUE(figure->IsPrimary());

    EXPECT_EQ(MouseDown(PagePoint(15000, 20000)), 1);
    EXPECT_FALSE(figure->IsSelected());
}

TEST_F(ModeEditDragTest, ClientPixelsMapBackToThePagePointsTheyShow)
{
    for (const FlPoint p : {FlPoint{0, 0}, FlPoint{10500, 14850}, FlPoint{21000, 29700}}) {
        const FlPoint back = DeviceToPage(PagePoint(p.x, p.y));
        // One client pixel at this zoom is less than 100 page units.
        EXPECT_NEAR(back.x, p.x, 100);
        EXPECT_NEAR(back.y, p.y, 100);
    }
}

}  // namespace
