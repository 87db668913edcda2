/*
 * Feeds stored window placements and screen layouts to ComputeStartupPlacement and compares the
 * normal rectangle and maximised flag it returns, one table row per test.
 */
#include "app/shell/StartupPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct PlacementCase {
    const char* name;
    WindowPlacement stored;
    std::vector<platform::ScreenArea> screens;
    QRect normal;
    bool maximised;
};

// The first rectangle is the whole screen, the second its work area, here 40 pixels shorter.
// kCases copies these values, so they must be defined before it.
const platform::ScreenArea kFullHd{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const platform::ScreenArea kSmall{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728)};
const platform::ScreenArea kRightOfFullHd{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)};

// Stored rectangles hold edges, expected ones a size: {100, 50, 1100, 850} becomes 1000 by 800. Of
// the show states used here, only 3 gives maximised. Centring goes by the work area: (1920 - 1024)
// / 2 = 448 and (1040 - 768) / 2 = 136. A stored 1024 by 768 on the 1024 screen is cut at the work
// area's edges, so {10, 20, 1034, 788} leaves 1024 - 10 = 1014 by 728 - 20 = 708.
const PlacementCase kCases[] = {
    {"MissingGivesTheDefault", {1, kDefaultMainWindowRect}, {kFullHd}, QRect(0, 0, 1024, 768), false},
    {"StoredIsKept", {1, {100, 50, 1100, 850}}, {kFullHd}, QRect(100, 50, 1000, 800), false},
    {"OffEveryScreenIsTheDefaultCentred", {1, {3000, 2000, 4000, 2800}}, {kFullHd},
     QRect(448, 136, 1024, 768), false},
    {"OnASecondScreenIsKept", {1, {2000, 100, 3000, 900}}, {kFullHd, kRightOfFullHd},
     QRect(2000, 100, 1000, 800), false},
    {"OffScreenOnASmallWorkAreaFitsIt", {1, {-5000, 0, -4000, 800}},
     {{QRect(0, 0, 800, 600), QRect(0, 0, 800, 560)}}, QRect(0, 0, 800, 560), false},
    {"WithoutAreaIsTheDefault", {1, {500, 500, 100, 100}}, {kFullHd}, QRect(0, 0, 1024, 768), false},
    {"FullSizeOnA1024ScreenEndsAtTheWorkArea", {1, {0, 0, 1024, 768}}, {kSmall}, QRect(0, 0, 1024, 728),
     false},
    {"FullSizeKeepsItsLeftAndTop", {1, {10, 20, 1034, 788}}, {kSmall}, QRect(10, 20, 1014, 708), false},
    {"OtherSizeOnA1024ScreenIsKept", {1, {0, 0, 1000, 700}}, {kSmall}, QRect(0, 0, 1000, 700), false},
    {"FullSizeOnALargerScreenIsKept", {1, {0, 0, 1024, 768}}, {kFullHd}, QRect(0, 0, 1024, 768), false},
    {"MaximisedStaysMaximisedAndKeepsItsRectangle", {3, {0, 0, 1024, 768}}, {kSmall},
     QRect(0, 0, 1024, 768), true},
    {"MinimisedShowsNormal", {2, {100, 50, 1100, 850}}, {kFullHd}, QRect(100, 50, 1000, 800), false},
    {"HiddenShowsNormal", {0, {100, 50, 1100, 850}}, {kFullHd}, QRect(100, 50, 1000, 800), false},
    {"WithoutScreensTheStoredRectangleIsUsed", {3, {3000, 2000, 4000, 2800}}, {},
     QRect(3000, 2000, 1000, 800), true},
};

void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

class StartupPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(StartupPlacementTest, GivesTheNormalRectangleAndState)
{
    const PlacementCase& row = GetParam();
    const StartupPlacement placement = ComputeStartupPlacement(row.stored, row.screens);
    EXPECT_EQ(placement.normal, row.normal);
    EXPECT_EQ(placement.maximised, row.maximised);
}

// Row names become part of the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, StartupPlacementTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
