/*
 * Checks the drawing setup helpers by their visible results. Most tests build an in-memory image,
 * wrap it in a Dc and often a Graphics, call one helper, then read back modes, path points or
 * pixels. The frame tests share DrawFrame, so they differ only in pen, brush, rectangle and
 * switches. The last two tests work on plain numbers: points converted in place and byte records
 * unpacked into a vector.
 */
#include "view/painting/DrawingSetup.h"

#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/GraphicsTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

QImage MakeImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// Compares all 32 bits, so only pure pixels count. A pixel blended by antialiasing matches neither
// kRed nor kBlue.
int CountColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

TEST(DrawingSetup, QualityPresetSetsDocumentUnitsAndTheModes)
{
    EXPECT_FALSE(SetupGraphicsQuality(nullptr, 1, true, 1, 0));
    QImage image = MakeImage(4, 4);
    gfx::Dc dc(&image);
    gfx::Graphics graphics(dc);
    ASSERT_TRUE(SetupGraphicsQuality(&graphics, 3.125f, kPhotoFramePreset));
    EXPECT_EQ(graphics.GetPageUnit(), gfx::PageUnit::Document);
    EXPECT_FLOAT_EQ(graphics.GetPageScale(), 3.125f);
    EXPECT_EQ(graphics.GetSmoothingMode(), gfx::SmoothingMode::AntiAlias);
    EXPECT_EQ(graphics.GetPixelOffsetMode(), gfx::PixelOffsetMode::HighSpeed);
    EXPECT_EQ(graphics.GetInterpolationMode(), gfx::InterpolationMode::NearestNeighbor);
}

TEST(DrawingSetup, QualityPresetOnAFailedGraphicsClearsTheFailureAndSetsNothing)
{
    QImage image = MakeImage(4, 4);
    gfx::Dc dc(&image);
    gfx::Graphics graphics(dc);
    // The negative scale puts the graphics into a failed state, which the next setup call has to
    // notice.
    graphics.SetPageScale(-1);
    EXPECT_FALSE(SetupGraphicsQuality(&graphics, 2, true, 1, 0));
    EXPECT_EQ(graphics.PeekLastStatus(), gfx::Status::Ok);
    // Display and Default are the values from before any setup, so a preset applied only in part
    // would show here.
    EXPECT_EQ(graphics.GetPageUnit(), gfx::PageUnit::Display);
    EXPECT_EQ(graphics.GetSmoothingMode(), gfx::SmoothingMode::Default);
    // The same call now succeeds, because the refused one used up the pending failure.
    EXPECT_TRUE(SetupGraphicsQuality(&graphics, 2, true, 1, 0));
}

TEST(DrawingSetup, RoundRectPathRunsClockwiseFromTheTopRight)
{
    for (const bool bottomUp : {false, true}) {
        gfx::GraphicsPath path;
        // Swapping top and bottom must give the same path. The corner ellipse of 100 by 100 has a
        // radius of 50, hence the start at x = 400 - 50 = 350.
        AddRoundRectPath(&path, 0, bottomUp ? 200 : 0, 400, bottomUp ? 0 : 200, 100, 100);
        const QPainterPath& p = path.Path();
        EXPECT_EQ(p.boundingRect(), QRectF(0, 0, 400, 200));
        EXPECT_NEAR(p.elementAt(0).x, 350, 1e-6);
        EXPECT_NEAR(p.elementAt(0).y, 0, 1e-6);
        EXPECT_TRUE(p.contains(QPointF(200, 100)));
        EXPECT_TRUE(p.contains(QPointF(200, 2)));
        // This point is about 66 from the corner centre (50, 50), beyond the radius of 50.
        EXPECT_FALSE(p.contains(QPointF(3, 3)));
        // Clockwise on a y-down surface: after the first corner the path runs
        // down the right edge.
        const QPointF afterFirstArc = p.pointAtPercent(0.1);
        // The outline is about 1114 long, so a tenth is 111. The first arc uses 79 of that, which
        // leaves the point some 33 down the right edge.
        EXPECT_NEAR(afterFirstArc.x(), 400, 1e-6);
        EXPECT_GT(afterFirstArc.y(), 50);
    }
}

// Draws the frame of (50, 50, 450, 250) into a 500 x 300 image.
QImage DrawFrame(const gfx::Pen* pen, const gfx::Brush* brush, FlRect rect, bool strokeOn, bool fillOn)
{
    QImage image = MakeImage(500, 300);
    gfx::Dc dc(&image);
    gfx::Graphics graphics(dc);
    DrawRoundRectFrame(&graphics, pen, brush, rect.left, rect.top, rect.right, rect.bottom, strokeOn, fillOn);
    return image;
}

TEST(DrawingSetup, RoundRectFrameCentresTheStrokeOnTheEdgeAndFillsInside)
{
    const gfx::Pen pen(kRed, 20);
    const gfx::Brush brush{kBlue};
    const QImage image = DrawFrame(&pen, &brush, {50, 50, 450, 250}, true, true);
    struct Probe {
        QPoint at;
        QRgb colour;
    };
    // The 20 wide pen on the edge x = 50 covers 40 to 60: 38 is still paper, 42 and 58 are stroke,
    // 62 is fill. On the right it ends at 460, so 462 is paper again. The outside of the stroke is
    // rounded too, which keeps (41, 41) white.
    const Probe probes[] = {
        {{38, 150}, kWhite}, {{42, 150}, kRed},   {{50, 150}, kRed},   {{58, 150}, kRed},
        {{62, 150}, kBlue},  {{250, 150}, kBlue}, {{250, 45}, kRed},   {{250, 255}, kRed},
        {{462, 150}, kWhite}, {{41, 41}, kWhite}, {{60, 60}, kRed},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(image.pixel(p.at), p.colour) << p.at.x() << "," << p.at.y();

    // The same frame given bottom-up draws the same pixels.
    EXPECT_EQ(DrawFrame(&pen, &brush, {50, 250, 450, 50}, true, true), image);
}

TEST(DrawingSetup, RoundRectFrameWithoutStrokeFillsThePlainShape)
{
    const gfx::Brush brush{kBlue};
    const QImage image = DrawFrame(nullptr, &brush, {50, 50, 450, 250}, false, true);
    EXPECT_EQ(CountColour(image, kRed), 0);
    // With no stroke the fill reaches the edge itself. In the stroked frame this pixel would be
    // red.
    EXPECT_EQ(image.pixel(52, 150), kBlue);
    EXPECT_EQ(image.pixel(52, 52), kWhite);  // corner ellipse of 50
    EXPECT_EQ(image.pixel(70, 60), kBlue);
}

TEST(DrawingSetup, RoundRectFrameThinnerThanThePenDrawsOnlyTheStroke)
{
    const gfx::Pen pen(kRed, 20);
    const gfx::Brush brush{kBlue};
    // The frame is 10 wide and the pen reaches 10 inwards from either side, so no inside is left
    // to fill.
    const QImage image = DrawFrame(&pen, &brush, {50, 50, 60, 250}, true, true);
    EXPECT_EQ(CountColour(image, kBlue), 0);
    EXPECT_GT(CountColour(image, kRed), 1000);
}

TEST(DrawingSetup, RoundRectFrameKeepsTheDashLengthsOfItsPen)
{
    gfx::Pen pen(kRed, 10);
    pen.SetDashStyle(gfx::DashStyle::Dash);  // 30 on, 10 off at width 10
    const gfx::Brush brush{kBlue};
    const QImage image = DrawFrame(&pen, &brush, {50, 50, 450, 250}, true, true);
    std::vector<int> runs;
    int run = 0;
    bool red = image.pixel(130, 49) == kRed;
    // Row 49 lies within the top stroke, which covers 45 to 55, and this span stays clear of the
    // rounded corners.
    for (int x = 130; x < 380; ++x) {
        const bool now = image.pixel(x, 49) == kRed;
        if (now != red) {
            // Only red runs are kept; gaps are measured but dropped. A run still open at the end
            // of the span is never stored.
            if (red)
                runs.push_back(run);
            run = 0;
            red = now;
        }
        ++run;
    }
    ASSERT_GE(runs.size(), 3u);
    // The first run may have begun before x = 130, so its length proves nothing. The last stored
    // run is skipped too, which is why at least three are required.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_NEAR(runs[i], 30, 2) << i;
}

TEST(DrawingSetup, DeviceToWorldFollowsTheDcMapping)
{
    QImage image = MakeImage(50, 50);
    // 10000 dots per metre is 10 pixels per millimetre, so one pixel is 10 HiMetric units. Device
    // (20, 20) lies 10 pixels from the origin (10, 10) and becomes (100, -100), as y points up in
    // this mode.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    gfx::Dc dc(&image);
    dc.SetMapMode(gfx::MapMode::HiMetric);
    dc.SetViewportOrg(10, 10);
    for (const bool documentUnits : {false, true}) {
        int points[4] = {10, 10, 20, 20};
        ASSERT_TRUE(TransformDeviceToWorld(&dc, points, documentUnits));
        EXPECT_EQ(points[0], 0);
        EXPECT_EQ(points[1], 0);
        EXPECT_EQ(points[2], 100);
        EXPECT_EQ(points[3], -100);
    }
    int points[4] = {};
    EXPECT_FALSE(TransformDeviceToWorld(nullptr, points, false));
    EXPECT_FALSE(TransformDeviceToWorld(&dc, nullptr, false));
}

TEST(DrawingSetup, FrameWindowRecordsBecomePhotoWindows)
{
    std::uint8_t records[2 * kFrameWindowRecordSize] = {};
    // The angle comes first, in hundredths of a degree, then left, top, right and bottom, starting
    // at byte 32 of a record. PhotoWindowRect holds the angle last, so 4550 turns up there as
    // 45.5.
    const std::int32_t first[5] = {4550, 100, 200, 300, 400};
    const std::int32_t second[5] = {-9000, -5, 0, 5, 10};
    std::memcpy(records + 32, first, sizeof first);
    std::memcpy(records + kFrameWindowRecordSize + 32, second, sizeof second);
    // The entry already present must vanish: the conversion replaces the contents and does not
    // append.
    std::vector<PhotoWindowRect> windows{PhotoWindowRect{1, 1, 1, 1, 1}};
    ASSERT_TRUE(ConvertFrameWindows(records, 2, &windows));
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0], (PhotoWindowRect{100, 200, 300, 400, 45.5f}));
    EXPECT_EQ(windows[1], (PhotoWindowRect{-5, 0, 5, 10, -90.0f}));
    EXPECT_FALSE(ConvertFrameWindows(nullptr, 1, &windows));
    EXPECT_FALSE(ConvertFrameWindows(records, 1, nullptr));
}

}  // namespace
