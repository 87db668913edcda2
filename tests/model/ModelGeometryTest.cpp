/*
 * Compares the integer geometry helpers with exact, hand-worked results, from rotating a point to
 * fitting a picture into a frame. Rectangles are written left, top, right, bottom. Each test
 * builds its own inputs, so no state or order links them; where many cases share one call, a table
 * of rows feeds a loop. Several output arguments start with a marker value, which shows whether a
 * refused call wrote to them.
 */
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <gtest/gtest.h>

namespace {

struct TurnRow {
    FlPoint in;
    float degrees;
    FlPoint out;
};

// Angles a full turn apart must agree: 450 and -270 both act as 90. The 30 degree row pins
// truncation: 866.03 becomes 866, and a product just under 500 becomes 499.
TEST(ModelGeometry, RotatePointAboutIsExactForQuarterTurnsAndReducesTheAngle)
{
    const TurnRow rows[] = {
        {{1000, 0}, 90.0f, {0, 1000}},
        {{1000, 0}, 450.0f, {0, 1000}},
        {{1000, 0}, -270.0f, {0, 1000}},
        {{1000, 0}, 270.0f, {0, -1000}},
        {{1000, 0}, 180.0f, {-1000, 0}},
        {{1000, 0}, 360.0f, {1000, 0}},
        {{1000, 0}, 30.0f, {866, 499}},
    };
    for (const TurnRow& row : rows) {
        SCOPED_TRACE(row.degrees);
        EXPECT_EQ(RotatePointAbout(row.in, row.degrees, {0, 0}), row.out);
    }
    // About a centre: (3000, 1500) is 1000 right of (2000, 1500).
    EXPECT_EQ(RotatePointAbout({3000, 1500}, 90.0f, {2000, 1500}),
              (FlPoint{2000, 2500}));
}

TEST(ModelGeometry, CentreUsesIntegerHalvesTowardZero)
{
    EXPECT_EQ(GetRectCenter({0, 0, 1001, 2001}), (FlPoint{500, 1000}));
    // Division gives -500 and -1 here; an arithmetic right shift would give -501 and -2.
    EXPECT_EQ(GetRectCenter({0, 0, -1001, -3}), (FlPoint{-500, -1}));
    EXPECT_EQ(GetRectTopCenter({0, 10, 1001, 20}), (FlPoint{500, 10}));
    EXPECT_EQ(GetRectBottomCenter({0, 10, 1001, 20}), (FlPoint{500, 20}));
}

struct IntersectRow {
    const char* name;
    FlRect a;
    FlRect b;
    bool overlap;
    // For a row without overlap this is the marker, since the call must then leave its output
    // alone.
    FlRect out;
};

// The overlap takes the larger left and top and the smaller right and bottom. Sharing only the
// edge at 100 leaves no area, so it counts as apart.
TEST(ModelGeometry, IntersectionTreatsTouchingRectanglesAsApart)
{
    const FlRect untouched{-1, -1, -1, -1};
    const IntersectRow rows[] = {
        {"overlap", {0, 0, 100, 100}, {50, 60, 200, 200}, true, {50, 60, 100, 100}},
        {"inside", {0, 0, 100, 100}, {10, 10, 20, 20}, true, {10, 10, 20, 20}},
        {"touching right", {0, 0, 100, 100}, {100, 0, 200, 100}, false, untouched},
        {"touching below", {0, 0, 100, 100}, {0, 100, 100, 200}, false, untouched},
        {"apart", {0, 0, 100, 100}, {300, 300, 400, 400}, false, untouched},
    };
    for (const IntersectRow& row : rows) {
        SCOPED_TRACE(row.name);
        FlRect out = untouched;
        EXPECT_EQ(IntersectModelRects(&out, row.a, row.b), row.overlap);
        EXPECT_EQ(out, row.out);
    }
}

TEST(ModelGeometry, UnionSizeAndNormalisationTakeRectanglesAsTheyAre)
{
    EXPECT_EQ(UnionModelRects({0, 0, 10, 10}, {5, -5, 8, 20}), (FlRect{0, -5, 10, 20}));
    // No test for empty rectangles: an empty one still widens the union.
    EXPECT_EQ(UnionModelRects({0, 0, 10, 10}, {50, 50, 50, 50}), (FlRect{0, 0, 50, 50}));
    FlSize size;
    GetModelRectSize({100, 200, 40, 20}, &size);
    // The size is a magnitude: 40 - 100 gives 60, not -60, although the rectangle is flipped both
    // ways.
    EXPECT_EQ(size, (FlSize{60, 180}));
    FlRect flipped{100, 200, 40, 20};
    NormalizeModelRect(flipped);
    EXPECT_EQ(flipped, (FlRect{40, 20, 100, 200}));
    EXPECT_TRUE(EqualModelRects(flipped, {40, 20, 100, 200}));
    EXPECT_FALSE(EqualModelRects(flipped, {40, 20, 100, 201}));
    EXPECT_EQ(MakeRectFromCorners({1, 2}, {3, 4}), (FlRect{1, 2, 3, 4}));
}

TEST(ModelGeometry, BoundsOfPoints)
{
    FlRect out{7, 7, 7, 7};
    EXPECT_FALSE(GetPointsBounds({}, &out));
    EXPECT_EQ(out, (FlRect{7, 7, 7, 7}));
    // Stops the test on failure, because out would still hold the marker.
    ASSERT_TRUE(GetPointsBounds({{5, -3}, {-2, 8}, {1, 1}}, &out));
    EXPECT_EQ(out, (FlRect{-2, -3, 5, 8}));
}

TEST(ModelGeometry, CentresAndRectanglesAroundThemHalveTowardZero)
{
    FlPoint centre;
    const FlRect rect{0, 0, 5, -5};
    GetRectCenter(&rect, &centre);
    EXPECT_EQ(centre, (FlPoint{2, -2}));
    // Half of 5 is 2, so left is 8, and right is left plus the full width, 13. The odd unit falls
    // on the far side and the size is kept.
    EXPECT_EQ(MakeRectAroundCenter({10, 10}, {5, 4}), (FlRect{8, 8, 13, 12}));
    EXPECT_EQ(MakeRectAroundCenter({0, 0}, {5, -5}), (FlRect{-2, 2, 3, -3}));
}

TEST(ModelGeometry, OffsetsMoveInPlaceAndAnswerTheMovedCopy)
{
    FlPoint point{10, -20};
    // The return value and the changed argument must agree, so both are checked.
    EXPECT_EQ(OffsetPointAndCopy(&point, {-15, 5}), (FlPoint{-5, -15}));
    EXPECT_EQ(point, (FlPoint{-5, -15}));

    FlRect rect{10, 20, 30, -40};
    EXPECT_EQ(OffsetRectAndCopy(&rect, {5, -10}), (FlRect{15, 10, 35, -50}));
    EXPECT_EQ(rect, (FlRect{15, 10, 35, -50}));
}

TEST(ModelGeometry, SwappingARectangleKeepsItsCentre)
{
    // The 4000 x 2000 size becomes 2000 x 4000 around (3000, 2000): left is 3000 - 1000 and top is
    // 2000 - 2000.
    EXPECT_EQ(SwapRectAboutCenter({1000, 1000, 5000, 3000}), (FlRect{2000, 0, 4000, 4000}));
    // An odd size: the centre (2, 1) stays where integer halves put it.
    EXPECT_EQ(SwapRectAboutCenter({0, 0, 5, 3}), (FlRect{1, -1, 4, 4}));
}

// A 4000 x 3000 picture in the 4000 x 2000 frame (1000, 1000, 5000, 3000),
// whose centre is (3000, 2000); swapped, the frame is (2000, 0, 4000, 4000).
TEST(ModelGeometry, APictureIsPlacedCentredInsideOrCoveringItsFrame)
{
    const FlRect frame{1000, 1000, 5000, 3000};
    const struct {
        const char* name;
        FlSize image;
        // False takes the smaller of the two scales, true the larger: 4000 x 3000 in 4000 x 2000
        // is scaled by 2/3 or by 1.
        bool cover;
        bool swap;
        FlRect placed;
    } rows[] = {
        {"inside", {4000, 3000}, false, false, {1667, 1000, 4333, 3000}},
        {"covering", {4000, 3000}, true, false, {1000, 500, 5000, 3500}},
        {"inside, swapped", {4000, 3000}, false, true, {2000, 1250, 4000, 2750}},
        // 5333 wide: the odd difference leaves the placement one unit short.
        {"covering, swapped", {4000, 3000}, true, true, {334, 0, 5666, 4000}},
        {"same aspect", {800, 400}, false, false, frame},
        {"same aspect, covering", {800, 400}, true, false, frame},
        {"zero size", {0, 0}, false, false, {3000, 2000, 3000, 2000}},
    };
    for (const auto& row : rows) {
        FlRect placed;
        ASSERT_TRUE(PlaceFittedRect(frame, row.image, row.cover, row.swap, &placed)) << row.name;
        EXPECT_EQ(placed, row.placed) << row.name;
    }
}

// Covering 20000 x 20000 with a 1 x 2000000 picture needs a height of 40000000000, past a 32-bit
// int. The 1000 x 1 picture becomes 480000000 wide, which fits, but half of it added to the centre
// 2147240000 does not.
TEST(ModelGeometry, NoPlacementInAnEmptyFrameOrBeyondPageUnits)
{
    FlRect placed{7, 7, 7, 7};
    EXPECT_FALSE(PlaceFittedRect({1000, 1000, 1000, 3000}, {400, 300}, false, false, &placed));
    EXPECT_FALSE(PlaceFittedRect({1000, 1000, 3000, 1000}, {400, 300}, true, true, &placed));
    // A hair-thin picture covering a frame would reach far beyond page units.
    EXPECT_FALSE(PlaceFittedRect({0, 0, 20000, 20000}, {1, 2000000}, true, false, &placed));
    // A size that fits, but not on a frame at the far end of page units.
    EXPECT_FALSE(PlaceFittedRect({2147000000, 0, 2147480000, 480000}, {1000, 1}, true, false, &placed));
    EXPECT_EQ(placed, (FlRect{7, 7, 7, 7}));
    // Frame and picture are valid here, so only the null output can cause the refusal.
    EXPECT_FALSE(PlaceFittedRect({0, 0, 100, 100}, {1, 1}, false, false, nullptr));
}

}  // namespace
