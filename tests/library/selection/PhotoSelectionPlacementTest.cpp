/*
 * Runs stored window placements through ComputePhotoSelectionPlacement and checks the resulting
 * rectangle and maximised state. The screens are passed in as data, so the result does not depend
 * on the machine.
 */
#include "library/selection/PhotoSelectionPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct PlacementCase {
    const char* name;
    // Holds left, top, right and bottom, while QRect takes a width and height: {100, 50, 1000,
    // 750} becomes QRect(100, 50, 900, 700).
    WindowPlacement stored;
    std::vector<platform::ScreenArea> screens;
    QRect normal;
    bool maximised;
};

// The whole screen first, then the part left free by a panel, here 40 pixels lower.
const platform::ScreenArea kFullHd{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const platform::ScreenArea kSmall{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728)};
const platform::ScreenArea kLeftOfFullHd{QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024)};

// Centring uses the free part of the screen: on kFullHd (1920 - 1024) / 2 = 448 and (1040 - 768) /
// 2 = 136.
const PlacementCase kCases[] = {
    {"NeverStoredIsTheScreensCorner", {1, kDefaultPhotoSelectionRect}, {kFullHd}, QRect(0, 0, 1024, 768), false},
    {"StoredIsKept", {1, {100, 50, 1000, 750}}, {kFullHd}, QRect(100, 50, 900, 700), false},
    {"FullSizeOnA1024ScreenKeepsClearOfThePanel", {1, {0, 0, 1024, 768}}, {kSmall}, QRect(0, 0, 1024, 728),
     false},
    {"OnAScreenSinceUnpluggedIsTheDefaultCentred", {1, {-1200, 100, -300, 800}}, {kFullHd},
     QRect(448, 136, 1024, 768), false},
    {"OnASecondScreenIsKept", {1, {-1200, 100, -300, 800}}, {kFullHd, kLeftOfFullHd},
     QRect(-1200, 100, 900, 700), false},
    {"MaximisedStaysMaximisedWithItsNormalRectangle", {3, {0, 0, 1024, 768}}, {kSmall}, QRect(0, 0, 1024, 768),
     true},
};

void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

class PhotoSelectionPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PhotoSelectionPlacementTest, FitsTheStoredPlacementToTheScreens)
{
    const PlacementCase& row = GetParam();
    const ScreenPlacement placement = ComputePhotoSelectionPlacement(row.stored, row.screens);
    EXPECT_EQ(placement.normal, row.normal);
    EXPECT_EQ(placement.maximised, row.maximised);
}

INSTANTIATE_TEST_SUITE_P(Rows, PhotoSelectionPlacementTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
