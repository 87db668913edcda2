/*
 * Pins down the arithmetic of the geometry helpers with tables of inputs and exact results. The
 * subjects run from turning points and reducing angles, through line angles, snapping and fitting
 * sizes, to rectangles and lines that follow a resized frame, and finally cursor kinds.
 * Coordinates are whole units with y growing downwards, which is why a positive turn is clockwise.
 * Many expected numbers depend on results being cut off towards zero and on values beyond int
 * being clamped or refused, so a change of rounding shows up here first.
 */
#include "model/geometry/GeometryHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

struct RotateCase {
    FlPoint in;
    double degrees;
    FlPoint out;
};

TEST(GeometryHelpers, RotatePointTurnsClockwiseOnThePageAndTruncates)
{
    // Results are cut off, not rounded. Turning (1000, 0) by 30 degrees gives y just under 500,
    // because the sine of 30 degrees comes out slightly below one half in floating point, hence
    // 499. Negative values are cut towards zero as well, so -707.1 becomes -707.
    const RotateCase cases[] = {
        {{1000, 0}, 90, {0, 1000}},    {{1000, 0}, 450, {0, 1000}},   {{1000, 0}, -270, {0, 1000}},
        {{1000, 0}, 180, {-1000, 0}},  {{1000, 0}, 270, {0, -1000}},  {{1000, 0}, 0, {1000, 0}},
        {{1000, 0}, 45, {707, 707}},   {{1000, 0}, 30, {866, 499}},   {{0, 1000}, 30, {-499, 866}},
        {{-1000, 0}, 45, {-707, -707}},
    };
    for (const RotateCase& c : cases) {
        FlPoint p = c.in;
        EXPECT_EQ(RotatePoint(&p, c.degrees), 1);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y << " by " << c.degrees;
    }
    std::vector<FlPoint> points{{110, 100}, {100, 110}};
    // The turn is about (100, 100). The first point lies 10 to the right of it and ends 10 below;
    // the second lies 10 below and ends 10 to the left.
    RotatePoints(points, 90, 100, 100);
    EXPECT_EQ(points, (std::vector<FlPoint>{{100, 110}, {90, 100}}));
}

TEST(GeometryHelpers, RotationNeverConvertsOutOfRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double degrees : {nan, inf, -inf}) {
        FlPoint p{1000, 20};
        EXPECT_EQ(RotatePoint(&p, degrees), 1);
        EXPECT_EQ(p, (FlPoint{1000, 20})) << "a non-finite angle turns nothing";
    }
    const int most = std::numeric_limits<int>::max();
    // At 45 degrees the two products cancel in x and add up in y to about 1.41 times the largest
    // int, so x is 0 and y is clamped.
    FlPoint far{most, most};
    RotatePoint(&far, 45);
    EXPECT_EQ(far, (FlPoint{0, most})) << "beyond page units clamps";
    FlPoint huge{most, 0};
    RotatePoint(&huge, 1e30);
    // The direction after such a huge angle is not meaningful, so just the lower limit is checked.
    // An unchecked conversion often yields the smallest int, which is one below -most.
    EXPECT_GE(huge.x, -most);
}

TEST(GeometryHelpers, AnglesAreReducedIntoAFullTurn)
{
    // The result is at least 0 and below 360, so 360 itself becomes 0. For example, 1000 - 2 * 360
    // = 280, and -90 + 360 = 270.
    const std::pair<float, float> cases[] = {{-90, 270}, {720, 0}, {359.5f, 359.5f}, {360, 0},
                                             {-360, 0},  {45, 45}, {-1, 359},        {1000, 280}};
    for (const auto& [in, out] : cases) {
        float a = in;
        EXPECT_TRUE(NormalizeAngle(&a)) << in;
        EXPECT_FLOAT_EQ(a, out) << in;
    }
    // An infinite angle has no remainder to keep. The call reports failure and also sets the angle
    // to 0, so the old value is lost.
    float infinite = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(NormalizeAngle(&infinite));
    EXPECT_EQ(infinite, 0);
    // -450 + 2 * 360 = 270.
    int whole = -450;
    EXPECT_TRUE(NormalizeAngleInt(&whole));
    EXPECT_EQ(whole, 270);
}

// A turn is either relative to the current angle or names the angle to reach. The outcome says
// whether to turn, to leave things alone or to refuse the request.
struct TurnCase {
    const char* name;
    float current;
    float degrees;
    bool relative;
    AngleTurn::Outcome outcome;
    float angle;
};

TEST(GeometryHelpers, ATurnIsSettledBeforeAnythingMoves)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // The answer is the final angle, already reduced: 300 + 90 = 390 gives 30, and 10 - 40 = -30
    // gives 330. Whole turns keep the current angle even when they exceed int: 360 * 16777216 is
    // about 6.04e9 and is exact as a float, so it still counts as no turn.
    const TurnCase cases[] = {
        {"a turn adds up", 30, 45, true, AngleTurn::kTurn, 75},
        {"past a full turn", 300, 90, true, AngleTurn::kTurn, 30},
        {"backwards below zero", 10, -40, true, AngleTurn::kTurn, 330},
        {"to an angle", 30, 100, false, AngleTurn::kTurn, 100},
        {"one turn is none", 30, 360, true, AngleTurn::kNoTurn, 30},
        {"two turns are none", 30, 720, true, AngleTurn::kNoTurn, 30},
        {"a turn back is none", 30, -360, true, AngleTurn::kNoTurn, 30},
        {"to the angle it has", 30, 30, false, AngleTurn::kNoTurn, 30},
        {"a whole number of turns beyond int", 30, 360.0f * 16777216.0f, true, AngleTurn::kNoTurn, 30},
        {"not a number", 30, nan, true, AngleTurn::kRefused, 0},
        {"infinite", 30, inf, true, AngleTurn::kRefused, 0},
        {"to an infinite angle", 30, -inf, false, AngleTurn::kRefused, 0},
        {"too large to reduce", 30, 1e30f, true, AngleTurn::kRefused, 0},
    };
    for (const TurnCase& c : cases) {
        const AngleTurn turn = ResolveAngleTurn(c.current, c.degrees, c.relative);
        EXPECT_EQ(turn.outcome, c.outcome) << c.name;
        // A refused turn has no agreed angle; the 0 in those rows is not compared.
        if (c.outcome != AngleTurn::kRefused) {
            EXPECT_FLOAT_EQ(turn.angle, c.angle) << c.name;
        }
    }
}

TEST(GeometryHelpers, OctantsRepeatTheOppositeCodeFourBitsHigher)
{
    // Sectors are 45 degrees wide and start at 23, 68, 113 and so on, with the lower limit
    // included; the first code also covers 338 to 360. Opposite directions share their low four
    // bits: 45 degrees gives 2 and 225 gives 0x22. Angles outside 0 to 360 are not reduced but
    // answer 0.
    const std::pair<float, int> cases[] = {{0, 1},      {22.9f, 1},  {23, 2},     {67.9f, 2},  {68, 4},
                                           {113, 8},    {158, 0x11}, {203, 0x22}, {248, 0x44}, {293, 0x88},
                                           {337.9f, 0x88}, {338, 1}, {360, 1},    {-1, 0},     {360.5f, 0}};
    for (const auto& [angle, code] : cases)
        EXPECT_EQ(GetAngleOctant(angle), code) << angle;
}

TEST(GeometryHelpers, LineAnglesRunClockwiseFromUp)
{
    struct Case {
        FlPoint from, to;
        float angle;
    };
    const Case cases[] = {
        {{50, 25}, {50, 0}, 0},  {{0, 0}, {100, 0}, 90},   {{0, 0}, {0, 100}, 180},
        {{0, 0}, {-100, 0}, 270}, {{0, 0}, {100, -100}, 45},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GetAngleBetweenLines(0, 0, 0, 100, c.from.x, c.from.y, c.to.x, c.to.y), c.angle, 1e-3)
            << c.to.x << "," << c.to.y;
    // This helper counts from the right instead, still clockwise: down is 90, and up to the right
    // is 315. The two kinds of angle cannot be mixed without a shift of 90 degrees.
    EXPECT_NEAR(GetLineAngle(0, 0, 100, 100), 45, 1e-9);
    EXPECT_NEAR(GetLineAngle(0, 0, 100, -100), 315, 1e-9);
    EXPECT_NEAR(GetLineAngle(0, 0, 0, 100), 90, 1e-6);
    double slope = 0, intercept = 0;
    const FlPoint a{0, 10}, b{10, 30};
    // The slope is (30 - 10) / (10 - 0) = 2, and the line crosses x = 0 at 10.
    EXPECT_TRUE(GetLineEquation(&a, &b, &slope, &intercept));
    EXPECT_DOUBLE_EQ(slope, 2);
    EXPECT_DOUBLE_EQ(intercept, 10);
    // The difference of 4000000000 does not fit an int, so it has to be formed in floating point.
    EXPECT_DOUBLE_EQ(GetPointDistance(-2000000000, 0, 2000000000, 0), 4e9);
    FlPoint mid;
    // The halves -2.5 and 2.5 are both cut towards zero.
    GetMidpoint(&mid, 0, 0, -5, 5);
    EXPECT_EQ(mid, (FlPoint{-2, 2}));
}

TEST(GeometryHelpers, ConstrainLineTo45SnapsTheDraggedEndToItsSector)
{
    // The handle code says which end is being dragged. That end moves and the other is the fixed
    // point.
    constexpr int kStart = 0x800;
    constexpr int kEnd = 0x10000;
    struct Case {
        FlPoint a, b;
        int kind;
        FlPoint wantA, wantB;
    };
    // The sector limits are the octants' 23 degrees and its steps of 45: 424 across 1000 is 22.98
    // degrees and stays horizontal, 425 is 23.03 and turns diagonal. A diagonal uses the longer
    // span in both directions and keeps each sign, so spans of -1000 and 800 become -1000 and
    // 1000. In the last row the longer span is 3000000000, which pushes y past the largest int.
    const Case cases[] = {
        // Dragging the end point away from (1000, 1000).
        {{1000, 1000}, {2000, 1100}, kEnd, {1000, 1000}, {2000, 1000}},   // 6 degrees: horizontal
        {{1000, 1000}, {0, 1300}, kEnd, {1000, 1000}, {0, 1000}},         // 343: horizontal
        {{1000, 1000}, {2000, 1424}, kEnd, {1000, 1000}, {2000, 1000}},   // just below 23
        {{1000, 1000}, {2000, 1425}, kEnd, {1000, 1000}, {2000, 2000}},   // just above 23: diagonal
        {{1000, 1000}, {1100, 3000}, kEnd, {1000, 1000}, {1000, 3000}},   // 87: vertical
        {{1000, 1000}, {1200, -1000}, kEnd, {1000, 1000}, {1000, -1000}}, // 276: vertical
        {{1000, 1000}, {2000, 1900}, kEnd, {1000, 1000}, {2000, 2000}},   // 42: longer span kept
        {{1000, 1000}, {0, 1800}, kEnd, {1000, 1000}, {0, 2000}},         // 321: left and down
        {{1000, 1000}, {1500, 0}, kEnd, {1000, 1000}, {2000, 0}},         // 297: right and up
        // Dragging the start point; the end point stays.
        {{0, 100}, {1000, 1000}, kStart, {0, 0}, {1000, 1000}},
        {{0, 1050}, {1000, 1000}, kStart, {0, 1000}, {1000, 1000}},
        {{1050, 3000}, {1000, 1000}, kStart, {1000, 3000}, {1000, 1000}},
        // Other handles change nothing.
        {{0, 100}, {1000, 1000}, 0x200, {0, 100}, {1000, 1000}},
        {{0, 100}, {1000, 1000}, 0, {0, 100}, {1000, 1000}},
        // A diagonal laid off beyond page units is clamped.
        {{-1000000000, 0}, {2000000000, 1500000000}, kEnd, {-1000000000, 0}, {2000000000, INT_MAX}},
    };
    for (const Case& c : cases) {
        FlPoint a = c.a, b = c.b;
        ConstrainLineTo45(&a, &b, c.kind);
        EXPECT_EQ(a, c.wantA) << c.b.x << "," << c.b.y << " kind " << c.kind;
        EXPECT_EQ(b, c.wantB) << c.b.x << "," << c.b.y << " kind " << c.kind;
    }
}

// One size and box with both answers: the largest fit within the box, and the smallest that covers
// it.
struct FitCase {
    const char* name;
    int w, h, boxW, boxH;
    FlSize inside;
    double insideFactor;
    FlSize covering;
    double coveringFactor;
};

TEST(GeometryHelpers, FittingAnswersTheFactorItUsed)
{
    // Fitting inside takes the smaller ratio and covering the larger. For 4000 by 3000 in 600 by
    // 600 these are 0.15 and 0.2, giving 600 by 450 and 800 by 600. An empty box, or a result too
    // large for an int, answers -1 and returns the box itself. A source without width or height
    // comes back unchanged with factor 1.
    const FitCase cases[] = {
        {"landscape", 4000, 3000, 600, 600, {600, 450}, 0.15, {800, 600}, 0.2},
        {"portrait", 3000, 4000, 600, 600, {450, 600}, 0.15, {600, 800}, 0.2},
        {"enlarged", 100, 50, 400, 400, {400, 200}, 4, {800, 400}, 8},
        {"empty box", 100, 50, 0, 400, {0, 400}, -1, {0, 400}, -1},
        {"zero width", 0, 50, 400, 400, {0, 50}, 1, {0, 50}, 1},
        {"zero height", 100, 0, 400, 400, {100, 0}, 1, {100, 0}, 1},
        {"covering beyond page units", 1, 2, INT_MAX, 1, {0, 1}, 0.5, {INT_MAX, 1}, -1},
        {"inside beyond page units", 2, 1, 1, INT_MAX, {1, 0}, 0.5, {1, INT_MAX}, -1},
    };
    for (const FitCase& c : cases) {
        FlSize out;
        EXPECT_DOUBLE_EQ(FitSizeInside(c.w, c.h, c.boxW, c.boxH, &out), c.insideFactor) << c.name;
        EXPECT_EQ(out, c.inside) << c.name;
        EXPECT_DOUBLE_EQ(FitSizeCovering(c.w, c.h, c.boxW, c.boxH, &out), c.coveringFactor) << c.name;
        EXPECT_EQ(out, c.covering) << c.name;
    }
}

TEST(GeometryHelpers, RoundRectanglesExcludeTheirCornersOnly)
{
    struct Case {
        FlPoint p;
        bool inside;
    };
    // The right and bottom edges belong to the rectangle: x = 400 is inside halfway down and 401
    // is not. Near a corner the curve decides, so (3, 3) is outside and (10, 10) inside.
    const Case cases[] = {
        {{0, 0}, false},    {{400, 200}, false}, {{3, 3}, false},    {{10, 10}, true},  {{200, 0}, true},
        {{0, 100}, true},   {{400, 100}, true},  {{200, 200}, true}, {{401, 100}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointInRoundRect(c.p.x, c.p.y, 0, 0, 400, 200), c.inside) << c.p.x << "," << c.p.y;
    // An ellipse without width contains no point, not even its own origin, so a zero extent must
    // be caught before it is divided by.
    EXPECT_FALSE(IsPointInEllipse(0, 0, 0, 0, 0, 100));
    EXPECT_TRUE(IsPointInEllipse(50, 0, 0, 0, 100, 100));
}

TEST(GeometryHelpers, RotatedRectanglesAndTheirBounds)
{
    struct Case {
        float angle;
        FlRect bounds;
    };
    // Without a given pivot the turn is about the centre, here (50, 25). At 90 degrees the half
    // sizes 50 and 25 change places, giving 25 to 75 across and -25 to 75 down. At 45 degrees both
    // half extents are (50 + 25) * 0.7071 = 53.03, cut off to -3, -28, 103 and 78.
    const Case cases[] = {{0, {0, 0, 100, 50}}, {90, {25, -25, 75, 75}}, {180, {0, 0, 100, 50}},
                          {-90, {25, -25, 75, 75}}, {45, {-3, -28, 103, 78}}};
    for (const Case& c : cases) {
        FlRect bounds;
        ASSERT_TRUE(GetRotatedBounds(0, 0, 100, 50, c.angle, &bounds, nullptr)) << c.angle;
        EXPECT_EQ(bounds, c.bounds) << c.angle;
    }
    std::vector<FlPoint> corners;
    const FlPoint origin{0, 0};
    // With a pivot given, the corners turn about that point instead. They come clockwise from the
    // top left, so (100, 0) becomes the second entry, (0, 100).
    ASSERT_TRUE(GetRotatedCorners(0, 0, 100, 50, 90, &corners, &origin));
    EXPECT_EQ(corners, (std::vector<FlPoint>{{0, 0}, {0, 100}, {-50, 100}, {-50, 0}}));
    EXPECT_FALSE(GetRotatedCorners(0, 0, 1, 1, std::numeric_limits<float>::infinity(), &corners, nullptr));
    FlRect none;
    EXPECT_FALSE(GetPointsBounds({}, &none));
}

TEST(GeometryHelpers, SquaringKeepsARotatedRectangle)
{
    for (const float angle : {30.0f, 60.0f, 120.0f}) {
        std::vector<FlPoint> corners;
        ASSERT_TRUE(GetRotatedCorners(0, 0, 1000, 500, angle, &corners, nullptr));
        // Squaring changes the corners in place, so a copy is kept. The input already has right
        // angles apart from whole-unit cut-offs, and the result must stay close to it.
        const std::vector<FlPoint> before = corners;
        float squared = 0;
        ASSERT_TRUE(SquareRotatedRect(corners, &squared));
        // The foot of the perpendicular is truncated to whole units, which
        // costs a quarter of a degree at this size.
        EXPECT_NEAR(squared, angle, 0.5) << angle;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, before[i].x, 5) << angle << " corner " << i;
            EXPECT_NEAR(corners[i].y, before[i].y, 5) << angle << " corner " << i;
        }
    }
}

TEST(GeometryHelpers, MembersFollowAFrameThatChanged)
{
    const FlRect oldFrame{0, 0, 1000, 1000};
    const FlRect newFrame{0, 0, 2000, 1000};
    const FlRect member{100, 100, 300, 200};
    FlRect out;
    float angle = 0;
    // The frame doubles in width and keeps its height, so x values double and y values stay.
    ASSERT_TRUE(MapRectBetweenFrames(&oldFrame, &newFrame, 0, &member, &out, &angle));
    EXPECT_EQ(out, (FlRect{200, 100, 600, 200}));
    EXPECT_EQ(angle, 0);

    // The angle is read and then overwritten by the call, so it is set again before each use.
    // Turned by 90 degrees, the member stands upright from 150 to 250 across and 50 to 250 down;
    // doubling its x values gives 300 to 500.
    angle = 90;
    ASSERT_TRUE(MapRectBetweenFrames(&oldFrame, &newFrame, 0, &member, &out, &angle));
    EXPECT_EQ(out, (FlRect{300, 50, 500, 250}));  // the upright box doubles in width
    EXPECT_EQ(angle, 90);

    // Stretching a slanted rectangle sideways skews its corners, so no exact rectangle exists and
    // the result is checked by limits. The centre is exact in principle: (200, 150) moves to (400,
    // 150).
    angle = 30;
    ASSERT_TRUE(MapRectBetweenFrames(&oldFrame, &newFrame, 0, &member, &out, &angle));
    EXPECT_LT(out.left, out.right);
    EXPECT_LT(out.top, out.bottom);
    EXPECT_GT(angle, 0);
    EXPECT_LT(angle, 30);  // stretching sideways flattens the turn
    EXPECT_NEAR(out.left + out.Width() / 2, 400, 3);
    EXPECT_NEAR(out.top + out.Height() / 2, 150, 3);

    // A frame without width gives no scale to map by, so the call fails.
    const FlRect flat{0, 0, 0, 1000};
    EXPECT_FALSE(MapRectBetweenFrames(&flat, &newFrame, 0, &member, &out, &angle));
}

TEST(GeometryHelpers, LinesFollowAFrameThatChanged)
{
    const FlRect oldFrame{0, 0, 1000, 1000};
    const FlRect newFrame{0, 0, 2000, 1000};
    const FlPoint start{100, 100}, end{300, 100};
    FlPoint outStart, outEnd;
    float angle = 0;
    // The ends come back unturned together with an angle, so comparing them directly with the
    // stretched line would mislead. The line is drawn first, by turning the ends about their
    // midpoint.
    ASSERT_TRUE(MapLineBetweenFrames(&oldFrame, &newFrame, 0, &start, &end, &outStart, &outEnd, &angle));
    // Turned by its new angle about its midpoint, the line lies where the
    // frame's stretch put it.
    std::vector<FlPoint> drawn{outStart, outEnd};
    FlPoint mid;
    GetMidpoint(&mid, outStart.x, outStart.y, outEnd.x, outEnd.y);
    RotatePoints(drawn, angle, mid.x, mid.y);
    EXPECT_EQ(drawn, (std::vector<FlPoint>{{200, 100}, {600, 100}}));
}

// A handle code, the item's angle, and the cursor kind expected for them; -1 stands for an unknown
// handle.
struct CursorCase {
    int hit;
    float angle;
    int kind;
};

TEST(GeometryHelpers, CursorKindsTurnWithTheItem)
{
    // Kinds 0 to 3 advance by one for each eighth of a turn and start over after half a turn,
    // since a two-way cursor looks the same upside down. Handle 0x1 starts at 2, so at 90 degrees
    // it gives (2 + 2) mod 4 = 0. An angle of 350 counts as no turn. Kinds such as 10, 12 and 14
    // have no direction and stay as they are.
    const CursorCase cases[] = {
        {0x8, 0, 1},        {0x8, 45, 2},      {0x8, 90, 3},       {0x8, 180, 1},     {0x80, 270, 3},
        {0x1, 0, 2},        {0x1, 90, 0},      {0x4, 135, 3},      {0x2, 0, 3},       {0x100000, 0, 3},
        {0x80000, 350, 1},  {0x200, 45, 12},   {0x400, 0, 13},     {0x20000, 45, 14}, {0x40000, 90, 10},
        {0x12345, 0, -1},
    };
    for (const CursorCase& c : cases)
        EXPECT_EQ(GetCursorKindForHit(c.hit, c.angle), c.kind) << std::hex << c.hit << " at " << c.angle;
    EXPECT_EQ(RotateCursorKind(12, 45), 12);
}

}  // namespace
