/*
 * Tests how line and guide trackers keep their geometry, answer hit tests and react to moves,
 * turns, scaling and snapping. Line tests build a tracker from two end points and compare ends,
 * rectangle, angle and handle boxes around an operation. A guide needs a context with an open job
 * when it is constructed, because its rectangle spans the page, and a view before its visible
 * ends, hits and snapping work. Trackers put on the page are shared by bare pointer, so those
 * tests clear the page's array before the trackers die.
 */
#include "model/geometry/GeometryHelpers.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLine.h"
#include "model/items/ItemKind.h"
#include "model/snapshots/CFLInfoTrackerLine.h"
#include "model/trackers/TrackerType.h"
#include "view/window/ViewPageEditServices.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerRect.h"

#include "TrackerViewFixture.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class LineTrackerTest : public TrackerViewFixture {
protected:
    // Gives the line a context and a line item, since without that item its hit test finds
    // nothing. The stroke is read before it is written back, so only the thickness differs from
    // what the tracker reported. The thickness matters to the hit tests because it widens the band
    // around the line.
    static std::unique_ptr<CFLTrackerLine> Line(FlPoint start, FlPoint end, int thickness = 20)
    {
        auto line = std::make_unique<CFLTrackerLine>(start.x, start.y, end.x, end.y);
        line->SetContext(fltest::LivingTrackerContext());
        line->SetItem(std::make_unique<CFLItemLine>());
        StrokeAttr stroke;
        line->GetStroke(&stroke);
        stroke.thickness = thickness;
        line->SetStroke(stroke);
        return line;
    }

    // Everything an operation could disturb, compared as one value. The handle boxes are included
    // so that a refused change which had already moved a handle would show up even with ends,
    // rectangle and angle intact.
    struct Geometry {
        FlPoint start;
        FlPoint end;
        FlRect rect;
        float angle;
        std::map<int, FlRect> handles;
        friend bool operator==(const Geometry&, const Geometry&) = default;
    };
    static Geometry GeometryOf(CFLTrackerLine& line)
    {
        Geometry g;
        line.GetEndPoints(&g.start, &g.end);
        line.GetRect(&g.rect);
        line.GetAngle(&g.angle);
        g.handles = HandleBoxes(line);
        return g;
    }
};

// The ends are given right to left on purpose: the rectangle comes out normalised, while the start
// handle stays at the right end where the line began. Each handle box reaches 100 units from its
// end, so the start at (5000, 1000) gives 4900 to 5100 by 900 to 1100.
TEST_F(LineTrackerTest, ANewLineIsABlackHairlineWithAHandleAtEachEnd)
{
    CFLTrackerLine line(5000, 1000, 1000, 3000);
    EXPECT_EQ(line.GetTypeCode(), kTrackerLine);
    EXPECT_EQ(line.GetHandleMask(), 0x10800);
    FlRect rect;
    line.GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{1000, 1000, 5000, 3000})) << "the normalised bounds of the ends";
    line.SetItem(std::make_unique<CFLItemLine>());
    StrokeAttr stroke;
    ASSERT_EQ(line.GetStroke(&stroke), 1);
    EXPECT_EQ(stroke, (StrokeAttr{.needStroke = 1, .color = {0, 0, 0}, .thickness = 1, .type = 0}));
    const std::map<int, FlRect> expected{{kHandleLineStart, {4900, 900, 5100, 1100}},
                                         {kHandleLineEnd, {900, 2900, 1100, 3100}}};
    EXPECT_EQ(HandleBoxes(line), expected);
}

// The turn is about the line's centre. For ends at x 1000 and 5000 that is (3000, 5000), so after
// 90 degrees both handle points share x 3000 and lie 2000 above and below the centre.
TEST_F(LineTrackerTest, EndHandlesFollowTheTurnedLine)
{
    auto line = Line({1000, 5000}, {5000, 5000});
    ASSERT_TRUE(line->Rotate(90, false));
    FlPoint start;
    FlPoint end;
    ASSERT_TRUE(line->GetEndHandlePoints(&start, &end));
    EXPECT_EQ(start, RotatePointAbout({1000, 5000}, 90, {3000, 5000}));
    EXPECT_EQ(end, RotatePointAbout({5000, 5000}, 90, {3000, 5000}));
    EXPECT_EQ(start.x, 3000);
    EXPECT_EQ(end.x, 3000);

    // The original is already turned here, so equal boxes mean that the clone's handles follow the
    // angle as well as the ends.
    auto clone = line->Clone(0);
    EXPECT_EQ(HandleBoxes(*clone), HandleBoxes(*line)) << "a clone has its handles placed";
}

struct HitCase {
    const char* what;
    FlPoint start;
    FlPoint end;
    // Degrees about the line's centre, set after the line is built from its unturned ends.
    float angle;
    FlPoint at;
    int expected;
};

// The band includes its edge, so 60 units away hits and 61 misses, and it stops at the ends: 100
// units beyond either one is a miss. For a turned line the point is judged against where the line
// now lies. The line from (1000, 5000) to (5000, 5000) at 90 degrees runs along x 3000 from y 3000
// to 7000, so (3050, 6500) hits and (1500, 5000), on its old place, does not.
TEST_F(LineTrackerTest, TheLineIsHitWithinItsBandBetweenItsEnds)
{
    // A stroke of 20 makes a band reaching (20 + 100) / 2 = 60 units across
    // the line on either side.
    const HitCase cases[] = {
        {"on a horizontal line", {1000, 5000}, {5000, 5000}, 0, {3000, 5000}, kHitBody},
        {"60 above, over its start", {1000, 5000}, {5000, 5000}, 0, {1000, 4940}, kHitBody},
        {"60 below, over its start", {1000, 5000}, {5000, 5000}, 0, {1000, 5060}, kHitBody},
        {"60 above", {1000, 5000}, {5000, 5000}, 0, {3000, 4940}, kHitBody},
        {"60 below, over its end", {1000, 5000}, {5000, 5000}, 0, {5000, 5060}, kHitBody},
        {"61 above", {1000, 5000}, {5000, 5000}, 0, {3000, 4939}, kHitNone},
        {"61 below", {1000, 5000}, {5000, 5000}, 0, {3000, 5061}, kHitNone},
        {"before its start", {1000, 5000}, {5000, 5000}, 0, {900, 5000}, kHitNone},
        {"past its end", {1000, 5000}, {5000, 5000}, 0, {5100, 5000}, kHitNone},
        {"ends given right to left", {5000, 5000}, {1000, 5000}, 0, {3000, 5050}, kHitBody},
        // Across a slope of 1 the band reaches 60 x sqrt 2 = 84.9 along y.
        {"84 above a slanted line", {1000, 1000}, {5000, 5000}, 0, {3000, 2916}, kHitBody},
        {"90 above a slanted line", {1000, 1000}, {5000, 5000}, 0, {3000, 2910}, kHitNone},
        {"beyond a slanted line's end", {1000, 1000}, {5000, 5000}, 0, {5100, 5100}, kHitNone},
        {"a falling line", {1000, 5000}, {5000, 1000}, 0, {3000, 3080}, kHitBody},
        {"a vertical line", {3000, 1000}, {3000, 5000}, 0, {3050, 4000}, kHitBody},
        {"beside a vertical line", {3000, 1000}, {3000, 5000}, 0, {3070, 4000}, kHitNone},
        {"a turned line where it now lies", {1000, 5000}, {5000, 5000}, 90, {3050, 6500}, kHitBody},
        {"a turned line's top", {1000, 5000}, {5000, 5000}, 90, {3000, 3100}, kHitBody},
        {"a turned line where it was", {1000, 5000}, {5000, 5000}, 90, {1500, 5000}, kHitNone},
        {"past a turned line's end", {1000, 5000}, {5000, 5000}, 90, {3000, 7100}, kHitNone},
    };
    for (const HitCase& c : cases) {
        // The line is left unselected, so its end handles cannot answer in place of the body at
        // points near an end.
        auto line = Line(c.start, c.end);
        line->SetAngle(c.angle);
        EXPECT_EQ(line->HitTest(c.at.x, c.at.y, true), c.expected) << c.what;
    }
}

// Two conditions decide the answer at an end. The item must be a line item for there to be a hit
// at all, and the end handle wins over the body only if the line is selected and the last argument
// is true.
TEST_F(LineTrackerTest, OnlyALineItemIsHitAndSelectedEndsComeFirst)
{
    CFLTrackerLine bare(1000, 5000, 5000, 5000);
    EXPECT_EQ(bare.HitTest(3000, 5000, true), kHitNone) << "no item";
    bare.SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
    EXPECT_EQ(bare.HitTest(3000, 5000, true), kHitNone) << "an item of another kind";

    auto line = Line({1000, 5000}, {5000, 5000});
    EXPECT_EQ(line->HitTest(5000, 5000, true), kHitBody) << "not selected";
    line->Select(true);
    EXPECT_EQ(line->HitTest(5000, 5000, true), kHandleLineEnd);
    EXPECT_EQ(line->HitTest(5000, 5000, false), kHitBody);
}

// Halving the 500 unit line would leave 250, which the job's limit refuses, while doubling it to
// 1000 passes. A factor of zero or one that is no number is refused too. A refusal has to leave
// the whole geometry as it was, handles included.
TEST_F(LineTrackerTest, ScalingRefusesALineShorterThanTheJobAllows)
{
    auto line = Line({1000, 1000}, {1500, 1000});
    const Geometry before = GeometryOf(*line);
    EXPECT_FALSE(line->Scale(0.5, 1, false, false, false, false)) << "250 long";
    EXPECT_EQ(GeometryOf(*line), before);
    EXPECT_FALSE(line->Scale(0, 1, false, false, false, false));
    EXPECT_FALSE(line->Scale(1, std::numeric_limits<double>::quiet_NaN(), false, false, false, false));
    EXPECT_EQ(GeometryOf(*line), before);

    // With the left side kept the growth goes entirely to the right: 1000 to 1500 becomes 1000 to
    // 2000. A factor of 1 leaves the flat line at y 1000.
    ASSERT_TRUE(line->Scale(2, 1, true, false, false, false)) << "the left end kept";
    FlPoint start;
    FlPoint end;
    line->GetEndPoints(&start, &end);
    EXPECT_EQ(start, (FlPoint{1000, 1000}));
    EXPECT_EQ(end, (FlPoint{2000, 1000}));
}

// The bounds of 4000 by 2000 halve to 2000 by 1000, held at left 1000 and bottom 3000, which gives
// 1000 to 3000 by 2000 to 3000. The start was the upper right corner and takes that corner of the
// new rectangle; assigning left and top to the start regardless would mirror the line.
TEST_F(LineTrackerTest, ScaledEndsTakeTheCornersInTheirOrder)
{
    auto line = Line({5000, 1000}, {1000, 3000});
    FlRect rect;
    FlPoint start;
    FlPoint end;
    // The packed argument carries the kept sides as one byte each; the two bytes set here stand
    // for left and bottom.
    ASSERT_TRUE(line->GetScaledEndPointsPacked(0.5, 0.5, 0x01000001, &rect, &start, &end))
        << "left and bottom kept";
    EXPECT_EQ(rect, (FlRect{1000, 2000, 3000, 3000}));
    EXPECT_EQ(start, (FlPoint{3000, 2000}));
    EXPECT_EQ(end, (FlPoint{1000, 3000}));
}

struct OrderCase {
    FlPoint start;
    FlPoint end;
};

// Turning about a pivot splits into two parts: the rectangle's centre travels round the pivot
// without the rectangle changing size, and the turn itself goes into the angle. The ends are
// therefore unturned corners of the moved rectangle, not points rotated one by one.
TEST_F(LineTrackerTest, TurningAboutAPivotKeepsTheEndsOnTheCornersInTheirOrder)
{
    // The four ways to draw a diagonal of the same rectangle, so one expected rectangle serves
    // them all and only the choice of corners differs.
    const OrderCase cases[] = {
        {{1000, 1000}, {5000, 3000}},
        {{5000, 1000}, {1000, 3000}},
        {{1000, 3000}, {5000, 1000}},
        {{5000, 3000}, {1000, 1000}},
    };
    for (const OrderCase& c : cases) {
        auto line = Line(c.start, c.end);
        ASSERT_TRUE(line->RotateAbout(90, 0, 0, true));
        // The centre (3000, 2000) goes round the origin while the rectangle stays 4000 wide and
        // 2000 high; width and height are not swapped, even at 90 degrees.
        const FlRect moved = TurnRectCentreAbout({1000, 1000, 5000, 3000}, 90, 0, 0);
        FlRect rect;
        FlPoint start;
        FlPoint end;
        line->GetRect(&rect);
        line->GetEndPoints(&start, &end);
        EXPECT_EQ(rect, moved);
        EXPECT_EQ(rect.right - rect.left, 4000) << "the size is kept";
        // An end that was on the right stays on the right. For a line from (5000, 1000) to (1000,
        // 3000) the start takes the moved right and top, and the end the moved left and bottom.
        EXPECT_EQ(start.x, c.end.x < c.start.x ? moved.right : moved.left);
        EXPECT_EQ(end.x, c.end.x < c.start.x ? moved.left : moved.right);
        EXPECT_EQ(start.y, c.end.y < c.start.y ? moved.bottom : moved.top);
        EXPECT_EQ(end.y, c.end.y < c.start.y ? moved.top : moved.bottom);
        float angle = 0;
        line->GetAngle(&angle);
        EXPECT_EQ(angle, 90.0f);
    }
}

// Such values must be refused before anything is stored, since a NaN angle would spread into every
// position worked out from it. A whole turn is a valid request and answers true, yet must bring
// the angle back to exactly 30 and not to 390.
TEST_F(LineTrackerTest, ATurnThatIsNoNumberChangesNothing)
{
    auto line = Line({1000, 1000}, {5000, 3000});
    line->SetAngle(30);
    // Places the handles for the 30 degree angle before the comparison state is taken, so a later
    // call that places them again still compares equal.
    line->UpdateHandles();
    const Geometry before = GeometryOf(*line);
    EXPECT_FALSE(line->RotateAbout(std::numeric_limits<float>::quiet_NaN(), 0, 0, true));
    EXPECT_FALSE(line->RotateAbout(std::numeric_limits<float>::infinity(), 0, 0, false));
    EXPECT_FALSE(line->Rotate(std::numeric_limits<float>::quiet_NaN(), true));
    EXPECT_EQ(GeometryOf(*line), before);
    EXPECT_TRUE(line->RotateAbout(360, 0, 0, true)) << "a whole turn";
    EXPECT_EQ(GeometryOf(*line), before);
}

// A snapshot goes back to the line that made it, without being told which one. The move, the new
// end and the turn between them touch every part of the geometry, so a part left out of the
// snapshot would show.
TEST_F(LineTrackerTest, ASnapshotPutsBackEndsRectangleAndAngle)
{
    auto line = Line({1000, 1000}, {5000, 3000});
    const Geometry before = GeometryOf(*line);
    std::unique_ptr<CFLInfo> snapshot = line->CreateInfo();
    ASSERT_NE(dynamic_cast<CFLInfoTrackerLine*>(snapshot.get()), nullptr);

    line->Offset(700, -300);
    line->SetEndPoint(9000, 9000);
    line->Rotate(45, false);
    // Guards the test itself: if the three edits had no effect, the comparison after the restore
    // would prove nothing.
    ASSERT_NE(GeometryOf(*line), before);
    EXPECT_TRUE(snapshot->Restore());
    EXPECT_EQ(GeometryOf(*line), before);

    // The snapshot of a rectangle tracker is of another type, so the line has to refuse it instead
    // of reading ends it may not hold.
    CFLTrackerRect shape(0, 0, 1000, 1000);
    EXPECT_FALSE(line->RestoreFromInfo(shape.CreateInfo().get()));
}

// The rectangle is derived from both ends after each change. Moving the start to (6000, 4000) puts
// it below and to the right of the end at (5000, 3000), so the rectangle runs from the end to the
// start while the two keep their roles. A following offset shifts both ends by the same amount.
TEST_F(LineTrackerTest, MovingAnEndRefitsTheRectangle)
{
    auto line = Line({1000, 1000}, {5000, 3000});
    line->SetStartPoint(6000, 4000);
    FlRect rect;
    line->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{5000, 3000, 6000, 4000}));
    FlPoint start;
    FlPoint end;
    ASSERT_TRUE(line->GetEndHandlePoints(&start, &end));
    EXPECT_EQ(start, (FlPoint{6000, 4000}));
    line->Offset(100, 100);
    line->GetEndPoints(&start, &end);
    EXPECT_EQ(start, (FlPoint{6100, 4100}));
    EXPECT_EQ(end, (FlPoint{5100, 3100}));
}

// With y growing downwards, a line whose end lies above its start gives 0 and the others here give
// 2, level lines included. A vertical line is classed by the direction it was drawn in, so
// swapping its ends changes the answer.
TEST_F(LineTrackerTest, SlopeClassTellsRisingFromFallingLines)
{
    const struct {
        FlPoint start;
        FlPoint end;
        int expected;
    } cases[] = {
        {{1000, 1000}, {1000, 5000}, 2},  // vertical, drawn downwards
        {{1000, 5000}, {1000, 1000}, 0},  // vertical, drawn upwards
        {{1000, 1000}, {5000, 1000}, 2},  // horizontal
        {{1000, 1000}, {5000, 3000}, 2},
        {{1000, 3000}, {5000, 1000}, 0},
    };
    for (const auto& c : cases) {
        CFLTrackerLine line(c.start.x, c.start.y, c.end.x, c.end.y);
        EXPECT_EQ(line.GetSlopeClass(), c.expected) << c.start.x << "," << c.start.y;
    }
}

// The call reports success for a selected line, yet the view records neither a rectangle outline
// nor a text frame outline. Callers should not take the negative answer of the first call for a
// drawn selection.
TEST_F(LineTrackerTest, SelectionDrawsOnlyTheHandles)
{
    auto line = Line({1000, 1000}, {5000, 3000});
    EXPECT_EQ(line->DrawSelection(nullptr, nullptr, 0), -20);
    line->Select(true);
    EXPECT_EQ(line->DrawSelection(nullptr, &view_, 0), 1);
    EXPECT_TRUE(view_.rectOutlines.empty());
    EXPECT_TRUE(view_.textFrameOutlines.empty());
}

class GuideTrackerTest : public TrackerViewFixture {
protected:
    // The context goes in through the constructor because the guide works out its type and
    // rectangle from the page there. With no context or no open job it stays without a type.
    static std::unique_ptr<CFLTrackerGuide> Guide(int position, int orientation)
    {
        auto guide = std::make_unique<CFLTrackerGuide>(position, orientation, fltest::LivingTrackerContext());
        guide->SetItem(std::make_unique<CFLItemGuide>());
        return guide;
    }

    // Appends bare pointers to the current page's array. The caller goes on owning the trackers
    // and must clear the array before they are destroyed, or the page would keep dangling
    // pointers. A failed assertion here leaves only this helper, not the calling test.
    void PlaceOnPage(const std::vector<CFLAbstractTracker*>& trackers)
    {
        ItemArray* array = nullptr;
        ASSERT_EQ(controller_->GetCurrentPage()->GetCurrentItemArray(&array), 1);
        array->insert(array->end(), trackers.begin(), trackers.end());
    }
};

// A guide's rectangle has no thickness: its position is both top and bottom, or both left and
// right, while the other two sides are the page's edges. It has no handles, and a clone keeps
// direction, item kind and position.
TEST_F(GuideTrackerTest, AGuideLiesAcrossThePage)
{
    auto horizontal = Guide(5000, kGuideHorizontal);
    auto vertical = Guide(4000, kGuideVertical);
    EXPECT_EQ(horizontal->GetTypeCode(), kTrackerHorizontalGuide);
    EXPECT_EQ(vertical->GetTypeCode(), kTrackerVerticalGuide);
    EXPECT_EQ(horizontal->GetItemKind(), kItemHorizontalGuide);
    EXPECT_EQ(vertical->GetItemKind(), kItemVerticalGuide);
    FlRect rect;
    horizontal->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{0, 5000, kPageWidth, 5000}));
    vertical->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{4000, 0, 4000, kPageHeight}));
    EXPECT_EQ(horizontal->GetHandleMask(), 0);
    EXPECT_TRUE(HandleBoxes(*horizontal).empty());
    StrokeAttr stroke;
    ASSERT_EQ(horizontal->GetStroke(&stroke), 1);
    EXPECT_EQ(stroke, (StrokeAttr{.needStroke = 1, .color = {0, 0, 255}, .thickness = 5, .type = 0}));
    EXPECT_EQ(horizontal->GetSelectedStroke(),
              (StrokeAttr{.needStroke = 1, .color = {200, 50, 50}, .thickness = 50, .type = 0}));
    EXPECT_EQ(horizontal->GetSelectedTransparency(), 50);

    auto clone = horizontal->Clone(0);
    EXPECT_EQ(clone->GetTypeCode(), kTrackerHorizontalGuide);
    EXPECT_EQ(clone->GetItemKind(), kItemHorizontalGuide);
    EXPECT_EQ(static_cast<CFLTrackerGuide&>(*clone).GetPosition(), 5000);
}

// Position and rectangle have to change together. Only the coordinate across the guide moves; the
// extent along it still covers the page.
TEST_F(GuideTrackerTest, APlacedGuideTakesItsRectangleAlong)
{
    auto horizontal = Guide(5000, kGuideHorizontal);
    auto vertical = Guide(4000, kGuideVertical);
    ASSERT_TRUE(horizontal->SetPosition(7000));
    ASSERT_TRUE(vertical->SetPosition(1000));
    EXPECT_EQ(RectOf(*horizontal), (FlRect{0, 7000, kPageWidth, 7000}));
    EXPECT_EQ(RectOf(*vertical), (FlRect{1000, 0, 1000, kPageHeight}));
    EXPECT_EQ(vertical->GetPosition(), 1000);
}

// The position is stored, but the type code stays 0 and the stroke cannot be read. The services
// check for this and hand out null, so callers never receive such a half made guide from them.
TEST_F(GuideTrackerTest, AGuideMadeWithoutAJobStaysIncomplete)
{
    controller_->CloseJob();
    CFLTrackerGuide guide(5000, kGuideHorizontal, fltest::LivingTrackerContext());
    EXPECT_EQ(guide.GetTypeCode(), 0);
    EXPECT_EQ(guide.GetPosition(), 5000);
    StrokeAttr stroke;
    EXPECT_EQ(guide.GetStroke(&stroke), 0);
    FlPoint start;
    FlPoint end;
    // With a view attached, the refusal below comes from the incomplete guide and not from a
    // missing view, which would also make it fail.
    UseView();
    EXPECT_FALSE(guide.GetEndPoints(&start, &end));
    EXPECT_EQ(ViewPageEditServices().NewGuideTracker(5000, kGuideHorizontal, controller_->GetTrackerContext()),
              nullptr);
}

// What is drawn follows the visible part of the page: the horizontal guide runs from the visible
// left 2000 to right 12000 at y 5000, the vertical one from top 3000 to bottom 15000 at x 4000.
// Without a view, or with nothing visible, there are no ends to give.
TEST_F(GuideTrackerTest, EndsComeFromTheVisibleRectangle)
{
    auto horizontal = Guide(5000, kGuideHorizontal);
    auto vertical = Guide(4000, kGuideVertical);
    FlPoint start;
    FlPoint end;
    EXPECT_FALSE(horizontal->GetEndPoints(&start, &end)) << "without view adapter";

    UseView();
    view_.visibleRect = {2000, 3000, 12000, 15000};
    ASSERT_TRUE(horizontal->GetEndPoints(&start, &end));
    EXPECT_EQ(start, (FlPoint{2000, 5000}));
    EXPECT_EQ(end, (FlPoint{12000, 5000}));
    ASSERT_TRUE(vertical->GetStartPoint(&start));
    ASSERT_TRUE(vertical->GetEndPoint(&end));
    EXPECT_EQ(start, (FlPoint{4000, 3000}));
    EXPECT_EQ(end, (FlPoint{4000, 15000}));

    std::vector<RedrawArea> areas;
    // Each call appends to the list, so two guides leave two areas, in the order asked. A strip is
    // as long as the visible rectangle, here 12000 - 2000 = 10000 across and 15000 - 3000 = 12000
    // down.
    ASSERT_TRUE(horizontal->GetInvalidRects(&areas));
    ASSERT_TRUE(vertical->GetInvalidRects(&areas));
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].kind, RedrawArea::kHorizontalStrip);
    EXPECT_EQ(areas[0].right - areas[0].left, 10000);
    EXPECT_EQ(areas[0].bottom - areas[0].top, 1);
    EXPECT_LE(areas[0].top, 5000);
    EXPECT_GE(areas[0].bottom, 5000);
    EXPECT_EQ(areas[1].kind, RedrawArea::kVerticalStrip);
    EXPECT_EQ(areas[1].bottom - areas[1].top, 12000);

    view_.visible = false;
    EXPECT_FALSE(horizontal->GetEndPoints(&start, &end));
    FlRect bounds;
    EXPECT_FALSE(horizontal->GetBoundingRect(&bounds, true));
}

// A zero answer does not mean that the guide stayed put: 10 - 5 = 5 is stored all the same, so a
// caller must read the position to learn where it is. The part of the move along the guide is
// ignored.
TEST_F(GuideTrackerTest, AMoveToTheTopEdgeIsMadeButAnswersZero)
{
    auto guide = Guide(10, kGuideHorizontal);
    EXPECT_EQ(guide->Offset(300, -5), 0);
    EXPECT_EQ(guide->GetPosition(), 5) << "the position changed all the same";

    auto vertical = Guide(2000, kGuideVertical);
    EXPECT_EQ(vertical->Offset(500, 300), 1);
    EXPECT_EQ(vertical->GetPosition(), 2500) << "only the move across the guide counts";
    FlRect rect;
    vertical->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{2500, 0, 2500, kPageHeight}));
}

// The new position must lie between the page's edges without touching them. From 5000 down a page
// of 29700, a move of 24699 ends at 29699 and is allowed, while 24700 lands on the edge and is
// refused. Movement along the guide is not checked, however large.
TEST_F(GuideTrackerTest, CanOffsetOnlyStrictlyInsideThePage)
{
    auto horizontal = Guide(5000, kGuideHorizontal);
    auto vertical = Guide(5000, kGuideVertical);
    const struct {
        CFLTrackerGuide* guide;
        int dx;
        int dy;
        bool expected;
    } cases[] = {
        {horizontal.get(), 0, -4999, true},   {horizontal.get(), 0, -5000, false},
        {horizontal.get(), 0, 24699, true},   {horizontal.get(), 0, 24700, false},
        {horizontal.get(), -9000, 0, true},   {vertical.get(), -4999, 0, true},
        {vertical.get(), -5000, 0, false},    {vertical.get(), 15999, 0, true},
        {vertical.get(), 16000, 0, false},    {vertical.get(), 0, 90000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.guide->CanOffset(c.dx, c.dy), c.expected) << c.guide->GetOrientation() << " " << c.dx << " " << c.dy;
}

// A hit reaches 100 units to either side, edge included, and the coordinate along the guide is not
// limited, not even to the page. Each direction is hidden on its own, so hiding the horizontal
// guides leaves the vertical one to be hit.
TEST_F(GuideTrackerTest, HiddenGuidesAreNeverHitAndShownOnesAlongTheirWholeLength)
{
    auto horizontal = Guide(5000, kGuideHorizontal);
    auto vertical = Guide(4000, kGuideVertical);
    EXPECT_EQ(horizontal->HitTest(3000, 5000, true), kHitNone) << "without view adapter";

    UseView();
    EXPECT_EQ(horizontal->HitTest(-50000, 5100, true), kHitHorizontalGuide);
    EXPECT_EQ(horizontal->HitTest(90000, 4900, false), kHitHorizontalGuide);
    EXPECT_EQ(horizontal->HitTest(3000, 5101, true), kHitNone);
    EXPECT_EQ(vertical->HitTest(4100, 90000, true), kHitVerticalGuide);
    EXPECT_EQ(vertical->HitTest(3899, 5000, true), kHitNone);

    controller_->ShowGuides(kGuideHorizontal, false);
    EXPECT_EQ(horizontal->HitTest(3000, 5000, true), kHitNone);
    EXPECT_EQ(vertical->HitTest(4000, 5000, true), kHitVerticalGuide);
}

// Scaling and turning answer true though nothing changes, so a guide in a mixed selection does not
// look like a failure. Code that takes snapshots must be ready for null from a guide.
TEST_F(GuideTrackerTest, GuidesDoNotScaleTurnOrKeepSnapshots)
{
    auto guide = Guide(5000, kGuideHorizontal);
    FlRect before;
    guide->GetRect(&before);
    EXPECT_TRUE(guide->Scale(2, 2, false, false, false, false));
    EXPECT_TRUE(guide->Rotate(45, false));
    EXPECT_TRUE(guide->RotateAbout(45, 0, 0, false));
    FlRect after;
    guide->GetRect(&after);
    EXPECT_EQ(after, before);
    // Starts at a value other than zero to show that the call writes the angle.
    float angle = 1;
    guide->GetAngle(&angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(guide->CreateInfo(), nullptr);
    FlPoint a;
    FlPoint b;
    EXPECT_FALSE(guide->GetEndHandlePoints(&a, &b));
    EXPECT_FALSE(guide->GetScaledEndPoints(2, 2, false, false, false, false, &after, &a, &b));
    // Even when it does not snap, the call fills in the result with the offset it was given, so
    // the caller can use it either way.
    FlPoint snapped;
    EXPECT_FALSE(guide->SnapToGuides(10, 20, &snapped));
    EXPECT_EQ(snapped, (FlPoint{10, 20}));
}

struct SnapCase {
    const char* what;
    int orientation;
    int position;
    FlRect tracker;
    // The move asked for, measured from the tracker's rectangle before it moves. The expected
    // offset is measured the same way, not as a correction on top of this one.
    FlPoint offset;
    bool snaps;
    FlPoint expected;
};

// The edge is tested where the move would put it. A bottom of 4000 moved by 800 lies at 4800,
// within 500 of the guide at 5000, so the offset becomes 5000 - 4000 = 1000. Moved by 400 it is
// 600 away and the offset is left alone. A vertical guide replaces only x: {7, 9} with the left
// edge at 4900 becomes {100, 9}.
TEST_F(GuideTrackerTest, AMovedTrackerSnapsBottomBeforeTopAndLeftBeforeRight)
{
    UseView();
    // The view's snapping distance is 500 page units.
    const SnapCase cases[] = {
        {"bottom edge", kGuideHorizontal, 5000, {1000, 1000, 3000, 4000}, {0, 800}, true, {0, 1000}},
        {"top edge", kGuideHorizontal, 5000, {1000, 5800, 3000, 8000}, {0, -500}, true, {0, -800}},
        {"both edges near: the bottom", kGuideHorizontal, 5000, {1000, 4800, 3000, 5100}, {0, 0}, true, {0, -100}},
        {"too far", kGuideHorizontal, 5000, {1000, 1000, 3000, 4000}, {0, 400}, false, {0, 400}},
        {"left edge", kGuideVertical, 5000, {5300, 1000, 8000, 3000}, {0, 0}, true, {-300, 0}},
        {"both edges near: the left", kGuideVertical, 5000, {4900, 1000, 5200, 3000}, {7, 9}, true, {100, 9}},
        {"right edge", kGuideVertical, 5000, {1000, 1000, 4700, 3000}, {0, 0}, true, {300, 0}},
    };
    for (const SnapCase& c : cases) {
        auto guide = Guide(c.position, c.orientation);
        CFLTrackerRect tracker(c.tracker.left, c.tracker.top, c.tracker.right, c.tracker.bottom);
        FlPoint offset = c.offset;
        EXPECT_EQ(guide->SnapTracker(&tracker, &offset), c.snaps) << c.what;
        EXPECT_EQ(offset, c.expected) << c.what;
    }
}

// Each refusal has its own cause, and the setting from the step before is put back first so that
// no two causes overlap. The offset must come through the refusals unchanged, because the caller
// goes on to move by it.
TEST_F(GuideTrackerTest, SnappingNeedsTheControllersFlagAndShownGuides)
{
    auto guide = Guide(5000, kGuideHorizontal);
    CFLTrackerRect tracker(1000, 1000, 3000, 4000);
    // Needed for the last step, where the tracker itself looks for guides and has to reach the
    // page through its context.
    tracker.SetContext(Context());
    FlPoint offset{0, 800};
    EXPECT_FALSE(guide->SnapTracker(&tracker, &offset)) << "without view adapter no guide is shown";

    UseView();
    controller_->SetSnapToGuides(false);
    EXPECT_FALSE(guide->SnapTracker(&tracker, &offset));
    controller_->SetSnapToGuides(true);
    controller_->ShowGuides(kGuideHorizontal, false);
    EXPECT_FALSE(guide->SnapTracker(&tracker, &offset)) << "its own direction hidden";
    EXPECT_EQ(offset, (FlPoint{0, 800}));
    EXPECT_FALSE(guide->SnapTracker(nullptr, &offset));

    controller_->ShowGuides(kGuideHorizontal, true);
    PlaceOnPage({guide.get()});
    FlPoint snapped;
    EXPECT_TRUE(tracker.SnapToGuides(0, 800, &snapped)) << "the page's guides are asked";
    EXPECT_EQ(snapped, (FlPoint{0, 1000}));
    ItemArray* array = nullptr;
    controller_->GetCurrentPage()->GetCurrentItemArray(&array);
    // Takes the guide off the page before it is destroyed at the end of the test.
    array->clear();
}

// A change in one direction repaints the guides of both, in the order they stand on the page, and
// passes over the other trackers there. Asking for the state already in force, or for a direction
// that is neither of the two, repaints nothing. Going through the services has the same effect as
// calling the controller, so two more strips make four.
TEST_F(GuideTrackerTest, ShowingOrHidingGuidesRepaintsTheGuidesOfThatPage)
{
    auto horizontal = Guide(5000, kGuideHorizontal);
    auto vertical = Guide(4000, kGuideVertical);
    CFLTrackerRect shape(1000, 1000, 2000, 2000);
    PlaceOnPage({horizontal.get(), &shape, vertical.get()});
    UseView();
    EXPECT_TRUE(controller_->AreHorizontalGuidesShown());
    EXPECT_TRUE(controller_->AreVerticalGuidesShown());

    controller_->ShowGuides(kGuideVertical, false);
    EXPECT_FALSE(controller_->AreVerticalGuidesShown());
    EXPECT_TRUE(controller_->AreHorizontalGuidesShown());
    ASSERT_EQ(view_.redrawn.size(), 2u) << "every guide of the page, one strip each";
    EXPECT_EQ(view_.redrawn[0].kind, RedrawArea::kHorizontalStrip);
    EXPECT_EQ(view_.redrawn[1].kind, RedrawArea::kVerticalStrip);

    controller_->ShowGuides(kGuideVertical, false);
    controller_->ShowGuides(3, true);
    EXPECT_EQ(view_.redrawn.size(), 2u) << "no change, nothing repainted";

    ViewPageEditServices services;
    services.ShowGuides(*controller_, kGuideVertical, true);
    EXPECT_TRUE(controller_->AreVerticalGuidesShown());
    EXPECT_EQ(view_.redrawn.size(), 4u);

    ItemArray* array = nullptr;
    controller_->GetCurrentPage()->GetCurrentItemArray(&array);
    // All three trackers belong to this test, so the page has to let go of them before they are
    // destroyed.
    array->clear();
}

// A tracker that no page or maker gave a context answers as without
// controller, and asking never makes one: no controller may appear behind its
// owner's back, as one could while the real one was being ended.
TEST(TrackerWithoutContext, AnswersAsWithoutControllerAndMakesNone)
{
    // The instance is shared by the whole process. If one were left over from elsewhere, the check
    // at the end could not tell whether a tracker had made it, so the test stops here.
    ASSERT_EQ(CFLJobController::GetInstance(), nullptr);
    CFLTrackerLayoutFrame frame(0, 0, 21000, 29700);
    CFLTrackerGuide guide(5000, kGuideHorizontal, nullptr);
    CFLTrackerLine line(1000, 1000, 5000, 5000);
    FlRect scaled;
    FlPoint start;
    FlPoint end;
    EXPECT_EQ(frame.HitTest(100, 100, true), kHitNone);
    EXPECT_FALSE(frame.CanOffset(10, 10));
    EXPECT_FALSE(frame.GetScaledRect(2.0, 2.0, true, false, true, false, &scaled));
    EXPECT_EQ(guide.GetTypeCode(), 0) << "no page to lie across";
    EXPECT_EQ(guide.HitTest(0, 5000, false), kHitNone);
    EXPECT_FALSE(guide.CanOffset(0, 100));
    // This one succeeds where the others refuse: scaling ends needs only the line's own geometry,
    // and the job merely adds a lower limit on length.
    EXPECT_TRUE(line.GetScaledEndPoints(2.0, 2.0, true, false, true, false, &scaled, &start, &end))
        << "no job to refuse the line";
    // The result does not matter; the call is made only to see that looking for a handle creates
    // no controller.
    line.HitHandle(1000, 1000);
    EXPECT_EQ(CFLJobController::GetInstance(), nullptr);
}

// The counterpart to the null answer without a job: with one open, the services return a guide
// that already has its type and spans the page's height at x 7000.
TEST_F(GuideTrackerTest, TheViewsServicesMakeGuidesOfThePage)
{
    ViewPageEditServices services;
    std::unique_ptr<CFLAbstractTracker> guide =
        services.NewGuideTracker(7000, kGuideVertical, controller_->GetTrackerContext());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetTypeCode(), kTrackerVerticalGuide);
    FlRect rect;
    guide->GetRect(&rect);
    EXPECT_EQ(rect, (FlRect{7000, 0, 7000, kPageHeight}));
}

}  // namespace
