/*
 * Checks the geometry behind page drawing with hand-computed numbers: rotation matrices, rectangle
 * overlap, dash styles, grid steps and lines, and background placement. Most tests run a table of
 * cases through one function and compare results exactly, or within 1e-9 where sines and cosines
 * enter. The grid functions build on each other: ComputeGridSteps yields a minor and a major step,
 * and GridLinePositions walks a range with such a pair.
 */
#include "view/painting/BackgroundLayout.h"
#include "view/painting/DrawingUtilities.h"
#include "view/painting/PageGrid.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The elements are m11, m12, m21, m22, dx, dy in that order. The vector must hold at least six, as
// its size is not checked.
void ExpectMatrix(const QTransform& m, std::vector<double> elements)
{
    const double actual[] = {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(actual[i], elements[i], 1e-9) << "element " << i;
}

TEST(RotationMatrix, QuarterTurnsAreExact)
{
    struct Case {
        double degrees;
        double c;
        double s;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{90, 0, 1}, Case{180, -1, 0}, Case{270, 0, -1}, Case{-90, 0, -1},
                          Case{360, 1, 0}}) {
        SCOPED_TRACE(c.degrees);
        QTransform m;
        SetRotationMatrix(&m, c.degrees, 5, -7, 0);
        // The comparison is exact on purpose. A cosine computed from 90 degrees in radians comes
        // out near 6e-17 instead of 0 and would fail here.
        EXPECT_EQ(m.m11(), c.c);
        EXPECT_EQ(m.m12(), c.s);
        EXPECT_EQ(m.m21(), -c.s);
        EXPECT_EQ(m.m22(), c.c);
        EXPECT_EQ(m.dx(), 5);
        EXPECT_EQ(m.dy(), -7);
    }
}

TEST(RotationMatrix, AFlipMirrorsBeforeTheTurn)
{
    // (100, 50) mirrored first, then turned by 30 degrees and moved by (10, 20).
    const double c = std::sqrt(3.0) / 2;
    const double s = 0.5;
    struct Case {
        int flip;
        QPointF mirrored;
    };
    // Bit 0x1 negates x and bit 0x100 negates y; both together equal a half turn.
    for (const Case& k : {Case{0, {100, 50}}, Case{0x1, {-100, 50}}, Case{0x100, {100, -50}},
                          Case{0x101, {-100, -50}}}) {
        SCOPED_TRACE(k.flip);
        QTransform m;
        SetRotationMatrix(&m, 30, 10, 20, k.flip);
        // The order matters. With flip 0x1, mirroring first gives x = -86.6 - 25 + 10 = -101.6,
        // while turning first and mirroring afterwards would give -51.6.
        const QPointF p = m.map(QPointF(100, 50));
        EXPECT_NEAR(p.x(), k.mirrored.x() * c - k.mirrored.y() * s + 10, 1e-9);
        EXPECT_NEAR(p.y(), k.mirrored.x() * s + k.mirrored.y() * c + 20, 1e-9);
    }
}

TEST(RotationMatrix, PlainTurnAndTurnAboutTwoPoints)
{
    QTransform m;
    MakeRotationXform(&m, 90, 3, 4);
    ExpectMatrix(m, {0, 1, -1, 0, 3, 4});

    // A shape at angle a about its centre q1 = (100, 200), turned by b about
    // q2 = (40, 10), drawn relative to q2: it turns by a + b, its centre
    // (60, 190 from q2) swings by b alone.
    struct Case {
        double a;
        double b;
        std::vector<double> elements;
        QPointF centre;
    };
    // Positive angles turn the opposite way from MakeRotationXform: 90 gives m12 = -1 here and 1
    // there. For (90, 0) the centre offset (60, 190) maps to x = 190 - 90 = 100 and y = -60 + 260
    // = 200, which is q1 again.
    const Case cases[] = {
        {0, 0, {1, 0, 0, 1, 40, 10}, {100, 200}},
        {0, 90, {0, -1, 1, 0, 40, 10}, {230, -50}},      // the turn about q2 alone
        {90, 0, {0, -1, 1, 0, -90, 260}, {100, 200}},     // turned in place
        {180, 0, {-1, 0, 0, -1, 160, 390}, {100, 200}},   // turned in place
        {90, 90, {-1, 0, 0, -1, 290, 140}, {230, -50}},   // turned by 180, swung by 90
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        MakeRotationXformAbout(&m, c.a, c.b, {100, 200}, {40, 10});
        ExpectMatrix(m, c.elements);
        const QPointF centre = m.map(QPointF(60, 190));
        EXPECT_NEAR(centre.x(), c.centre.x(), 1e-9);
        EXPECT_NEAR(centre.y(), c.centre.y(), 1e-9);
    }
}

TEST(DrawingUtilities, RectanglesThatOnlyTouchDoNotOverlap)
{
    const FlRect a{0, 0, 100, 100};
    struct Case {
        FlRect b;
        bool overlap;
    };
    // A shared edge or corner is no overlap, but one unit is enough, as with the rectangle
    // starting at (99, 99).
    for (const Case& c : {Case{{50, 50, 150, 150}, true}, Case{{10, 10, 20, 20}, true},
                          Case{{100, 0, 200, 100}, false}, Case{{0, 100, 100, 200}, false},
                          Case{{-100, -100, 0, 0}, false}, Case{{99, 99, 200, 200}, true},
                          Case{{200, 200, 300, 300}, false}}) {
        EXPECT_EQ(RectsOverlap(a, c.b), c.overlap) << c.b.left << ", " << c.b.top;
        // The answer must not depend on the order of the arguments.
        EXPECT_EQ(RectsOverlap(c.b, a), c.overlap);
    }
}

TEST(DrawingUtilities, DashStylesOfLineStyles)
{
    // The index is the line style. Styles 3, 4 and 7 get a solid line, as do negative values.
    const gfx::DashStyle expected[] = {gfx::DashStyle::Solid,  gfx::DashStyle::Dash,    gfx::DashStyle::Dot,
                                       gfx::DashStyle::Solid,  gfx::DashStyle::Solid,   gfx::DashStyle::DashDot,
                                       gfx::DashStyle::DashDotDot, gfx::DashStyle::Solid};
    for (int style = 0; style < 8; ++style)
        EXPECT_EQ(GetDashStyle(style), expected[style]) << style;
    EXPECT_EQ(GetDashStyle(-1), gfx::DashStyle::Solid);
}

TEST(PageGrid, FinePitchesShowEveryKthLine)
{
    struct Case {
        int pitch;
        double scale;
        int step;
        int major;
    };
    // View pitches of 250 and more stay as they are. Smaller ones fit k = 250 / pitch + 1 in whole
    // numbers: 100 gives 2 + 1 = 3, and 1 gives 251. The major step is ten times the step before
    // truncation, hence 2997 and not 2990. Results too large for an int stop at its maximum.
    const Case cases[] = {
        {100, 1.0, 300, 3000},       // k = 3
        {250, 1.0, 250, 2500},       // as it is
        {1000, 0.4, 400, 4000},
        {333, 0.9, 299, 2997},       // 299.7 and 2997 truncated
        {100, 1e-9, 251, 2510},      // below one view unit: one
        {2000000000, 2.0, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        GridSteps steps;
        ASSERT_TRUE(ComputeGridSteps(c.pitch, c.scale, &steps));
        EXPECT_EQ(steps.step, c.step);
        EXPECT_EQ(steps.major, c.major);
    }
    GridSteps steps;
    // A pitch or scale of zero and a negative pitch are refused, so callers must check the result
    // before using the steps.
    EXPECT_FALSE(ComputeGridSteps(0, 1.0, &steps));
    EXPECT_FALSE(ComputeGridSteps(-100, 1.0, &steps));
    EXPECT_FALSE(ComputeGridSteps(100, 0.0, &steps));
}

TEST(PageGrid, EveryTenthLineSitsOnTheMajorStep)
{
    // 299 apart, but the eleventh line at 2997, not 2990.
    const std::vector<int> down = GridLinePositions(0, -3300, -1, {299, 2997});
    // Counting starts afresh at the major line: -2691 is nine steps down, the next line is -2997,
    // and the one after it is -2997 - 299 = -3296.
    const std::vector<int> expectedDown = {0, -299, -598, -897, -1196, -1495, -1794, -2093, -2392, -2691, -2997, -3296};
    EXPECT_EQ(down, expectedDown);

    const std::vector<int> across = GridLinePositions(100, 100 + 6300, 1, {300, 3000});
    // The end is exclusive. A 22nd line would fall exactly on 6400, where the range stops.
    ASSERT_EQ(across.size(), 21u);
    EXPECT_EQ(across[10], 3100);
    EXPECT_EQ(across[20], 6100);

    EXPECT_TRUE(GridLinePositions(0, 0, 1, {300, 3000}).empty());
    EXPECT_TRUE(GridLinePositions(0, 1000, 1, {0, 0}).empty()) << "no step, no lines";
    // A major step that would overshoot the end ends the lines there.
    EXPECT_EQ(GridLinePositions(0, 950, 1, {100, 1000}).size(), 10u);
}

TEST(PageGrid, SnapStepGoesBackToPageUnits)
{
    EXPECT_EQ(GridSnapStep(100, 1.0, 1.0), 300);
    // The view pitch is 100 * 0.5 = 50, so k = 250 / 50 + 1 = 6 and the view step is 300. The last
    // argument takes it back to page units: 300 * 2 = 600.
    EXPECT_EQ(GridSnapStep(100, 0.5, 2.0), 600);
    EXPECT_EQ(GridSnapStep(0, 0.5, 2.0), 0);
    EXPECT_EQ(GridSnapStep(-7, 0.5, 2.0), 0);
    // The view pitch is raised to one unit, giving a step of 251. Times 1e12 that exceeds an int,
    // so the result is capped.
    EXPECT_EQ(GridSnapStep(100, 1e-12, 1e12), std::numeric_limits<int>::max());
}

TEST(BackgroundLayout, FittedInTheMiddle)
{
    FlRect fitted;
    // Width limits the first picture: 21000 wide makes it 10500 high, leaving (29700 - 10500) / 2
    // = 9600 above. Height limits the second: 29700 high makes it 2970 wide, with 9015 to the
    // left.
    ASSERT_TRUE(FitBackgroundRect({0, 0, 21000, 29700}, {2000, 1000}, &fitted));
    EXPECT_EQ(fitted, (FlRect{0, 9600, 21000, 20100}));
    ASSERT_TRUE(FitBackgroundRect({0, 0, 21000, 29700}, {100, 1000}, &fitted));
    EXPECT_EQ(fitted, (FlRect{9015, 0, 11985, 29700}));
    EXPECT_FALSE(FitBackgroundRect({0, 0, 21000, 29700}, {0, 1000}, &fitted));
    EXPECT_FALSE(FitBackgroundRect({0, 0, 0, 29700}, {100, 1000}, &fitted));
}

TEST(BackgroundLayout, TilesCoverThePageAndOverlap)
{
    struct Case {
        FlSize tile;
        int rows;
        int columns;
    };
    // The count is the whole quotient plus one: 29700 / 4000 gives 7 + 1 = 8 rows and 21000 / 5000
    // gives 4 + 1 = 5 columns. A tile exactly as large as the page therefore counts 2 by 2.
    for (const Case& c : {Case{{5000, 4000}, 8, 5}, Case{{30000, 40000}, 1, 1}, Case{{21000, 29700}, 2, 2},
                          Case{{1, 1}, 29701, 21001}}) {
        int rows = 0;
        int columns = 0;
        // The page height is negative here and must count by its magnitude.
        ASSERT_TRUE(CountBackgroundTiles({21000, -29700}, c.tile, &rows, &columns));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(columns, c.columns);
    }
    int rows = 0;
    int columns = 0;
    for (const FlSize empty : {FlSize{0, 100}, FlSize{100, 0}, FlSize{-5, 100}})
        EXPECT_FALSE(CountBackgroundTiles({21000, 29700}, empty, &rows, &columns));

    // Row 2, column 3 starts at (15000, 8000), moved out by 20 and enlarged by 40 in both
    // directions. It ends at x = 20020 while the next column starts at 19980, so neighbours
    // overlap by 40.
    const BackgroundTile tile = GetBackgroundTile({5000, 4000}, 2, 3);
    EXPECT_EQ(tile.corner, (FlPoint{14980, 7980}));
    EXPECT_EQ(tile.size, (FlSize{5040, 4040}));
}

}  // namespace
