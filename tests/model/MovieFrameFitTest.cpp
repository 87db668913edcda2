#include "model/geometry/MovieFrameFit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* name;
    FlRect controller;
    int bar;
    bool showController;
    bool scale;
    FlRect window;
    FlRect controllerBounds;
};

// The frame is 200 x 100 at 10,20.
const FlRect kFrame{10, 20, 210, 120};

const FitCase kCases[] = {
    // 50 x 20 grows by 4 to 200 x 80 and is centred in height.
    {"SmallMovieScaledUpAndCentred", {0, 0, 50, 20}, 0, false, true, {10, 30, 210, 110}, {0, 0, 200, 80}},
    // Not scaled: kept small and centred both ways.
    {"SmallMovieUnscaledCentred", {0, 0, 50, 20}, 0, false, false, {85, 60, 135, 80}, {0, 0, 50, 20}},
    // 400 x 300 unscaled is clipped to the frame from its top-left corner.
    {"LargeMovieClipped", {0, 0, 400, 300}, 0, false, false, {10, 20, 210, 120}, {0, 0, 400, 300}},
    // A sound file: nothing to show, no division by zero, centred.
    {"ZeroHeightStaysEmpty", {0, 0, 0, 0}, 0, false, true, {110, 70, 110, 70}, {0, 0, 0, 0}},
    // A zero height puts no limit of its own, but neither does it let the
    // width grow past the scale of 1 it stands for.
    {"ZeroHeightKeepsItsWidth", {0, 0, 100, 0}, 0, false, true, {60, 70, 160, 70}, {0, 0, 100, 0}},
    // A hidden bar of 16 lies below the window: only the 100 x 24 picture is
    // fitted, and the bar hangs below it.
    {"HiddenBarBelowTheWindow", {0, 0, 100, 40}, 16, false, true, {10, 46, 210, 94}, {0, 0, 200, 64}},
    // A shown bar is part of what is fitted.
    {"ShownBarFitted", {0, 0, 100, 40}, 16, true, true, {10, 30, 210, 110}, {0, 0, 200, 80}},
};

class MovieFrameFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(MovieFrameFitTable, PlacesWindowAndController)
{
    const FitCase& c = GetParam();
    const MovieFrameFit fit = FitMovieToFrame(kFrame, c.controller, c.bar, c.showController, c.scale);
    EXPECT_EQ(fit.window, c.window);
    EXPECT_EQ(fit.controllerBounds, c.controllerBounds);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovieFrameFitTable, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
