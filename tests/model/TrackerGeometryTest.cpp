/*
 * Pins down the geometry of a tracker: hit testing, rotation, scaling, move limits, snapping and
 * repaint areas. Most tests walk a table, build a fresh tracker for each row and name the row in
 * the trace, so one failing row does not disturb the next. A tracker keeps its rectangle unturned
 * and its angle apart, so expected rectangles are unturned ones whose centre may have moved. Page
 * y grows downwards and a quarter turn takes an offset (x, y) from the centre to (-y, x). Tests
 * that depend on the view's metrics call UseView before they attach the context.
 */
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemPhoto.h"

#include "model/geometry/GeometryHelpers.h"
#include "TestTracker.h"
#include "TrackerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class TrackerGeometry : public TrackerFixture {};

// --- hit testing -----------------------------------------------------------

struct HitRow {
    const char* name;
    float angle;
    FlPoint point;
    int hit;
};

TEST_F(TrackerGeometry, HitTestOfARotatedRectangle)
{
    // 4000 x 2000 about (3000, 2000); no stroke: a tolerance of 10.
    const HitRow rows[] = {
        {"centre", 0.0f, {3000, 2000}, kHitBody},
        {"edge plus tolerance", 0.0f, {5010, 2000}, kHitBody},
        {"one beyond", 0.0f, {5011, 2000}, kHitNone},
        {"corner plus tolerance", 0.0f, {990, 990}, kHitBody},
        {"a quarter turn reaches below", 90.0f, {3000, 3900}, kHitBody},
        {"a quarter turn leaves the old right end", 90.0f, {4900, 2000}, kHitNone},
        {"turned end plus tolerance", 90.0f, {3000, 4010}, kHitBody},
        {"turned end, one beyond", 90.0f, {3000, 4011}, kHitNone},
        {"half a quarter: the turned right end", 45.0f, {4414, 3414}, kHitBody},
        {"half a quarter: the old right end", 45.0f, {5000, 2000}, kHitNone},
        {"three quarters", 270.0f, {3000, 100}, kHitBody},
        {"three quarters, the old corner", 270.0f, {1000, 1000}, kHitNone},
    };
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(1000, 1000, 5000, 3000);
        tracker.SetAngle(row.angle);
        EXPECT_EQ(tracker.HitTest(row.point.x, row.point.y, true), row.hit);
    }
}

// Half the stroke replaces the tolerance when it is larger: a stroke of 100 reaches 50, not 60. A
// photo frame doubles the plain tolerance from 10 to 20.
TEST_F(TrackerGeometry, TheStrokeWidensTheBodyAndAPhotoFrameDoublesIt)
{
    struct Row {
        const char* name;
        int type;
        bool stroked;
        int reach;  // how far outside the right edge still hits
    };
    const Row rows[] = {
        {"unstroked", kTrackerFigure, false, 10},
        {"stroke of 100", kTrackerFigure, true, 50},
        {"photo frame", kTrackerPhotoFrame, false, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(1000, 1000, 5000, 3000, row.type);
        tracker.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        StrokeAttr stroke;
        // The thickness is 100 in every row, so the unstroked rows also show that it is ignored
        // while the stroke is off.
        stroke.needStroke = row.stroked ? 1 : 0;
        stroke.thickness = 100;
        tracker.SetStroke(stroke);
        EXPECT_EQ(tracker.HitTest(5000 + row.reach, 2000, false), kHitBody);
        // One unit further must miss, which makes each reach an exact limit and not just a lower
        // bound.
        EXPECT_EQ(tracker.HitTest(5000 + row.reach + 1, 2000, false), kHitNone);
    }
}

struct HandleHitRow {
    const char* name;
    float angle;
    bool selected;
    bool testHandles;
    FlPoint point;
    int hit;
};

// The points are chosen so that body and handles cannot be confused. (5070, 3070) lies within half
// a box, 75, of the bottom-right corner but beyond the body's limit of 5010. For the quarter turn,
// the top-left offset (-2000, -1000) becomes (1000, -2000), which is page point (4000, 0), and the
// rotate handle's (0, -1500) becomes (1500, 0), which is (4500, 2000).
TEST_F(TrackerGeometry, HandlesAnswerFirstWhileSelectedAndTurnWithTheTracker)
{
    UseView();  // rotate handle 500 above the top, handle boxes 150 wide
    const HandleHitRow rows[] = {
        {"top-left handle", 0.0f, true, true, {1000, 1000}, kHandleTopLeft},
        {"handles not asked for", 0.0f, true, false, {1000, 1000}, kHitBody},
        {"not selected", 0.0f, false, true, {1000, 1000}, kHitBody},
        {"rotate handle", 0.0f, true, true, {3000, 500}, kHandleRotate},
        {"rotate handle of an unselected tracker", 0.0f, false, true, {3000, 500}, kHitNone},
        {"bottom-right handle", 0.0f, true, true, {5070, 3070}, kHandleBottomRight},
        {"turned top-left handle", 90.0f, true, true, {4000, 0}, kHandleTopLeft},
        {"turned rotate handle", 90.0f, true, true, {4500, 2000}, kHandleRotate},
        {"turned right handle", 90.0f, true, true, {3000, 4000}, kHandleRight},
        {"old place of the top-left handle", 90.0f, true, true, {1000, 1000}, kHitNone},
    };
    for (const HandleHitRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(1000, 1000, 5000, 3000);
        tracker.SetContext(Context());
        // With false the angle is set and not added, so the row's angle is the final one.
        ASSERT_TRUE(tracker.Rotate(row.angle, false));
        tracker.Select(row.selected);
        EXPECT_EQ(tracker.HitTest(row.point.x, row.point.y, row.testHandles), row.hit);
    }
}

// --- rotation about the centre -----------------------------------------------

struct RotateRow {
    const char* name;
    FlRect rect;
    float degrees;
    FlPoint pivot;
    FlRect out;
    float angle;
};

// The rectangle itself is never turned: its centre travels about the pivot and the sides are laid
// out again around it, so width and height must survive. In the row about the origin the centre
// (2000, 1500) goes to (-1500, 2000) before truncation. Left ends at -2499 instead of -2500, and
// right follows at -499 to keep the width of 2000.
TEST_F(TrackerGeometry, RotationMovesOnlyTheCentreAndTruncates)
{
    const RotateRow rows[] = {
        {"own centre, even sides", {1000, 1000, 3000, 2000}, 90.0f, {2000, 1500},
         {1000, 1000, 3000, 2000}, 90.0f},
        // The centre of an odd side lies half a unit off; the new left edge
        // truncates toward zero.
        {"own centre, odd sides", {1000, 1000, 2001, 2001}, 30.0f, {1500, 1500},
         {999, 999, 2000, 2000}, 30.0f},
        // cos 90 is not quite 0 in doubles: -1500 + 1e-13 truncates to -1499.
        {"about the origin", {1000, 1000, 3000, 2000}, 90.0f, {0, 0}, {-2499, 1500, -499, 2500},
         90.0f},
        {"a whole turn", {1000, 1000, 3000, 2000}, 360.0f, {0, 0}, {1000, 1000, 3000, 2000}, 0.0f},
    };
    for (const RotateRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(row.rect.left, row.rect.top, row.rect.right, row.rect.bottom);
        ASSERT_TRUE(tracker.RotateAbout(row.degrees, row.pivot.x, row.pivot.y, true));
        FlRect r;
        // An impossible start value, so a getter that writes nothing cannot pass by chance.
        float angle = -1;
        tracker.GetRect(&r);
        tracker.GetAngle(&angle);
        EXPECT_EQ(r, row.out);
        EXPECT_FLOAT_EQ(angle, row.angle);
        EXPECT_EQ(r.Width(), row.rect.Width());
        EXPECT_EQ(r.Height(), row.rect.Height());
    }
}

// Results are brought into 0 up to 360, even from several turns away: 30 plus 720 is 750 and comes
// back to 30. A relative -90 from 0 gives 270. With `relative` false the start angle has no
// effect, so 30 set on 30 stays 30.
TEST_F(TrackerGeometry, AnglesStayInTheCircle)
{
    struct Row {
        float start;
        float degrees;
        bool relative;
        float angle;
    };
    const Row rows[] = {
        {0.0f, -90.0f, true, 270.0f}, {30.0f, 400.0f, true, 70.0f}, {30.0f, 720.0f, true, 30.0f},
        {30.0f, -360.0f, true, 30.0f}, {30.0f, 30.0f, false, 30.0f}, {30.0f, 300.0f, false, 300.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.start << " by " << row.degrees);
        TestTracker tracker(1000, 1000, 3000, 2000);
        tracker.SetAngle(row.start);
        ASSERT_TRUE(tracker.Rotate(row.degrees, row.relative));
        float angle = -1;
        tracker.GetAngle(&angle);
        EXPECT_FLOAT_EQ(angle, row.angle);
    }
}

TEST_F(TrackerGeometry, OutlineTurnsAboutTheCentreAndWidensForTheStroke)
{
    struct Row {
        const char* name;
        int type;
        bool withStroke;
        bool stroked;
        std::vector<FlPoint> corners;
    };
    // 2000 x 1000 about (2000, 1500) at 30 degrees, truncated.
    const Row rows[] = {
        {"bare", kTrackerFigure, false, false, {{1384, 567}, {3116, 1566}, {2616, 2433}, {884, 1434}}},
        {"selection margin of 110", kTrackerFigure, true, false,
         {{1344, 417}, {3266, 1526}, {2656, 2583}, {734, 1474}}},
        {"stroke of 100: margin 160", kTrackerFigure, true, true,
         {{1326, 349}, {3334, 1508}, {2674, 2651}, {666, 1492}}},
        {"photo frame with stroke: margin 220", kTrackerPhotoFrame, true, true,
         {{1304, 267}, {3416, 1487}, {2696, 2733}, {584, 1513}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(1000, 1000, 3000, 2000, row.type);
        tracker.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        StrokeAttr stroke;
        stroke.needStroke = row.stroked ? 1 : 0;
        stroke.thickness = 100;
        tracker.SetStroke(stroke);
        tracker.SetAngle(30.0f);
        std::vector<FlPoint> points;
        tracker.GetOutlinePoints(&points, row.withStroke);
        EXPECT_EQ(points, row.corners);
        FlRect bounds;
        ASSERT_TRUE(tracker.GetBoundingRect(&bounds, row.withStroke));
        FlRect expected;
        // The expected bounds come from the truncated corners, so the bounding rectangle has to
        // agree with the outline to the unit and must not be rounded on its own.
        GetPointsBounds(row.corners, &expected);
        EXPECT_EQ(bounds, expected);
    }
}

struct ScaleRow {
    const char* name;
    float angle;
    double sx;
    double sy;
    int flags;  // keepLeft 0x1, keepRight 0x100, keepTop 0x10000, keepBottom 0x1000000
    bool accepted;
    FlRect out;
};

// Without a kept side, or with both kept, the size grows about the centre: width 4000 about x 2000
// gives 0 to 4000. Turned by 90 degrees, the kept left side lies at page y 500. The width of 4000
// then runs down to 4500, the centre moves to (2000, 2500), and the unturned result is (0, 2000,
// 4000, 3000).
TEST_F(TrackerGeometry, ScaledRectangleKeepsTheKeptSidesOfTheTurnedTracker)
{
    // A marker that no accepted row produces. It separates refusals that leave the output alone
    // from the too narrow row, which writes its 200 wide rectangle and still answers false.
    const FlRect untouched{-1, -1, -1, -1};
    const ScaleRow rows[] = {
        {"keep left", 0.0f, 2.0, 1.0, 0x1, true, {1000, 1000, 5000, 2000}},
        {"keep right", 0.0f, 2.0, 1.0, 0x100, true, {-1000, 1000, 3000, 2000}},
        {"keep neither", 0.0f, 2.0, 1.0, 0, true, {0, 1000, 4000, 2000}},
        {"keep both", 0.0f, 2.0, 1.0, 0x101, true, {0, 1000, 4000, 2000}},
        {"keep top", 0.0f, 1.0, 3.0, 0x10000, true, {1000, 1000, 3000, 4000}},
        {"keep bottom", 0.0f, 1.0, 3.0, 0x1000000, true, {1000, -1000, 3000, 2000}},
        // Turned a quarter, the kept left side is the top one on the page.
        {"keep left, turned", 90.0f, 2.0, 1.0, 0x1, true, {0, 2000, 4000, 3000}},
        {"too narrow: written, refused", 0.0f, 0.1, 1.0, 0, false, {1900, 1000, 2100, 2000}},
        {"factor 0", 0.0f, 0.0, 1.0, 0, false, untouched},
        {"negative factor", 0.0f, 1.0, -1.0, 0, false, untouched},
        // A factor computed from an empty rectangle: no size can come of it.
        {"factor not a number", 0.0f, std::nan(""), 1.0, 0, false, untouched},
        {"infinite factor", 0.0f, 1.0, HUGE_VAL, 0, false, untouched},
        {"size beyond any page", 0.0f, 1e12, 1.0, 0, false, untouched},
    };
    for (const ScaleRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(1000, 1000, 3000, 2000);
        tracker.SetContext(Context());
        tracker.SetAngle(row.angle);
        FlRect out = untouched;
        EXPECT_EQ(tracker.GetScaledRectPacked(row.sx, row.sy, row.flags, &out), row.accepted);
        EXPECT_EQ(out, row.out);
    }
}

// A plain TEST, so there is no job and the tracker has no context. Scaling still writes the
// rectangle grown about its centre but answers false, so callers must not take a filled output for
// consent. Even a move by nothing is refused.
TEST(TrackerWithoutJob, ScalingAndMovingNeedTheJob)
{
    TestTracker tracker(1000, 1000, 3000, 2000);
    FlRect out;
    EXPECT_FALSE(tracker.GetScaledRect(2.0, 1.0, false, false, false, false, &out));
    EXPECT_EQ(out, (FlRect{0, 1000, 4000, 2000}));
    EXPECT_FALSE(tracker.CanOffset(0, 0));
}

// --- move limits -------------------------------------------------------------

struct MoveRow {
    const char* name;
    FlRect rect;
    int mask;
    FlPoint by;
    bool allowed;
};

// The limits themselves are outside: a centre at 300 is refused and one at 301 allowed. With
// resize handles, one of them inside is enough even if the centre is out. Moving by -1699 leaves
// the right handles at 301, and by -1700 at 300, where no handle is left inside. Moving down by
// 27900 puts the centre at 29400 but the top handles at 28900, so that move passes.
TEST_F(TrackerGeometry, MovesKeepTheCentreOrAResizeHandleInsideThePage)
{
    // The page is 21000 x 29700; the inner area is (300, 20700) x (300, 29400).
    const FlRect small{1000, 1000, 2000, 2000};  // centre (1500, 1500)
    const MoveRow rows[] = {
        {"no move", small, 0, {0, 0}, true},
        {"centre at x 301", small, 0, {-1199, 0}, true},
        {"centre at x 300", small, 0, {-1200, 0}, false},
        {"centre at y 301", small, 0, {0, -1199}, true},
        {"centre at y 300", small, 0, {0, -1200}, false},
        {"centre at x 20699", small, 0, {19199, 0}, true},
        {"centre at x 20700", small, 0, {19200, 0}, false},
        {"centre at y 29399", small, 0, {0, 27899}, true},
        {"centre at y 29400", small, 0, {0, 27900}, false},
        {"centre out, right handles in", small, kHandleMaskRect, {-1200, 0}, true},
        {"centre out, right handles at 301", small, kHandleMaskRect, {-1699, 0}, true},
        {"every handle out", small, kHandleMaskRect, {-1700, 0}, false},
        // The rotate handle is no resize handle.
        {"only the rotate handle in", small, kHandleRotate, {0, 27900}, false},
        {"top handles in", small, kHandleMaskRect, {0, 27900}, true},
    };
    for (const MoveRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(row.rect.left, row.rect.top, row.rect.right, row.rect.bottom,
                            kTrackerRect, row.mask);
        tracker.SetContext(Context());
        EXPECT_EQ(tracker.CanOffset(row.by.x, row.by.y), row.allowed);
        FlRect r;
        tracker.GetRect(&r);
        // Asking must not move anything; the rectangle has to be the same after an allowed and
        // after a refused answer.
        EXPECT_EQ(r, row.rect);
    }
}

// The handles have to travel with the rectangle. Its new bottom-right corner is (2300, 1800), and
// the handle's box reaches 100 to each side of it, hence (2200, 1700, 2400, 1900).
TEST_F(TrackerGeometry, OffsetMovesTheRectangleAndTheHandles)
{
    TestTracker tracker(1000, 1000, 2000, 2000);
    ASSERT_EQ(tracker.Offset(300, -200), 1);
    FlRect r;
    tracker.GetRect(&r);
    EXPECT_EQ(r, (FlRect{1300, 800, 2300, 1800}));
    CFLAbstractTracker::HandleMap handles;
    tracker.CopyHandlesTo(&handles);
    FlRect box;
    handles.at(kHandleBottomRight)->GetRect(&box);
    EXPECT_EQ(box, (FlRect{2200, 1700, 2400, 1900}));
}

// --- snapping ------------------------------------------------------------------

struct GridRow {
    const char* name;
    bool gridShown;
    bool snapFlag;
    FlRect rect;
    FlPoint by;
    int tolerance;
    bool snapped;
    FlPoint out;
};

// Each axis is settled alone, and one axis within the tolerance is enough for true. An edge
// already on a line counts as a correction of 0, which is why a move by (51, 0) answers true with
// x unchanged. For (-30, -960) the left edge at 970 needs +30 and the top at 40 needs -40, giving
// (0, -1000). In the tie row, right at 1997 needs +3, so 3 becomes 6.
TEST_F(TrackerGeometry, SnapToGridPullsTheNearerEdgeWithinTheTolerance)
{
    UseView();  // grid step 1000
    const FlRect square{1000, 1000, 2000, 2000};
    const GridRow rows[] = {
        {"grid hidden", false, true, square, {40, 0}, 50, false, {40, 0}},
        {"snapping off", true, false, square, {40, 0}, 50, false, {40, 0}},
        {"pulled back", true, true, square, {40, 0}, 50, true, {0, 0}},
        {"exactly the tolerance", true, true, square, {50, 0}, 50, true, {0, 0}},
        {"one beyond: only y (on the grid) applies", true, true, square, {51, 0}, 50, true,
         {51, 0}},
        {"both beyond", true, true, square, {51, 100}, 50, false, {51, 100}},
        {"pulled on to the next line", true, true, square, {-30, -960}, 50, true, {0, -1000}},
        // Left 3 past a line gives -3, right 3 before one gives +3: the tie
        // goes to the right edge.
        {"tie goes to the right edge", true, true, {1000, 1000, 1994, 2000}, {3, 0}, 50, true,
         {6, 0}},
        // Halfway between two lines an edge goes on to the next.
        {"halfway goes on", true, true, square, {500, 500}, 600, true, {1000, 1000}},
        {"negative coordinates", true, true, {-1000, -1000, 0, 0}, {-3, 0}, 50, true, {0, 0}},
    };
    for (const GridRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The grid must be both shown and switched on for snapping, and these are held in
        // different places: the view knows the first, the controller the second.
        view_.ShowGrid(row.gridShown);
        controller_->SetSnapToGrid(row.snapFlag);
        view_.tolerance = row.tolerance;
        TestTracker tracker(row.rect.left, row.rect.top, row.rect.right, row.rect.bottom);
        tracker.SetContext(Context());
        // The output starts at a value no row expects, so even a refusal has to write the
        // requested move into it.
        FlPoint out{-7, -7};
        EXPECT_EQ(tracker.SnapToGrid(row.by.x, row.by.y, &out), row.snapped);
        EXPECT_EQ(out, row.out);
    }
}

// Without a view there is no step to snap to. The answer is false, yet the requested move is still
// handed back, so a caller can use the output either way.
TEST_F(TrackerGeometry, SnapToGridNeedsTheView)
{
    TestTracker tracker(1000, 1000, 2000, 2000);
    FlPoint out;
    EXPECT_FALSE(tracker.SnapToGrid(40, 0, &out));
    EXPECT_EQ(out, (FlPoint{40, 0}));
}

struct GuideRow {
    const char* name;
    bool snapFlag;
    std::vector<std::pair<bool, int>> guides;  // vertical?, position
    FlPoint by;
    bool snapped;
    FlPoint out;
};

// A guide proposes the correction that brings an edge on to it. Moved by 2990, the right edge is
// at 4990: the guide at 5040 proposes 50, the one at 5000 proposes 10, and 10 wins to give 3000. A
// direction without a proposal keeps its move, as with the 7 in the second row. In the last row
// the order of the guides matters, because the 0 comes first and the 40 replaces it.
TEST_F(TrackerGeometry, SnapToGuidesTakesTheSmallestProposalOfEachDirection)
{
    // The moved square is 1000 wide at (1000, 1000); guides snap within 50.
    const GuideRow rows[] = {
        {"right edge to a vertical guide", true, {{true, 5000}}, {2980, 0}, true, {3000, 0}},
        {"left edge to a vertical guide", true, {{true, 4000}}, {2980, 7}, true, {3000, 7}},
        {"bottom edge to a horizontal guide", true, {{false, 8000}}, {0, 5990}, true, {0, 6000}},
        {"both directions", true, {{true, 5000}, {false, 8000}}, {2980, 5990}, true, {3000, 6000}},
        {"snapping off", false, {{true, 5000}}, {2980, 0}, false, {2980, 0}},
        {"too far", true, {{true, 5000}}, {2900, 0}, false, {2900, 0}},
        {"the smaller of two", true, {{true, 5040}, {true, 5000}}, {2990, 0}, true, {3000, 0}},
        // A taken 0 counts as nothing taken, so a later proposal replaces it.
        {"a proposal of 0 gives way", true, {{true, 2000}, {true, 2040}}, {0, 0}, true, {40, 0}},
    };
    for (const GuideRow& row : rows) {
        SCOPED_TRACE(row.name);
        controller_->SetSnapToGuides(row.snapFlag);
        std::vector<std::unique_ptr<TestGuide>> guides;
        std::vector<CFLAbstractTracker*> onPage;
        for (const auto& [vertical, position] : row.guides) {
            // The vector owns the guides for this row, while the page's array holds bare pointers
            // to them.
            guides.push_back(std::make_unique<TestGuide>(vertical, position, 50));
            onPage.push_back(guides.back().get());
        }
        TestTracker moved(1000, 1000, 2000, 2000);
        moved.SetContext(Context());
        onPage.push_back(&moved);
        ItemArray* array = nullptr;
        ASSERT_EQ(controller_->GetCurrentPage()->GetCurrentItemArray(&array), 1);
        *array = onPage;
        FlPoint out{-7, -7};
        EXPECT_EQ(moved.SnapToGuides(row.by.x, row.by.y, &out), row.snapped);
        EXPECT_EQ(out, row.out);
        // Emptied before the guides and the tracker die at the end of the row; otherwise the page
        // would be left with dangling pointers.
        array->clear();
    }
}

// A plain tracker stands between the two guides to show that it is skipped and that the guides
// keep their order on the page.
TEST_F(TrackerGeometry, TheControllerListsTheGuidesOfTheCurrentArray)
{
    TestGuide vertical(true, 100, 50);
    TestGuide horizontal(false, 200, 50);
    TestTracker other(0, 0, 1000, 1000);
    PlaceOnPage({&vertical, &other, &horizontal});
    ItemArray guides;
    ASSERT_TRUE(controller_->GetGuides(&guides));
    EXPECT_EQ(guides, (ItemArray{&vertical, &horizontal}));
}

// --- repaint areas ---------------------------------------------------------------

TEST_F(TrackerGeometry, HandleAreasCoverTheHandlesAndTheRotateHandlesLine)
{
    TestTracker detached(1000, 1000, 3000, 2000);
    std::vector<RedrawArea> areas;
    EXPECT_FALSE(detached.GetHandleRects(&areas));

    UseView();
    struct Row {
        float angle;
        RedrawArea topLeft;
        RedrawArea line;
    };
    // At 90 degrees the corner's offset (-1000, -500) becomes (500, -1000), so its area lies
    // around (2500, 500). The line then runs from x 2500 to 3000 at y 1500.
    const Row rows[] = {
        {0.0f, {800, 800, 1200, 1200, RedrawArea::kHandle},
         {1900, 400, 2100, 1100, RedrawArea::kHandle}},
        // A quarter turn puts the rotate handle right of the tracker and its
        // line to its left.
        {90.0f, {2300, 300, 2700, 700, RedrawArea::kHandle},
         {2400, 1400, 3100, 1600, RedrawArea::kHandle}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        TestTracker tracker(1000, 1000, 3000, 2000);
        tracker.SetContext(Context());
        tracker.Rotate(row.angle, false);
        areas.clear();
        ASSERT_TRUE(tracker.GetHandleRects(&areas));
        ASSERT_EQ(areas.size(), 10u);
        // The order is part of the check: the top-left handle comes first and the rotate handle's
        // line last.
        EXPECT_EQ(areas[0], row.topLeft);
        EXPECT_EQ(areas.back(), row.line);
    }
}

TEST_F(TrackerGeometry, InvalidAreasAddTheBoundsAndAPhotoFramesNumber)
{
    UseView();
    view_.ShowFrameNumbers(true);
    // A handle mask of 0 leaves no handle areas, so the list holds just the bounds and the number.
    TestTracker frame(1000, 1000, 3000, 2000, kTrackerPhotoFrame, 0);
    frame.SetContext(Context());
    std::vector<RedrawArea> areas;
    ASSERT_TRUE(frame.GetInvalidRects(&areas));
    ASSERT_EQ(areas.size(), 2u);
    // The bounds with the photo frame's outline margin of 120.
    EXPECT_EQ(areas[0], (RedrawArea{880, 880, 3120, 2120, RedrawArea::kItem}));
    // The number's area reaches 250 around the frame's top-left corner, and so extends beyond the
    // bounds, which start at 880. It needs an area of its own to be repainted fully.
    EXPECT_EQ(areas[1], (RedrawArea{750, 750, 1250, 1250, RedrawArea::kFrameNumber}));

    view_.ShowFrameNumbers(false);
    areas.clear();
    ASSERT_TRUE(frame.GetInvalidRects(&areas));
    EXPECT_EQ(areas.size(), 1u);
}

// The view to repaint has to be passed in: with null nothing is recorded, although the context has
// been attached. With the view, the ten handle areas go to one call and the outline, with its
// margin of 110, to the other.
TEST_F(TrackerGeometry, InvalidateHandsHandlesAndOutlineToTheView)
{
    UseView();
    TestTracker tracker(1000, 1000, 3000, 2000);
    tracker.SetContext(Context());
    tracker.Invalidate(nullptr, nullptr);
    EXPECT_TRUE(view_.redrawn.empty());
    tracker.Invalidate(nullptr, &view_);
    EXPECT_EQ(view_.redrawn.size(), 10u);
    EXPECT_EQ(view_.polygon,
              (std::vector<FlPoint>{{890, 890}, {3110, 890}, {3110, 2110}, {890, 2110}}));
}

// --- item and kind -------------------------------------------------------------------

TEST_F(TrackerGeometry, TheItemIsAdoptedAndItsKindAnswered)
{
    TestTracker frame(0, 0, 1000, 1000, kTrackerPhotoFrame);
    TestTracker plain(0, 0, 1000, 1000);
    EXPECT_EQ(frame.GetItemKind(), kItemEmptyPhotoFrame);
    EXPECT_EQ(plain.GetItemKind(), -1);
    EXPECT_EQ(plain.SetItem(nullptr), 0);
    // The bare pointer is kept for the comparisons below. Ownership passes to the frame in
    // SetItem, so it must not be deleted here.
    auto* photo = new CFLItemPhoto(nullptr, "7");
    ASSERT_EQ(frame.SetItem(std::unique_ptr<CFLAbstractItem>(photo)), 1);
    EXPECT_EQ(photo->GetTracker(), &frame);
    EXPECT_EQ(frame.GetItemKind(), kItemPhoto);
    CFLAbstractItem* item = nullptr;
    ASSERT_TRUE(frame.GetItem(&item));
    EXPECT_EQ(item, photo);
    // Starts at 5 to show that the failing call still writes its output, resetting the rotation to
    // 0.
    int rotation = 5;
    EXPECT_FALSE(frame.GetImageRotation(&rotation));
    EXPECT_EQ(rotation, 0);
}

}  // namespace
