/*
 * Checks the arithmetic behind the crop dialog without opening a window. CropRectTracker keeps a
 * rectangle of fixed ratio inside a picture, places handles around it, and moves or resizes it by
 * pointer positions. CropPaneMapping fits a picture into a pane and converts between crop
 * fractions, pane units and picture pixels. Units run upwards and pixels downwards, so a
 * rectangle's top is the larger number in the first and the smaller in the second. A step that
 * cannot be taken in full leaves the rectangle as it was.
 */
#include "dialogs/retouch/CropPaneMapping.h"
#include "dialogs/retouch/CropRectTracker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds this through argument-dependent lookup on FlRect, so it has to stay outside the
// unnamed namespace below. A failing comparison then prints left, top, right and bottom instead of
// raw bytes.
inline void PrintTo(const FlRect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Units are y up: a rectangle's top lies above its bottom.
constexpr FlRect kPicture{0, 10000, 10000, 0};

// Ratio and bounds are in place before the rectangle. The callers pass rectangles that already
// have the ratio and lie within kPicture, so a changed rectangle in a test comes from the step
// under test.
CropRectTracker MakeTracker(const FlRect& rect, float ratio)
{
    CropRectTracker tracker;
    tracker.SetRatio(ratio);
    tracker.SetBounds(kPicture);
    tracker.SetRect(rect);
    return tracker;
}

TEST(CropRectTrackerTest, HandlesSitOutsideTheRectangleTouchingIt)
{
    const CropRectTracker tracker = MakeTracker({2000, 8000, 8000, 2000}, 1.0f);
    std::vector<int> order;
    for (const auto& handle : tracker.GetHandles())
        order.push_back(handle->GetType());
    // The list runs row by row from the top left, while the type values double clockwise: 1 is the
    // top left, 8 the right edge, 16 the bottom right and 128 the left edge. That is why 128 comes
    // fourth.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 128, 8, 64, 32, 16}));
    // Each handle is 200 units square. Those at the corners touch the rectangle with a single
    // point; those on the edges are centred, so the top one spans 4900 to 5100 around the middle
    // at 5000.
    const FlRect expected[] = {{1800, 8200, 2000, 8000}, {4900, 8200, 5100, 8000}, {8000, 8200, 8200, 8000},
                               {1800, 5100, 2000, 4900}, {8000, 5100, 8200, 4900}, {1800, 2000, 2000, 1800},
                               {4900, 2000, 5100, 1800}, {8000, 2000, 8200, 1800}};
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(tracker.GetHandles()[i]->GetRect(), expected[i]) << "handle " << order[i];
}

// The point (2000, 2000) belongs both to the rectangle's corner and to the bottom left handle, so
// the order of the search decides, and the inside wins.
TEST(CropRectTrackerTest, HitTestFindsTheInsideFirstThenTheHandles)
{
    const CropRectTracker tracker = MakeTracker({2000, 8000, 8000, 2000}, 1.0f);
    const struct {
        FlPoint point;
        int hit;
    } rows[] = {
        {{5000, 5000}, CropRectTracker::kHitInside},
        {{2000, 2000}, CropRectTracker::kHitInside},  // edges belong to the inside
        {{1900, 8100}, CropHandle::kTopLeft},
        {{5000, 8150}, CropHandle::kTop},
        {{8100, 5000}, CropHandle::kRight},
        {{8100, 1900}, CropHandle::kBottomRight},
        {{1850, 1850}, CropHandle::kBottomLeft},
        {{9500, 9500}, CropRectTracker::kHitNone},
        {{3000, 8150}, CropRectTracker::kHitNone},  // above the top edge, beside its handle
    };
    for (const auto& row : rows)
        EXPECT_EQ(tracker.HitTest(row.point), row.hit) << row.point.x << ", " << row.point.y;
}

TEST(CropRectTrackerTest, MovesOnlyWhileTheRectangleStaysInThePicture)
{
    const struct {
        std::string name;
        int dx, dy;
        FlRect expected;
    } rows[] = {
        {"inside", 500, -700, {2500, 7300, 8500, 1300}},
        {"up to the edge", 2000, 0, {4000, 8000, 10000, 2000}},
        {"one unit past the right edge: not moved, not clamped", 2001, 0, {2000, 8000, 8000, 2000}},
        {"past the bottom", 0, -2500, {2000, 8000, 8000, 2000}},
    };
    for (const auto& row : rows) {
        CropRectTracker tracker = MakeTracker({2000, 8000, 8000, 2000}, 1.0f);
        // Move must report whether it moved, so the expected answer follows from whether the
        // expected rectangle differs from the start.
        const bool moves = row.expected != FlRect{2000, 8000, 8000, 2000};
        EXPECT_EQ(tracker.Move(row.dx, row.dy), moves) << row.name;
        EXPECT_EQ(tracker.GetRect(), row.expected) << row.name;
        // The top left handle touches the rectangle's corner, so its right side has to equal the
        // rectangle's left, after a refused move as well.
        EXPECT_EQ(tracker.GetHandles()[0]->GetRect().right, row.expected.left) << "handles follow: " << row.name;
    }
}

TEST(CropRectTrackerTest, ResizesAsTheHandleAndTheRatioAllow)
{
    // Ratio 0.5: twice as wide as high. The pointer is the handle's centre,
    // half a handle (100) outside the edge it drags.
    const FlRect start{2000, 6000, 6000, 4000};
    // In the first row the pointer at 8100 puts the right edge at 8000. The width becomes 6000,
    // the ratio makes the height 3000, and this is spread evenly around the middle at 5000, from
    // 6500 to 3500. For a corner, the axis on which the pointer moved further since `previous`
    // drives: 2000 across against 800 down in the third row, 2000 down against none across in the
    // fourth.
    const struct {
        std::string name;
        int handle;
        FlPoint pointer;
        FlPoint previous;
        FlRect expected;
    } rows[] = {
        {"right edge: the height follows about the middle", CropHandle::kRight, {8100, 5000}, {6100, 5000},
         {2000, 6500, 8000, 3500}},
        {"top edge: the width follows about the centre", CropHandle::kTop, {4000, 7100}, {4000, 6100},
         {1000, 7000, 7000, 4000}},
        {"bottom-right corner driven by the width", CropHandle::kBottomRight, {8100, 3100}, {6100, 3900},
         {2000, 6000, 8000, 3000}},
        {"bottom-right corner driven by the height", CropHandle::kBottomRight, {6100, 1900}, {6100, 3900},
         {2000, 6000, 10000, 2000}},
        {"corner outwards past the picture: unchanged", CropHandle::kBottomRight, {12100, 1900}, {11000, 3000},
         start},
        {"narrower than 150 units: unchanged", CropHandle::kRight, {2240, 5000}, {6100, 5000}, start},
        {"exactly 150 high and 300 wide: taken", CropHandle::kRight, {2400, 5000}, {6100, 5000},
         {2000, 5075, 2300, 4925}},
        {"left edge past the picture: unchanged", CropHandle::kLeft, {-300, 5000}, {1900, 5000}, start},
    };
    for (const auto& row : rows) {
        CropRectTracker tracker = MakeTracker(start, 0.5f);
        tracker.Resize(row.handle, row.pointer, row.previous);
        EXPECT_EQ(tracker.GetRect(), row.expected) << row.name;
    }
}

TEST(CropRectTrackerTest, CornerFollowsTheOtherAxisWhenThePointerComesBack)
{
    // Square ratio; the pointer lies far right of the picture, so the width
    // it asks for cannot be had. Coming back leftwards the height drives.
    const FlRect start{2000, 8000, 6000, 4000};
    CropRectTracker tracker = MakeTracker(start, 1.0f);
    // The pointer asks for a right edge at 11000, past the picture's 10000. It moved left by 1000,
    // so the height may take over: the bottom goes to 2000, the height is 6000, and the equal
    // width ends at 8000.
    tracker.Resize(CropHandle::kBottomRight, {11100, 1900}, {12100, 3900});
    EXPECT_EQ(tracker.GetRect(), (FlRect{2000, 8000, 8000, 2000}));

    CropRectTracker outwards = MakeTracker(start, 1.0f);
    // The pointer's position is the same, but it now comes from 10100 and so is still moving
    // outwards. Here the height does not step in and nothing changes.
    outwards.Resize(CropHandle::kBottomRight, {11100, 1900}, {10100, 3900});
    EXPECT_EQ(outwards.GetRect(), start);
}

TEST(CropRectTrackerTest, RatioOfAFrameTurnedAQuarterIsItsWidthOverItsHeight)
{
    const FlRect frame{1000, 1000, 5000, 3000};  // page units: 4000 wide, 2000 high
    const struct {
        int rotation;
        float ratio;
    } rows[] = {{0, 0.5f}, {90, 2.0f}, {180, 0.5f}, {270, 2.0f}, {-90, 2.0f}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(CropRectTracker::RatioForFrame(frame, row.rotation), row.ratio) << row.rotation;
}

TEST(CropRectTrackerTest, FitToRatioTakesTheLargestCentredRectangle)
{
    // The rectangle is 4000 by 3000. At ratio 0.5 the full width needs a height of 2000, leaving
    // 500 above and below; at 1.0 the height limits the square to 3000, leaving 500 on each side.
    const FlRect rect{0, 3000, 4000, 0};
    EXPECT_EQ(CropRectTracker::FitToRatio(rect, 0.5f), (FlRect{0, 2500, 4000, 500}));
    EXPECT_EQ(CropRectTracker::FitToRatio(rect, 1.0f), (FlRect{500, 3000, 3500, 0}));
}

// The before pane of the dialog: 309 pixels square.
constexpr FlRect kPane{0, 0, 8175, -8175};

TEST(CropPaneMappingTest, PictureFitsInsideThePaneLessItsMargin)
{
    // Wide, tall, square and extremely narrow pictures take turns at being limited by the pane's
    // width or height. The pane's top is 0 and its bottom -7000, so the margin of 250 puts the
    // picture between -250 and -6750.
    const struct {
        FlSize pixels;
    } rows[] = {{{6000, 4000}}, {{4000, 6000}}, {{1000, 1000}}, {{1, 5000}}};
    for (const auto& row : rows) {
        const CropPaneMapping wide({0, 0, 9000, -7000}, row.pixels);
        const FlRect r = wide.GetImageRect();
        EXPECT_GE(r.left, 250) << row.pixels.cx;
        EXPECT_LE(r.right, 9000 - 250) << row.pixels.cx;
        EXPECT_LE(r.top, -250) << row.pixels.cx;
        EXPECT_GE(r.bottom, -7000 + 250) << row.pixels.cx;
    }
}

TEST(CropPaneMappingTest, NoCropIsTheWholePicture)
{
    const CropPaneMapping mapping(kPane, {6000, 4000});
    EXPECT_EQ(mapping.UnitsFromCrop(CropAttr{}), mapping.GetImageRect());
    EXPECT_EQ(mapping.PixelsFromUnits(mapping.GetImageRect()), (FlRect{0, 0, 6000, 4000}));
}

TEST(CropPaneMappingTest, CropRoundTripsToWithinAPixel)
{
    const CropPaneMapping mapping(kPane, {6000, 4000});
    const FlRect pixels = mapping.PixelsFromUnits(mapping.UnitsFromCrop(CropAttr{0.1, 0.2, 0.7, 0.9}));
    // The crop passes through pane units that are far coarser than the picture's pixels. The
    // tolerance is the number of picture pixels under one screen pixel, plus one for the fraction
    // that int() cuts off.
    const double perPixel = 6000.0 / (mapping.GetImageRect().right - mapping.GetImageRect().left);
    const int tolerance = int(perPixel * CropPaneMapping::kUnitsPerPixel) + 1;
    EXPECT_NEAR(pixels.left, 600, tolerance);
    EXPECT_NEAR(pixels.top, 800, tolerance);
    EXPECT_NEAR(pixels.right, 4200, tolerance);
    EXPECT_NEAR(pixels.bottom, 3600, tolerance);
}

}  // namespace
