/*
 * Draws through a Dc on small images and then searches the pixels for exact colours, comparing
 * their count and bounding box with figures worked out by hand. Many tests draw inside an inner
 * block, so the Dc is gone before the image is examined. The tests cover mapping between logical
 * units and pixels, edge rules for shapes and lines, clipping, raster operations, image copies,
 * saved states and text. The last one draws on a PDF writer, where there are no pixels to read.
 */
#include "platform/gfx/Dc.h"

#include <QBuffer>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using gfx::Dc;
using gfx::DcBrush;
using gfx::DcPen;
using gfx::MapMode;

namespace {

// Colours are compared as whole values, so the alpha must be FF, which is what QImage returns for
// its RGB32 format.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// 254 dpi: one pixel is 0.1 mm, so 0.01 mm units give round pixel numbers.
QImage MakeImage(int w, int h, int dpi = 254, QRgb fill = kWhite)
{
    QImage image(w, h, QImage::Format_RGB32);
    // QImage stores its resolution per metre: 254 dpi is exactly 10000 dots, while 96 dpi is
    // 3779.5 and rounds to 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(fill);
    return image;
}

// Pixels of the colour, and their bounding box.
struct Found {
    int count = 0;
    QRect box;
};

Found FindColour(const QImage& image, QRgb colour)
{
    Found found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                ++found.count;
                // The box starts as a null rectangle, and uniting with a null rectangle gives the
                // other one, so the first match sets the box.
                found.box |= QRect(x, y, 1, 1);
            }
    // With no match the count is 0 and the box stays null.
    return found;
}

TEST(Dc, HighMetricWithScrolledViewportPutsAMillimetreSquareInPlace)
{
    QImage image = MakeImage(200, 200);
    {
        Dc dc(&image);
        ASSERT_TRUE(dc.IsValid());
        EXPECT_EQ(dc.LogPixelsX(), 254);
        dc.SetMapMode(MapMode::HiMetric);
        dc.SetViewportOrg(-30, -20);  // scrolled 30 pixels right, 20 down
        // 1 mm square, 10 mm right of and 10 mm below the origin (y up).
        dc.FillSolidRect(FlRect{1000, -1000, 1100, -1100}, MakeFlColorRef(0, 0, 0));
    }
    // 1000 units are 10 mm or 100 pixels; less the scroll of 30 and 20 the corner is at (70, 80).
    // The side of 100 units is 10 pixels, which makes 100 pixels in all.
    const Found black = FindColour(image, kBlack);
    EXPECT_EQ(black.count, 100);
    EXPECT_EQ(black.box, QRect(70, 80, 10, 10));
}

TEST(Dc, RectangleOutlinesInsideItsRightAndBottomEdges)
{
    QImage image = MakeImage(40, 40);
    {
        Dc dc(&image);
        // Width 0 still draws a line one pixel thick, as the counts below show.
        dc.SelectPen(DcPen{DcPen::Style::Solid, 0, MakeFlColorRef(0, 0, 0)});
        dc.SelectBrush(DcBrush::Solid(MakeFlColorRef(255, 0, 0)));
        dc.Rectangle(5, 5, 15, 12);
    }
    // The right and bottom coordinates are excluded: 5 to 15 covers 10 columns and 5 to 12 covers
    // 7 rows. The outline takes two rows of 10 and two columns of the remaining 5, which leaves 8
    // by 5 for the brush.
    EXPECT_EQ(FindColour(image, kBlack).box, QRect(5, 5, 10, 7));
    EXPECT_EQ(FindColour(image, kBlack).count, 2 * 10 + 2 * 5);
    EXPECT_EQ(FindColour(image, 0xFFFF0000).box, QRect(6, 6, 8, 5));
}

TEST(Dc, LinesCoverTheirStartPixelButNotTheirEndPixel)
{
    QImage image = MakeImage(40, 40);
    {
        Dc dc(&image);
        // No pen is selected, so this also relies on a new Dc drawing thin black lines.
        dc.MoveTo(2, 5);
        dc.LineTo(15, 5);
        dc.MoveTo(30, 8);
        dc.LineTo(30, 20);
        dc.Polyline({FlPoint{20, 30}, FlPoint{25, 35}});
    }
    // Each line is as long as the difference of its ends: 15 - 2, 20 - 8 and, on the diagonal, 25
    // - 20.
    EXPECT_EQ(FindColour(image, kBlack).count, 13 + 12 + 5);
    for (const QPoint p : {QPoint(2, 5), QPoint(14, 5), QPoint(30, 8), QPoint(30, 19), QPoint(20, 30),
                           QPoint(24, 34)})
        EXPECT_EQ(image.pixel(p), kBlack) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(15, 5), QPoint(30, 20), QPoint(25, 35)})
        EXPECT_EQ(image.pixel(p), kWhite) << p.x() << "," << p.y();
}

TEST(Dc, TheAdvancedModeDrawsTheRightAndBottomEdgesOfShapes)
{
    QImage image = MakeImage(40, 40);
    {
        Dc dc(&image);
        dc.SetGraphicsMode(gfx::GraphicsMode::Advanced);
        dc.SelectPen(DcPen{DcPen::Style::Solid, 0, MakeFlColorRef(0, 0, 0)});
        dc.SelectBrush(DcBrush::Hollow());
        dc.Rectangle(5, 5, 15, 12);
        // An empty rectangle must draw nothing even though this mode includes the far edges; a dot
        // at (20, 20) would stretch the box checked below.
        dc.Rectangle(20, 20, 20, 20);
    }
    // Column 15 and row 12 now belong to the shape, so it grows to 11 by 8, with an outline of two
    // rows of 11 and two columns of 6.
    EXPECT_EQ(FindColour(image, kBlack).box, QRect(5, 5, 11, 8));
    EXPECT_EQ(FindColour(image, kBlack).count, 2 * 11 + 2 * 6);
}

TEST(Dc, RoundedRectanglesAndEllipsesStayInsideTheRightAndBottomEdgesToo)
{
    for (const bool rounded : {true, false}) {
        QImage image = MakeImage(60, 60);
        {
            Dc dc(&image);
            dc.SetMapMode(MapMode::HiMetric);  // 0.1 mm pixels
            dc.SelectBrush(DcBrush::Solid(MakeFlColorRef(255, 0, 0)));
            if (rounded)
                dc.RoundRect(50, -50, 350, -250, 80, 80);
            else
                dc.Ellipse(50, -50, 350, -250);
        }
        // The outline is black and the inside red, so the shape's extent is the union of both
        // boxes. 50 to 350 units are pixels 5 to 35, with the last one excluded.
        QRect painted = FindColour(image, kBlack).box | FindColour(image, 0xFFFF0000).box;
        EXPECT_EQ(painted, QRect(5, 5, 30, 20)) << (rounded ? "rounded" : "ellipse");
    }
}

struct ConversionCase {
    const char* name;
    MapMode mode;
    FlPoint origin;  // viewport
    FlPoint logical;
    FlPoint device;
};

TEST(Dc, PointConversionsRoundToTheNearestPixel)
{
    // 13 units are 0.49 pixels and round to 0, while 14 are 0.53 and round to 1. In the scrolled
    // row 2540 units are one inch or 96 pixels, so x is 96 - 50 = 46 and y is 96 + 20 = 116.
    const ConversionCase cases[] = {
        {"text", MapMode::Text, {0, 0}, {7, -3}, {7, -3}},
        {"text scrolled", MapMode::Text, {-10, -5}, {7, 3}, {-3, -2}},
        // 96 dpi: 100 units are 3.78 pixels.
        {"himetric", MapMode::HiMetric, {0, 0}, {100, -100}, {4, 4}},
        {"himetric half down", MapMode::HiMetric, {0, 0}, {13, 0}, {0, 0}},
        {"himetric half up", MapMode::HiMetric, {0, 0}, {14, 0}, {1, 0}},
        {"himetric scrolled", MapMode::HiMetric, {-50, 20}, {2540, -2540}, {46, 116}},
    };
    QImage image = MakeImage(10, 10, 96);
    Dc dc(&image);
    for (const ConversionCase& c : cases) {
        // One Dc serves all rows, so each row sets both the mode and the origin and nothing
        // carries over from the row before.
        dc.SetMapMode(c.mode);
        dc.SetViewportOrg(c.origin.x, c.origin.y);
        EXPECT_EQ(dc.LPtoDP(c.logical), c.device) << c.name;
    }
    dc.SetMapMode(MapMode::HiMetric);
    dc.SetViewportOrg(0, 0);
    // 4 pixels are 105.83 units and round to 106, so converting the 100 units of the table to
    // pixels and back does not return 100.
    EXPECT_EQ(dc.DPtoLP(FlPoint{4, 4}), (FlPoint{106, -106}));
    EXPECT_EQ(dc.DPtoLP(FlPoint{96, -96}), (FlPoint{2540, 2540}));
    // Sizes keep their sign and ignore the origins.
    dc.SetViewportOrg(300, 300);
    // 5 pixels are 132.29 units. Unlike a point, a size does not flip its y sign, although y runs
    // upwards in this mode.
    EXPECT_EQ(dc.DPtoLP(FlSize{5, -5}), (FlSize{132, -132}));
    EXPECT_EQ(dc.LPtoDP(FlSize{2540, 2540}), (FlSize{96, 96}));
}

TEST(Dc, PointsBeyondTheDeviceRangeClampInsteadOfOverflowing)
{
    QImage image = MakeImage(10, 10);
    Dc dc(&image);
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(1000, -1000);
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // Both products lie far beyond the range of int. The lowest y times -1000 turns positive, so
    // it clamps to the highest value as well.
    EXPECT_EQ(dc.LPtoDP(FlPoint{most, least}), (FlPoint{most, most}));
    // Ordinary values still scale exactly under the same extents.
    EXPECT_EQ(dc.LPtoDP(FlPoint{-3, 2}), (FlPoint{-3000, -2000}));
}

TEST(Dc, IsotropicMappingEqualisesTheScalesAndAnisotropicKeepsThem)
{
    QImage image = MakeImage(10, 10);
    Dc dc(&image);
    // An empty result means that the extent was refused and nothing changed.
    EXPECT_FALSE(dc.SetWindowExt(1000, 1000).has_value());  // fixed in the text mode
    dc.SetMapMode(MapMode::Isotropic);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(200, -100);
    // The requested scales are 0.2 across and 0.1 down. The smaller one wins, so the viewport
    // width shrinks from 200 to 100 and keeps its sign.
    EXPECT_EQ(dc.GetViewportExt(), (FlSize{100, -100}));
    EXPECT_EQ(dc.LPtoDP(FlPoint{500, 500}), (FlPoint{50, -50}));

    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetViewportExt(200, -100);
    EXPECT_EQ(dc.GetViewportExt(), (FlSize{200, -100}));
    // The window extent of 1000 set in the isotropic mode still holds: 500 units become 100 pixels
    // across and -50 down.
    EXPECT_EQ(dc.LPtoDP(FlPoint{500, 500}), (FlPoint{100, -50}));
    // A zero extent cannot be accepted, as converting pixels back to logical units would divide by
    // it.
    EXPECT_FALSE(dc.SetViewportExt(0, 5).has_value());
}

TEST(Dc, WorldTransformTurnsShapesInTheAdvancedModeOnly)
{
    QImage image = MakeImage(120, 120);
    {
        Dc dc(&image);
        const QTransform quarterTurn(0, 1, -1, 0, 100, 50);  // (x, y) -> (100 - y, 50 + x)
        // The transform is refused until the advanced mode is on, so the mode has to be set first.
        EXPECT_FALSE(dc.SetWorldTransform(quarterTurn));
        dc.SetGraphicsMode(gfx::GraphicsMode::Advanced);
        ASSERT_TRUE(dc.SetWorldTransform(quarterTurn));
        // Without a pen only the filled area is painted, and the outline rules of the advanced
        // mode do not affect the count.
        dc.SelectPen(DcPen{DcPen::Style::Null, 0, 0});
        dc.SelectBrush(DcBrush::Solid(0));
        dc.Rectangle(0, 0, 40, 10);
        EXPECT_EQ(dc.LPtoDP(FlPoint{40, 10}), (FlPoint{90, 90}));
    }
    const Found black = FindColour(image, kBlack);
    // y from 0 to 10 becomes x from 100 down to 90, and x from 0 to 40 becomes y from 50 to 90, so
    // the 40 by 10 shape ends up 10 wide and 40 high.
    EXPECT_EQ(black.box, QRect(90, 50, 10, 40));
    EXPECT_EQ(black.count, 400);
}

TEST(Dc, ArcsTurnOnTheDeviceInTheCompatibleModeAndInLogicalSpaceInTheAdvancedMode)
{
    for (const auto mode : {gfx::GraphicsMode::Compatible, gfx::GraphicsMode::Advanced}) {
        QImage image = MakeImage(200, 200, 96);
        {
            Dc dc(&image);
            dc.SetMapMode(MapMode::HiMetric);  // y up
            dc.SetViewportOrg(100, 100);
            dc.SetGraphicsMode(mode);
            // A circle of 2 cm about the origin, from its right to its top.
            dc.Arc(-2000, 2000, 2000, -2000, 2000, 0, 0, 2000);
        }
        // The centre is at pixel (100, 100) and the radius is 2000 * 96 / 2540 = 75.6 pixels.
        // Pixels within about two of the axes count as elsewhere, so the limits of 6 below allow
        // for the ends of the arc.
        int upperRight = 0, elsewhere = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (image.pixel(x, y) == kBlack)
                    ++(x > 102 && y < 98 ? upperRight : elsewhere);
        // The same start and end points give the short quarter in one mode and the other three
        // quarters in the other, because y runs upwards here and the sense of rotation is taken in
        // a different space.
        if (mode == gfx::GraphicsMode::Compatible) {
            EXPECT_GT(upperRight, 50);
            EXPECT_LT(elsewhere, 6);
        } else {
            EXPECT_LT(upperRight, 6);
            EXPECT_GT(elsewhere, 150);
        }
    }
}

TEST(Dc, ClipRegionsCombineAndComeBackWithTheSavedState)
{
    QImage image = MakeImage(60, 60);
    {
        Dc dc(&image);
        const QRegion first(QRect(10, 10, 10, 10));
        const QRegion second(QRect(40, 40, 5, 5));
        const QRegion hole(QRect(12, 12, 2, 2));
        dc.SelectClipRgn(&first);
        const int saved = dc.SaveDC();
        dc.ExtSelectClipRgn(&second, gfx::RegionCombine::Or);
        dc.ExtSelectClipRgn(&hole, gfx::RegionCombine::Diff);
        // The clip box is the bounding box of both squares, including the gap between them that is
        // not painted.
        EXPECT_EQ(dc.GetClipBox(), (FlRect{10, 10, 45, 45}));
        dc.FillSolidRect(FlRect{0, 0, 60, 60}, 0);
        ASSERT_TRUE(dc.RestoreDC(saved));
        EXPECT_EQ(dc.GetClipRegion(), first);
        // The restore above used up the only saved state, so there is nothing left to go back to.
        EXPECT_FALSE(dc.RestoreDC(-1));
        // A null region combined with And leaves the clip as it is.
        dc.ExtSelectClipRgn(nullptr, gfx::RegionCombine::And);
        EXPECT_EQ(dc.GetClipRegion(), first);
    }
    // The fill covers the whole image, so the clip alone decides: 100 pixels of the first square,
    // less 4 for the hole, plus 25 of the second.
    EXPECT_EQ(FindColour(image, kBlack).count, 100 - 4 + 25);
    EXPECT_EQ(image.pixel(12, 12), kWhite);
    EXPECT_EQ(image.pixel(44, 44), kBlack);
}

TEST(Dc, IntersectClipRectTakesLogicalUnits)
{
    QImage image = MakeImage(50, 50);
    {
        Dc dc(&image);
        dc.SetMapMode(MapMode::HiMetric);
        dc.IntersectClipRect(0, 0, 200, -100);  // 20 x 10 pixels
        // Far larger than the image, so that the painted box shows the clip and not the size of
        // the fill.
        dc.FillSolidRect(FlRect{0, 0, 5000, -5000}, 0);
    }
    EXPECT_EQ(FindColour(image, kBlack).box, QRect(0, 0, 20, 10));
}

struct RopCase {
    const char* name;
    gfx::RasterOp op;
    FlColorRef pen;
    QRgb once;
};

TEST(Dc, RasterOperationsCombineThePenWithThePixels)
{
    // The background is FF0033 and its inverse is 00FFCC. Xor with white flips every colour bit;
    // not-xor with black does the same, since the xor changes nothing and the negation then flips
    // it.
    const RopCase cases[] = {
        {"copy", gfx::RasterOp::CopyPen, MakeFlColorRef(255, 0, 0), 0xFFFF0000},
        {"not-xor black inverts", gfx::RasterOp::NotXorPen, 0, 0xFF00FFCC},
        {"xor black keeps", gfx::RasterOp::XorPen, 0, 0xFFFF0033},
        {"xor white inverts", gfx::RasterOp::XorPen, MakeFlColorRef(255, 255, 255), 0xFF00FFCC},
        {"not inverts", gfx::RasterOp::Not, MakeFlColorRef(255, 0, 0), 0xFF00FFCC},
    };
    for (const RopCase& c : cases) {
        QImage image = MakeImage(20, 20, 96, 0xFFFF0033);
        Dc dc(&image);
        dc.SetRop2(c.op);
        dc.SelectPen(DcPen{DcPen::Style::Solid, 0, c.pen});
        dc.MoveTo(2, 5);
        dc.LineTo(15, 5);
        // Looks at the middle of the line, away from its ends; the pixel just below has to keep
        // the background.
        EXPECT_EQ(image.pixel(8, 5), c.once) << c.name;
        EXPECT_EQ(image.pixel(8, 6), 0xFFFF0033u) << c.name;
    }
}

TEST(Dc, BitBltCopiesLogicalAreasBetweenImages)
{
    QImage memory = MakeImage(30, 30, 254, 0xFF0000FF);
    QImage window = MakeImage(60, 60);
    {
        Dc source(&memory);
        Dc target(&window);
        for (Dc* dc : {&source, &target})
            dc->SetMapMode(MapMode::HiMetric);
        target.SetViewportOrg(10, 10);
        EXPECT_TRUE(target.BitBlt(0, 0, 200, -100, source, 0, 0));
        // The touched area is the 20 by 10 pixel target grown by one pixel on each side, so it
        // starts at 9 and measures 22 by 12.
        EXPECT_EQ(target.TouchedRect(), QRect(9, 9, 22, 12));
    }
    EXPECT_EQ(FindColour(window, 0xFF0000FF).box, QRect(10, 10, 20, 10));
    QImage printerLike = MakeImage(4, 4);
    // The cast gives the null pointer a definite type. A source without an image has no pixels to
    // copy, so the copy reports failure.
    Dc noImage(static_cast<QPaintDevice*>(nullptr));
    Dc target(&printerLike);
    EXPECT_FALSE(target.BitBlt(0, 0, 2, 2, noImage, 0, 0));
}

TEST(Dc, StretchImageScalesAPictureIntoALogicalRectangle)
{
    // Four different colours, so that a flipped or swapped picture shows up in the boxes below.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, 0xFFFF0000);
    picture.setPixel(1, 0, 0xFF00FF00);
    picture.setPixel(0, 1, 0xFF0000FF);
    picture.setPixel(1, 1, 0xFF000000);
    QImage image = MakeImage(40, 40);
    {
        Dc dc(&image);
        dc.SetMapMode(MapMode::HiMetric);
        EXPECT_TRUE(dc.StretchImage(0, 0, 200, -200, picture, 0, 0, 2, 2));
        EXPECT_FALSE(dc.StretchImage(0, 0, 200, -200, QImage(), 0, 0, 2, 2));
    }
    // Each source pixel fills a block of exactly 10 by 10 in its own colour, so the scaling must
    // not blend neighbours.
    EXPECT_EQ(FindColour(image, 0xFFFF0000).box, QRect(0, 0, 10, 10));
    EXPECT_EQ(FindColour(image, 0xFF00FF00).box, QRect(10, 0, 10, 10));
    EXPECT_EQ(FindColour(image, 0xFF0000FF).box, QRect(0, 10, 10, 10));
    EXPECT_EQ(FindColour(image, kBlack).box, QRect(10, 10, 10, 10));

    // A target running against the device's x axis mirrors the picture.
    QImage mirrored = MakeImage(40, 40);
    {
        Dc dc(&mirrored);
        // Starts at x 20 and runs left by 20, so the picture's left column lands in pixels 10 to
        // 19 and its right column in 0 to 9.
        EXPECT_TRUE(dc.StretchImage(20, 0, -20, 20, picture, 0, 0, 2, 2));
    }
    EXPECT_EQ(FindColour(mirrored, 0xFFFF0000).box, QRect(10, 0, 10, 10));
    EXPECT_EQ(FindColour(mirrored, 0xFF00FF00).box, QRect(0, 0, 10, 10));
}

TEST(Dc, OpaqueBackgroundFillsTheGapsOfADottedPen)
{
    for (const auto mode : {gfx::BackgroundMode::Opaque, gfx::BackgroundMode::Transparent}) {
        QImage image = MakeImage(40, 10);
        Dc dc(&image);
        dc.SetBkMode(mode);
        dc.SetBkColor(MakeFlColorRef(130, 130, 130));
        dc.SelectPen(DcPen{DcPen::Style::Dot, 1, 0});
        dc.MoveTo(0, 5);
        dc.LineTo(39, 5);
        // 130 is 0x82, so this counts the gaps that were filled with the background colour.
        const int grey = FindColour(image, 0xFF828282).count;
        EXPECT_GT(FindColour(image, kBlack).count, 10);
        if (mode == gfx::BackgroundMode::Opaque)
            EXPECT_GT(grey, 10);
        else
            EXPECT_EQ(grey, 0);
    }
}

TEST(Dc, SaveAndRestoreBringBackMappingAndTools)
{
    QImage image = MakeImage(10, 10);
    Dc dc(&image);
    const int first = dc.SaveDC();
    dc.SetMapMode(MapMode::HiMetric);
    dc.SetViewportOrg(3, 4);
    dc.SelectPen(DcPen{DcPen::Style::Dot, 20, 0x123456});
    dc.SaveDC();
    dc.SetMapMode(MapMode::Text);
    // SaveDC returns the depth of the stack, which is 3 here.
    EXPECT_EQ(dc.SaveDC(), 3);
    // A negative number counts back from the newest save: -1 would be the text mode just saved, -2
    // is the state with the metric mapping and the dotted pen. Restoring it drops the newer save
    // too.
    ASSERT_TRUE(dc.RestoreDC(-2));
    EXPECT_EQ(dc.GetMapMode(), MapMode::HiMetric);
    EXPECT_EQ(dc.GetPen().color, 0x123456u);
    ASSERT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetMapMode(), MapMode::Text);
    EXPECT_EQ(dc.GetViewportOrg(), (FlPoint{0, 0}));
    // A saved state can be restored once; the successful call above removed it.
    EXPECT_FALSE(dc.RestoreDC(first));
}

TEST(Dc, DrawTextAlignsInALogicalRectangle)
{
    QImage image = MakeImage(200, 60, 96);
    {
        Dc dc(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels keeps the text the same height whatever the image's resolution.
        font.setPixelSize(20);
        dc.SelectFont(font);
        dc.SetBkMode(gfx::BackgroundMode::Transparent);
        dc.DrawText(QStringLiteral("12"), FlRect{0, 0, 200, 60}, gfx::TextFormat::Center | gfx::TextFormat::VCenter);
    }
    const QRect ink = FindColour(image, kBlack).box;
    ASSERT_FALSE(ink.isEmpty());
    // The rectangle's centre is (100, 30). The tolerance is needed because the ink of the digits
    // is not centred exactly within their line of text.
    EXPECT_NEAR(ink.center().x(), 100, 3);
    EXPECT_NEAR(ink.center().y(), 30, 4);
}

TEST(Dc, TextOnATransparentBackgroundLeavesThePixelsAroundTheGlyphs)
{
    constexpr QRgb kRed = 0xFFFF0000;
    QImage image = MakeImage(200, 60, 96, kRed);
    {
        Dc dc(&image);
        // A line drawn first on the opaque grey background, as the grid does.
        dc.SetBkColor(MakeFlColorRef(130, 130, 130));
        dc.SelectPen(DcPen{DcPen::Style::Dot, 0, 0});
        dc.MoveTo(0, 58);
        dc.LineTo(200, 58);
        // The dotted line was drawn with the opaque grey background; from here on that grey must
        // not reappear behind the text.
        dc.SetBkMode(gfx::BackgroundMode::Transparent);
        dc.SetTextColor(MakeFlColorRef(255, 255, 255));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        dc.SelectFont(font);
        dc.DrawText(QStringLiteral("12"), FlRect{0, 0, 100, 50}, gfx::TextFormat::Center | gfx::TextFormat::VCenter);
        dc.TextOut(120, 10, QStringLiteral("34"));
    }
    // White glyphs smoothed into the red background keep a red value of 255, so a lower value must
    // come from the grey or the black pen. The rows from 56 down are left out because the dotted
    // line runs there.
    int others = 0;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 200; ++x)
            others += image.pixel(x, y) != kRed && qRed(image.pixel(x, y)) != 255;
    EXPECT_EQ(others, 0);
    // Makes sure that text was drawn at all, since an empty image would pass the check above.
    EXPECT_GT(FindColour(image, kWhite).count, 20);
}

TEST(Dc, DrawsOnAPdfWriterWithItsResolution)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // The resolution is set before the Dc is made, and the Dc reports it below.
        writer.setResolution(300);
        Dc dc(&writer);
        ASSERT_TRUE(dc.IsValid());
        EXPECT_EQ(dc.Image(), nullptr);
        EXPECT_EQ(dc.LogPixelsX(), 300);
        dc.SetMapMode(MapMode::HiMetric);
        // 2540 units are one inch, so they map to 300 device pixels on this writer.
        EXPECT_EQ(dc.LPtoDP(FlPoint{2540, -2540}), (FlPoint{300, 300}));
        dc.SelectBrush(DcBrush::Solid(MakeFlColorRef(200, 0, 0)));
        dc.Rectangle(1000, -1000, 5000, -3000);
    }
    // The document is complete only once the writer has been destroyed at the end of the block, so
    // the buffer is examined after it.
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
    EXPECT_GT(buffer.size(), 200);
}

}  // namespace
