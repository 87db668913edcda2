/*
 * Draws on a white 20 x 20 image through a Dc, lets the Dc go out of scope, then reads the pixels
 * back to see which ones were painted.
 */
#include "common/SolidFills.h"

#include "platform/gfx/Dc.h"

#include <gtest/gtest.h>

namespace {

TEST(SolidFills, FrameTouchesExactlyTheBorderPixels)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        gfx::Dc dc(&image);
        dc.SelectBrush(gfx::DcBrush::Solid(MakeFlColorRef(0, 255, 0)));
        FrameRectColor(&dc, 0, 0, 10, 5, MakeFlColorRef(255, 0, 0));
        // The frame colour must not stay behind as the selected brush.
        EXPECT_EQ(dc.GetBrush(), gfx::DcBrush::Solid(MakeFlColorRef(0, 255, 0)));
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Right and bottom are exclusive, so the last border column is 9 and the last row 4.
            const bool border = x < 10 && y < 5 && (x == 0 || x == 9 || y == 0 || y == 4);
            EXPECT_EQ(image.pixel(x, y), border ? 0xFFFF0000u : 0xFFFFFFFFu) << x << "," << y;
        }
}

TEST(SolidFills, FillCoversTheRectangleWithoutItsRightAndBottomEdges)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        gfx::Dc dc(&image);
        FillRectColor(&dc, 2, 3, 12, 8, MakeFlColorRef(0, 0, 255));
        // A null Dc must be tolerated.
        FillRectColor(nullptr, 0, 0, 1, 1, 0);
    }
    int blue = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            blue += image.pixel(x, y) == 0xFF0000FFu;
    // (12 - 2) * (8 - 3) = 50 pixels.
    EXPECT_EQ(blue, 50);
    EXPECT_EQ(image.pixel(2, 3), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(12, 7), 0xFFFFFFFFu);
}

}  // namespace
