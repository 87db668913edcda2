/*
 * Saves window placements under a registry key and loads them back, using settings files that
 * TestSettings makes anew for each test. A rectangle is stored as four comma-separated numbers in
 * Position, the show state as a number in WndState.
 */
#include "common/WindowPlacement.h"

#include "common/RegistryAccess.h"
#include "TestSettings.h"

using platform::RegHive;

namespace {

class WindowPlacementTest : public TestSettings {
protected:
    const std::string key_ = RegKeyPath("MainWnd");
    const FlRect default_{0, 0, 1024, 768};
};

TEST_F(WindowPlacementTest, SavingMovesAWindowBackOntoTheScreenKeepingItsSize)
{
    // A negative left or top is moved to 0 and the opposite edge shifts along: -20 to 780 becomes
    // 0 to 800, still 800 wide.
    const struct {
        int left, top, right, bottom;
        const char* stored;
    } rows[] = {
        {-20, 10, 780, 610, "0,10,800,610"},
        {5, -8, 405, 292, "5,0,405,300"},
        {-1, -1, 99, 99, "0,0,100,100"},
        {100, 200, 900, 800, "100,200,900,800"},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(SaveWindowPlacement(key_, 3, row.left, row.top, row.right, row.bottom));
        std::string text;
        EXPECT_TRUE(ReadRegString(RegHive::User, key_, "Position", &text));
        EXPECT_EQ(text, row.stored);
        std::uint32_t state = 0;
        EXPECT_TRUE(ReadRegDword(RegHive::User, key_, "WndState", &state));
        EXPECT_EQ(state, 3u);
    }
}

TEST_F(WindowPlacementTest, LoadingReadsFourNumbersOrAnswersTheDefault)
{
    // Each number is cut to 16 unsigned bits: 70000 - 65536 = 4464, and -5 becomes 65531. Text
    // that is no number counts as 0, a fifth number is ignored, and fewer than four give the
    // default rectangle.
    const struct {
        const char* stored;
        FlRect rect;
    } rows[] = {
        {"100,200,900,800", {100, 200, 900, 800}},
        {"70000,1,2,3", {4464, 1, 2, 3}},
        {"-5,0,10,10", {65531, 0, 10, 10}},
        {"1,2,3,4,5", {1, 2, 3, 4}},
        {" 7, 8 ,9,10", {7, 8, 9, 10}},
        {"a,b,c,d", {0, 0, 0, 0}},
        {"1,,3,4", {1, 0, 3, 4}},
        {"99999999999999999999,1,2,3", {65535, 1, 2, 3}},
        {"1,2,3", {0, 0, 1024, 768}},
        {"", {0, 0, 1024, 768}},
        {"100", {0, 0, 1024, 768}},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(WriteRegString(RegHive::User, key_, "Position", row.stored));
        int show = 0;
        FlRect rect{};
        EXPECT_TRUE(LoadWindowPlacement(key_, &show, &rect, default_));
        EXPECT_EQ(rect, row.rect) << row.stored;
        // Only Position was written, so the state falls back to 1.
        EXPECT_EQ(show, 1);
    }
}

TEST_F(WindowPlacementTest, AMissingPlacementGivesStateOneAndTheDefault)
{
    const WindowPlacement placement = LoadWindowPlacement(key_, default_);
    EXPECT_EQ(placement.showState, 1);
    EXPECT_EQ(placement.rect, default_);

    // State and rectangle are read independently, so the state is found without a Position.
    ASSERT_TRUE(WriteRegDword(RegHive::User, key_, "WndState", 3));
    EXPECT_EQ(LoadWindowPlacement(key_, default_).showState, 3);
}

TEST_F(WindowPlacementTest, ASavedPlacementLoadsBack)
{
    ASSERT_TRUE(SaveWindowPlacement(RegKeyPath("PropShadow"), 1, -30, 40, 370, 440));
    const WindowPlacement placement = LoadWindowPlacement(RegKeyPath("PropShadow"), default_);
    EXPECT_EQ(placement.showState, 1);
    // Saving moved the window right by 30, so 370 became 400.
    EXPECT_EQ(placement.rect, (FlRect{0, 40, 400, 440}));
}

}  // namespace
