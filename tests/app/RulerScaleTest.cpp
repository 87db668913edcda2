/*
 * Checks the ruler arithmetic on plain numbers, without a window. The tick tests fill a
 * RulerScaleInput, run ComputeRulerTicks and compare labels and pixel positions. The map scale
 * yields a whole multiplier f, from which follow major steps of 10 * f mm or f inches and the
 * minor divisions between them. The multiplier, the inch divisions, the label spacing and the
 * decision to show the rulers are also tested by direct calls.
 */
#include "app/rulers/RulerScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<RulerTick> Of(const std::vector<RulerTick>& ticks, bool major)
{
    std::vector<RulerTick> out;
    for (const RulerTick& tick : ticks) {
        if (tick.major == major)
            out.push_back(tick);
    }
    return out;
}

// 10 pixels per millimetre keeps the arithmetic readable.
RulerScaleInput Page(double mapScale, bool inch, int extent)
{
    RulerScaleInput input;
    input.inch = inch;
    // This is already the scale on screen: it stays 10 pixels per mm whatever mapScale is, as
    // mapScale only picks the step between ticks.
    input.pixelsPer100Mm = 1000.0;
    input.mapScale = mapScale;
    input.pageOrigin = 30;
    input.pageExtent = extent;
    return input;
}

// The minor step is f divided by the divisions: 1 / 8 inch for f 1, 3 / 6 or half an inch for f 3,
// 14 / 7 or 2 inches for f 14.
TEST(RulerScaleTest, TheInchMinorDivisionsFollowTheMultiplier)
{
    struct Row {
        int f;
        int divisions;
    };
    for (const Row row : {Row{1, 8}, Row{2, 8}, Row{3, 6}, Row{4, 8}, Row{5, 5}, Row{6, 6}, Row{7, 7}, Row{9, 9},
                          Row{11, 11}, Row{13, 13}, Row{14, 7}, Row{15, 5}, Row{17, 17}, Row{19, 19}, Row{26, 13},
                          Row{36, 9}, Row{38, 19}, Row{40, 8}})
        EXPECT_EQ(InchMinorDivisions(row.f), row.divisions) << "f " << row.f;
}

TEST(RulerScaleTest, TheStepMultiplierIsOneFromScaleOneAndTheTruncatedInverseBelow)
{
    EXPECT_EQ(RulerStepMultiplier(1.0), 1);
    EXPECT_EQ(RulerStepMultiplier(2.5), 1);
    EXPECT_EQ(RulerStepMultiplier(0.5), 2);
    EXPECT_EQ(RulerStepMultiplier(0.3), 3);
    // 1 / 0.26 is about 3.85, which is cut to 3 and not rounded to 4.
    EXPECT_EQ(RulerStepMultiplier(0.26), 3);
    EXPECT_EQ(RulerStepMultiplier(0.0), 0);
}

TEST(RulerScaleTest, AtMapScaleHalfMillimetreLabelsGoByTwentyWithMinorTicksEveryFourMm)
{
    // 10 px/mm at the map's scale; 100 mm of page.
    const std::vector<RulerTick> ticks = ComputeRulerTicks(Page(0.5, false, 1000));
    const std::vector<RulerTick> major = Of(ticks, true);
    ASSERT_EQ(major.size(), 6u);  // 0 .. 100 mm every 20 mm
    for (std::size_t i = 0; i < major.size(); ++i) {
        EXPECT_EQ(major[i].label, static_cast<int>(20 * i));
        EXPECT_EQ(major[i].position, 30 + static_cast<int>(200 * i));
    }
    const std::vector<RulerTick> minor = Of(ticks, false);
    // 100 mm in steps of 4 mm is 25 steps, so 26 ticks with both ends; the minor ticks include
    // those that fall on a major one.
    ASSERT_EQ(minor.size(), 26u);
    EXPECT_EQ(minor[1].position - minor[0].position, 40);
    EXPECT_EQ(minor.back().position, 30 + 1000);
}

TEST(RulerScaleTest, InchTicksGoByTheMultiplierWithItsMinorDivisions)
{
    // f = 3: labels 0, 3, 6 inch; minor ticks every half inch.
    const double perInch = 1000.0 * 0.01 * 2.54 * 10;
    // An inch is 254 pixels here, so 2000 pixels hold 7.87 inches and a label 9 no longer fits.
    const std::vector<RulerTick> ticks = ComputeRulerTicks(Page(0.3, true, 2000));
    const std::vector<RulerTick> major = Of(ticks, true);
    ASSERT_GE(major.size(), 3u);
    EXPECT_EQ(major[0].label, 0);
    EXPECT_EQ(major[1].label, 3);
    EXPECT_EQ(major[2].label, 6);
    EXPECT_EQ(major[1].position - major[0].position, static_cast<int>(3 * perInch));
    const std::vector<RulerTick> minor = Of(ticks, false);
    ASSERT_GE(minor.size(), 2u);
    EXPECT_EQ(minor[1].position - minor[0].position, static_cast<int>(0.5 * perInch));
}

TEST(RulerScaleTest, TicksFollowScrollingAndStopAfterThePage)
{
    RulerScaleInput input = Page(1.0, false, 250);
    input.scroll = 100;
    const std::vector<RulerTick> major = Of(ComputeRulerTicks(input), true);
    ASSERT_EQ(major.size(), 3u);  // 0, 10 and 20 mm on 25 mm of page
    // Position is page origin plus distance less scroll: 30 + 0 - 100 = -70. A tick scrolled out
    // to the left is still returned.
    EXPECT_EQ(major[0].position, -70);
    EXPECT_EQ(major[2].position, 130);
}

TEST(RulerScaleTest, AStepUnderOnePixelDrawsNothing)
{
    RulerScaleInput input = Page(1.0, false, 500);
    input.pixelsPer100Mm = 4.0;  // minor step 0.08 px, major 0.4 px
    EXPECT_TRUE(ComputeRulerTicks(input).empty());
    input.pixelsPer100Mm = 40.0;  // minor step 0.8 px, major 4 px
    const std::vector<RulerTick> ticks = ComputeRulerTicks(input);
    EXPECT_FALSE(ticks.empty());
    // The limit holds for each kind apart, so the major ticks stay while the minor ones go.
    EXPECT_TRUE(Of(ticks, false).empty());
}

TEST(RulerScaleTest, TheRulersShowOnlyWhenWantedWithAJobAndAScaleOfOneOrMore)
{
    struct Row {
        float scale;
        bool flag;
        bool job;
        RulerSizeDecision expected;
    };
    // Without a job the flag is cleared too, while at scale 0.5 the rulers are only hidden and the
    // flag is kept. Scale 1 without the flag asks for no change.
    const Row rows[] = {
        {1.0f, true, true, {true, true, false}},
        {1.0f, true, false, {true, false, true}},
        {1.0f, false, true, {false, false, false}},
        {1.0f, false, false, {false, false, false}},
        {0.5f, true, true, {true, false, false}},
        {0.5f, false, false, {true, false, false}},
    };
    for (const Row& row : rows) {
        const RulerSizeDecision d = DecideRulerSize(400, 300, row.scale, row.flag, row.job);
        EXPECT_EQ(d.change, row.expected.change) << row.scale << row.flag << row.job;
        EXPECT_EQ(d.shown, row.expected.shown) << row.scale << row.flag << row.job;
        EXPECT_EQ(d.clearShownFlag, row.expected.clearShownFlag) << row.scale << row.flag << row.job;
    }
}

// Labels of 4 digits (30 pixels with their gap) at 50, 75, 100 and 200 %
// of a 96-dpi screen: every labelled tick is a label's room from the last,
// and the labels are round numbers.
TEST(RulerScaleTest, LabelsKeepTheirRoomAndStayRound)
{
    const struct {
        double zoom;
        // Counted in major ticks of 10 mm. At zoom 0.5 these lie 18.9 pixels apart, too close for
        // 30, so every second one is labelled, 37.8 pixels apart.
        int every;
    } rows[] = {{0.5, 2}, {0.75, 2}, {1.0, 1}, {2.0, 1}};
    for (const auto& row : rows) {
        RulerScaleInput input;
        input.pixelsPer100Mm = 377.95 * row.zoom;
        input.mapScale = 1.0;
        input.pageExtent = int(1189 * 3.7795 * row.zoom);
        input.labelRoom = 30;
        std::vector<int> labelled;
        for (const RulerTick& tick : ComputeRulerTicks(input)) {
            if (tick.labelled) {
                labelled.push_back(tick.label);
                EXPECT_TRUE(tick.major) << row.zoom;
            }
        }
        ASSERT_GE(labelled.size(), 2u) << row.zoom;
        EXPECT_EQ(labelled[0], 0) << row.zoom;
        EXPECT_EQ(labelled[1], 10 * row.every) << row.zoom;
        EXPECT_GE((labelled[1] - labelled[0]) * 0.1 * 37.795 * row.zoom, 30) << row.zoom;
    }
    EXPECT_EQ(RulerLabelEvery(28.3, 0), 1) << "no room asked, every major tick";
    // Ten steps of 3 pixels make exactly 30, so just meeting the room is enough.
    EXPECT_EQ(RulerLabelEvery(3.0, 30), 10);
    EXPECT_EQ(RulerLabelEvery(1e-7, 30), 100000) << "one label where steps are far too fine";
}

}  // namespace
