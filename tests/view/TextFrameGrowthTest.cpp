/*
 * Checks how a text frame's rectangle grows when its text needs more room, and how the grown
 * rectangle reaches the tracker. GrownTextRect takes the wanted sizes and the edges a resize
 * command kept, and returns a rectangle without a repaint being asked for. ApplyFrameRect then
 * sets such a rectangle on the tracker and passes the repaint to the command and the window,
 * either of which may be null.
 */
#include "view/text/TextFrameGrowth.h"

#include "model/commands/ResizeInfo.h"

#include "FakeViewWindow.h"
#include "../model/FakeCommand.h"
#include "../model/ModelFixture.h"
#include "../model/TestTracker.h"
#include "../model/TrackerFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

FlRect RectOf(const CFLAbstractTracker& tracker)
{
    FlRect r;
    tracker.GetRect(&r);
    return r;
}

class TextFrameGrowthTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        OpenOnePageJob(21000, 29700);
    }
};

// The resize values of a command that kept the edges named.
ResizeInfo Kept(bool left, bool right, bool top, bool bottom, double scaleX = 1.5, double scaleY = 1.5)
{
    ResizeInfo resize{};
    resize.keepLeft = left;
    resize.keepRight = right;
    resize.keepTop = top;
    resize.keepBottom = bottom;
    resize.scaleX = scaleX;
    resize.scaleY = scaleY;
    return resize;
}

TEST_F(TextFrameGrowthTest, TheFrameGrowsFromTheEdgesTheCommandKept)
{
    // 2000 wide, 1000 high, upright.
    const FlRect frame{1000, 1000, 3000, 2000};
    struct Case {
        const char* name;
        std::optional<ResizeInfo> resize;
        // The new height comes first and the new width second, as full sizes rather than amounts
        // to add: {1500, 2500} turns 2000 by 1000 into 2500 by 1500. An empty value leaves that
        // direction as it was.
        FrameGrowth growth;
        FlRect expected;
    };
    // With 500 more height, keeping the bottom moves the top from 1000 to 500, while keeping
    // neither edge moves both by 250, to 750 and 2250.
    const Case cases[] = {
        {"no command: the top left stays", std::nullopt, {1500, 2500}, {1000, 1000, 3500, 2500}},
        {"top kept", Kept(false, false, true, false), {1500, std::nullopt}, {1000, 1000, 3000, 2500}},
        {"bottom kept", Kept(false, false, false, true), {1500, std::nullopt}, {1000, 500, 3000, 2000}},
        {"neither kept: about the middle", Kept(false, false, false, false), {1500, std::nullopt},
         {1000, 750, 3000, 2250}},
        {"both kept, equal scales: about the middle", Kept(false, false, true, true), {1500, std::nullopt},
         {1000, 750, 3000, 2250}},
        {"both kept, unequal scales: from the top", Kept(false, false, true, true, 1.0, 1.5), {1500, std::nullopt},
         {1000, 1000, 3000, 2500}},
        {"right kept", Kept(false, true, false, false), {std::nullopt, 3000}, {0, 1000, 3000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTracker tracker(frame.left, frame.top, frame.right, frame.bottom);
        EXPECT_EQ(GrownTextRect(&tracker, c.resize ? &*c.resize : nullptr, frame, c.growth), c.expected);
    }
}

TEST_F(TextFrameGrowthTest, GrowthNearTheEndOfIntStopsThere)
{
    // Adding 5000 to the left or the top would pass INT_MAX by 3000 and 4000, so a plain int sum
    // would overflow here.
    const FlRect frame{INT_MAX - 2000, INT_MAX - 1000, INT_MAX - 10, INT_MAX - 5};
    TestTracker tracker(0, 0, 100, 100);
    const FlRect grown = GrownTextRect(&tracker, nullptr, frame, {5000, 5000});
    EXPECT_EQ(grown.bottom, INT_MAX);
    EXPECT_EQ(grown.right, INT_MAX);
}

TEST_F(TextFrameGrowthTest, TheAppliedRectangleRepaintsThroughTheCommandAndTheWindow)
{
    // The tracker tells its areas (handles included) only while there is a
    // view adapter.
    FakeViewProxy view;
    controller_->SetViewProxy(&view);
    TestTracker tracker(1000, 1000, 3000, 2000);
    tracker.SetContext(Context());
    CommandLog log;
    FakeCommand command(&log);
    FakeViewWindow window(QSize(10, 10));
    ApplyFrameRect(&tracker, &command, {1000, 1000, 3000, 2500}, &window);
    EXPECT_EQ(RectOf(tracker), (FlRect{1000, 1000, 3000, 2500}));
    std::vector<RedrawArea> grown;
    ASSERT_TRUE(tracker.GetInvalidRects(&grown));
    std::vector<RedrawArea> areas;
    ASSERT_EQ(command.GetInvalidRects(&areas), 1);
    EXPECT_EQ(areas, grown) << "the command repaints the grown frame";
    EXPECT_EQ(window.invalidations, 1);
    EXPECT_TRUE(window.erased);
    // The adapter is a local of this test and the controller belongs to the fixture, so the
    // pointer is taken back before the adapter goes out of scope.
    controller_->SetViewProxy(nullptr);

    ApplyFrameRect(&tracker, nullptr, {0, 0, 10, 10}, nullptr);
    EXPECT_EQ(RectOf(tracker), (FlRect{0, 0, 10, 10})) << "without command or window";
}

}  // namespace
