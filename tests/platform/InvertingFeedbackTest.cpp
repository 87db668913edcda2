/*
 * Draws outlines on a picture through a Dc while an InvertingFeedback is alive, and checks that
 * the first drawing inverts every pixel it changes and an identical second one restores the image.
 * Each shape is tried upright and turned, on a fresh copy of the picture. The pen and raster
 * operation are selected before the feedback begins and have to be the same after it ends.
 */
#include "platform/gfx/InvertingFeedback.h"

#include "platform/gfx/Dc.h"

#include <gtest/gtest.h>

#include <functional>

using gfx::Dc;

namespace {

// A picture with a different colour nearly everywhere, so any pixel drawn
// with the wrong operation shows.
QImage MakePicture()
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x * y) % 256));
    return image;
}

struct OutlineCase {
    const char* name;
    std::function<void(Dc&)> draw;
};

TEST(InvertingFeedback, AnOutlineDrawnTwiceLeavesTheImageUnchanged)
{
    // HiMetric units are hundredths of a millimetre with y pointing up, so negative y values lie
    // further down the image.
    const OutlineCase cases[] = {
        {"rectangle", [](Dc& dc) { dc.Rectangle(500, -400, 3000, -2500); }},
        {"ellipse", [](Dc& dc) { dc.Ellipse(500, -400, 3000, -2500); }},
        {"rounded rectangle", [](Dc& dc) { dc.RoundRect(500, -400, 3000, -2500, 500, 500); }},
        {"line",
         [](Dc& dc) {
             dc.MoveTo(100, -100);
             dc.LineTo(3900, -2900);
         }},
        {"degenerate", [](Dc& dc) { dc.Rectangle(0, 0, 0, 0); }},
    };
    const QImage original = MakePicture();
    for (const bool turned : {false, true}) {
        for (const OutlineCase& c : cases) {
            QImage image = original;
            Dc dc(&image);
            dc.SetMapMode(gfx::MapMode::HiMetric);
            dc.SetViewportOrg(-7, 3);
            // The pen and raster operation the page code selects for feedback.
            dc.SelectPen(gfx::DcPen{gfx::DcPen::Style::Dot, 20, 0});
            dc.SetRop2(gfx::RasterOp::NotXorPen);
            if (turned) {
                dc.SetGraphicsMode(gfx::GraphicsMode::Advanced);
                // Turns about the point (1700, -1500): Qt applies the last call first, moving that
                // point to the origin, rotating and moving it back.
                dc.SetWorldTransform(QTransform().translate(1700, -1500).rotate(-30).translate(-1700, 1500));
            }
            {
                gfx::InvertingFeedback feedback(dc);
                c.draw(dc);
                int changed = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (image.pixel(x, y) != original.pixel(x, y)) {
                            ++changed;
                            // Flips red, green and blue but keeps alpha, so 0xFF000000 becomes
                            // 0xFFFFFFFF.
                            ASSERT_EQ(image.pixel(x, y), original.pixel(x, y) ^ 0x00FFFFFFu)
                                << c.name << " at " << x << "," << y;
                        }
                if (std::string(c.name) != "degenerate") {
                    EXPECT_GT(changed, 20) << c.name;
                }
                c.draw(dc);
            }
            EXPECT_EQ(image, original) << c.name << (turned ? " turned" : "");
            EXPECT_EQ(dc.GetRop2(), gfx::RasterOp::NotXorPen);
            EXPECT_EQ(dc.GetPen().width, 20);
        }
    }
}

}  // namespace
