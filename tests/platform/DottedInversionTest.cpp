/*
 * Checks the dotted outlines that a Dc draws while an InvertingFeedback is in place, by comparing
 * whole images pixel by pixel. DcStroke draws on a copy of a test picture, and the result is held
 * against one of three references: QPainter's own dashed stroke, a dash rule worked out in the
 * test, or the same outline drawn on a larger image. The last test has no reference image; it
 * looks at the changed pixels themselves and then draws a second time to get the picture back. The
 * feedback object has to live for as long as the drawing goes on, so it is made just before the
 * draw function is called.
 */
#include "platform/gfx/Dc.h"
#include "platform/gfx/DottedInversion.h"
#include "platform/gfx/InvertingFeedback.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

using gfx::Dc;

namespace {

// A different colour nearly everywhere, so a pixel flipped twice or not at
// all shows.
QImage MakePicture(int w = 120, int h = 90)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256));
    return image;
}

// The painter's own dotted inverting stroke of a device path, as the Dc drew
// such outlines before it flipped the pixels itself.
QImage PainterStroke(const QImage& original, const QPainterPath& devicePath)
{
    QImage image = original;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // This raster operation inverts what is already in the image, so the pen's black never shows.
    // Antialiasing is off because a partly covered pixel has no plain inverse to compare with.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dash lengths count in pen widths. With a cosmetic pen one pixel wide, {3, 3} means three
    // pixels on and three off.
    pen.setDashPattern({3, 3});
    painter.strokePath(devicePath, pen);
    return image;
}

// The drawing comes as a function so that one case can run on several targets: with a clip,
// without one, or on a larger image.
QImage DcStroke(const QImage& original, const std::function<void(Dc&)>& draw, const QRegion* clip = nullptr)
{
    QImage image = original;
    Dc dc(&image);
    if (clip)
        dc.SelectClipRgn(clip);
    gfx::InvertingFeedback feedback(dc);
    draw(dc);
    return image;
}

// The pixels where two images differ, for a readable failure.
std::string Differences(const QImage& a, const QImage& b)
{
    std::string out;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The count goes up for each differing pixel, but only the first 40 are listed, which
            // keeps the message short when whole images differ.
            if (a.pixel(x, y) != b.pixel(x, y) && ++count <= 40)
                out += std::to_string(x) + "," + std::to_string(y) + " ";
        }
    }
    return std::to_string(count) + " pixels differ: " + out;
}

QPainterPath PixelRectOutline(int left, int top, int right, int bottom)
{
    QPainterPath path;
    // Right and bottom are exclusive, and the path runs through pixel centres. With left 10 and
    // right 20 it goes from 10.5 over a width of 9 to 19.5, which covers pixels 10 to 19.
    path.addRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    return path;
}

TEST(DottedInversion, UprightRectanglesFlipThePixelsThePainterWould)
{
    const QImage original = MakePicture();
    // The sizes vary the length of the outline against the six-pixel dash period, so the corners
    // fall at different places in a dash. The largest rectangle ends at 45 by 31, well inside the
    // picture.
    for (int width = 3; width < 20; ++width) {
        for (int height = 3; height < 12; ++height) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            const int left = 7 + width;
            const int top = 9 + height;
            const QImage drawn = DcStroke(original, [&](Dc& dc) { dc.Rectangle(left, top, left + width, top + height); });
            const QImage painted = PainterStroke(original, PixelRectOutline(left, top, left + width, top + height));
            ASSERT_TRUE(drawn == painted) << Differences(drawn, painted);
        }
    }
}

TEST(DottedInversion, ALineIsThreePixelsOnThreeOffFromItsStartAndStopsShortOfItsEnd)
{
    const QPoint lines[][2] = {
        {{3, 30}, {100, 30}}, {{100, 31}, {3, 31}}, {{60, 2}, {60, 85}}, {{61, 85}, {61, 2}}, {{10, 10}, {70, 40}},
    };
    const QImage original = MakePicture();
    for (const auto& [from, to] : lines) {
        SCOPED_TRACE(testing::Message() << from.x() << "," << from.y() << " to " << to.x() << "," << to.y());
        const QImage drawn = DcStroke(original, [&](Dc& dc) {
            dc.MoveTo(from.x(), from.y());
            dc.LineTo(to.x(), to.y());
        });
        QImage expected = original;
        const QPoint d = to - from;
        // The longer axis sets the number of steps, one pixel each, and k stops one short of it,
        // so the end point stays untouched. From (3,30) to (100,30) there are 97 steps, and the
        // last pixel reached is x = 99.
        const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
        for (int k = 0; k < steps; ++k) {
            if (k % 6 >= 3)
                continue;
            // Halves round up by floor, which also holds for lines running left or up, where a
            // plain cast would round towards zero. On the line from (10,10) to (70,40), k = 1
            // gives y = 10 + floor(0.5 + 0.5) = 11, and k = 2 gives 11 again.
            const QPoint p = from + QPoint(static_cast<int>(std::floor(d.x() * k / double(steps) + 0.5)),
                                           static_cast<int>(std::floor(d.y() * k / double(steps) + 0.5)));
            // The mask inverts red, green and blue and leaves the alpha byte alone.
            expected.setPixel(p, expected.pixel(p) ^ 0x00FFFFFFu);
        }
        EXPECT_TRUE(drawn == expected) << Differences(drawn, expected);
    }
}

// The dots stay where they are when an outline runs off the window or out of
// the clip, so dragging across the window's edge does not make them crawl.
TEST(DottedInversion, WhatShowsOfAnOutlineIsTheSameWhereverItIsCut)
{
    const std::pair<const char*, std::function<void(Dc&)>> cases[] = {
        {"off the top left", [](Dc& dc) { dc.Rectangle(-17, -9, 30, 25); }},
        {"off the bottom right", [](Dc& dc) { dc.Rectangle(90, 70, 150, 130); }},
        {"around the whole image", [](Dc& dc) { dc.Rectangle(-4, -3, 119, 89); }},
        {"turned across the edge",
         [](Dc& dc) {
             dc.SetGraphicsMode(gfx::GraphicsMode::Advanced);
             dc.SetWorldTransform(QTransform().translate(10, 10).rotate(-20));
             dc.Ellipse(-40, -30, 60, 50);
         }},
        {"a line from far off", [](Dc& dc) {
             dc.MoveTo(-100000, 50);
             dc.LineTo(70, 50);
         }},
        {"a slanting line from the far end of the coordinates", [](Dc& dc) {
             // The start is two billion pixels away, so the place within the dash pattern has to
             // be worked out for the visible part; stepping there pixel by pixel would take far
             // too long.
             dc.MoveTo(-2000000000, -1000000000);
             dc.LineTo(70, 50);
         }},
    };
    // The margin holds the four closed outlines completely. The two long lines are still cut, but
    // 200 pixels further out than in the small image, so their dots must agree between two
    // different cuts.
    constexpr int kBorder = 200;
    const QImage original = MakePicture();
    // The clip is two separate rectangles, so an outline can leave it and come back in, and its
    // dots must keep their places across the gap.
    const QRegion clip = QRegion(0, 0, 50, 40) + QRegion(70, 50, 50, 40);
    for (const auto& [name, draw] : cases) {
        SCOPED_TRACE(name);
        // The whole outline on a larger image, the window being its middle.
        QImage whole(original.width() + 2 * kBorder, original.height() + 2 * kBorder, QImage::Format_RGB32);
        // On a white ground an inverted pixel turns black, so any pixel that is no longer white
        // below belongs to a dot.
        whole.fill(Qt::white);
        {
            Dc dc(&whole);
            dc.SetViewportOrg(kBorder, kBorder);
            gfx::InvertingFeedback feedback(dc);
            draw(dc);
        }
        QImage expected = original;
        QImage expectedClipped = original;
        for (int y = 0; y < original.height(); ++y) {
            for (int x = 0; x < original.width(); ++x) {
                if (whole.pixel(x + kBorder, y + kBorder) == 0xFFFFFFFFu)
                    continue;
                expected.setPixel(x, y, original.pixel(x, y) ^ 0x00FFFFFFu);
                if (clip.contains(QPoint(x, y)))
                    expectedClipped.setPixel(x, y, original.pixel(x, y) ^ 0x00FFFFFFu);
            }
        }
        const QImage drawn = DcStroke(original, draw);
        // Without this a case that drew nothing on either image would pass.
        EXPECT_NE(drawn, original);
        EXPECT_TRUE(drawn == expected) << Differences(drawn, expected);
        const QImage clipped = DcStroke(original, draw, &clip);
        EXPECT_TRUE(clipped == expectedClipped) << Differences(clipped, expectedClipped);
    }
}

// HiMetric units have y pointing up, so the negative y values here lie down the image from the
// origin.
TEST(DottedInversion, TurnedAndCurvedOutlinesInvertTheirPixelsOnceAndDrawingAgainRestoresThem)
{
    const std::pair<const char*, std::function<void(Dc&)>> cases[] = {
        {"ellipse", [](Dc& dc) { dc.Ellipse(500, -400, 3000, -2500); }},
        {"rounded rectangle", [](Dc& dc) { dc.RoundRect(500, -400, 3000, -2500, 900, 900); }},
        {"turned rectangle", [](Dc& dc) { dc.Rectangle(500, -400, 3000, -2500); }},
        {"arc", [](Dc& dc) { dc.Arc(500, -400, 3000, -2500, 3000, -1450, 500, -1450); }},
        {"steep line", [](Dc& dc) {
             dc.MoveTo(800, -100);
             dc.LineTo(1300, -3000);
         }},
    };
    const QImage original = MakePicture(160, 120);
    for (const auto& [name, draw] : cases) {
        SCOPED_TRACE(name);
        QImage image = original;
        Dc dc(&image);
        dc.SetMapMode(gfx::MapMode::HiMetric);
        if (std::string(name) == "turned rectangle") {
            dc.SetGraphicsMode(gfx::GraphicsMode::Advanced);
            // The transform added last acts on a point first: (1700, -1500) moves to the origin,
            // the turn is made there, and the point moves back. The rectangle so turns about a
            // point near its middle and stays in the picture.
            dc.SetWorldTransform(QTransform().translate(1700, -1500).rotate(-30).translate(-1700, 1500));
        }
        gfx::InvertingFeedback feedback(dc);
        draw(dc);
        int flipped = 0;
        QRect flippedBox;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == original.pixel(x, y))
                    continue;
                ++flipped;
                // The box starts as a null rectangle, and uniting with that gives just the first
                // pixel's square, so no special first case is needed.
                flippedBox |= QRect(x, y, 1, 1);
                ASSERT_EQ(image.pixel(x, y), original.pixel(x, y) ^ 0x00FFFFFFu) << x << "," << y;
            }
        }
        EXPECT_GT(flipped, 20);
        EXPECT_TRUE(dc.TouchedRect().contains(flippedBox)) << "the window copies what changed to the screen";
        // Inverting the same pixels again brings the picture back, which is how such feedback is
        // erased. This needs both calls to pick exactly the same pixels.
        draw(dc);
        EXPECT_EQ(image, original);
    }
}

}  // namespace
