/*
 * Checks the drawing layer by painting onto small images and looking at the pixels that result. A
 * Dc wraps a QImage and holds the map mode, viewport origin and clip; a Graphics made on that Dc
 * adds its own transform, clip and modes on top. Tests that read pixels put both in an inner
 * block, so that they are gone before the image is examined. Paths, pens and text measurers are
 * checked by their values, without a surface.
 */
#include "platform/gfx/Graphics.h"

#include "platform/gfx/Dc.h"
#include "platform/gfx/FixedAdvanceTextMeasurer.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/QtTextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>

using gfx::Dc;
using gfx::Graphics;
using gfx::Status;

namespace {

// At the default 254 dpi an image has 10000 dots per metre, or 10 pixels per millimetre, so ten
// HiMetric units of 0.01 mm make one pixel and expected positions come out whole.
QImage MakeImage(int w, int h, int dpi = 254)
{
    QImage image(w, h, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// The smallest box around the pixels darker than mid-grey. It starts as a null rectangle, which |=
// replaces with the first pixel found, and stays null if nothing dark was drawn. Holes inside the
// box do not show in it.
QRect DarkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Arc points come from floating-point trigonometry, so they are compared with a small tolerance
// instead of exactly.
bool Near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

TEST(GraphicsPath, ArcsTurnClockwiseOnAYDownSurface)
{
    gfx::GraphicsPath path;
    // Angle 0 is at the right, (100, 50), and 90 degrees on is the bottom, (50, 100).
    // QPainterPath's own arcs count the other way round, so the sign has to be turned in between.
    path.AddArc(QRectF(0, 0, 100, 100), 0, 90);
    const QPainterPath& p = path.Path();
    EXPECT_TRUE(Near(p.elementAt(0), QPointF(100, 50)));
    EXPECT_TRUE(Near(p.currentPosition(), QPointF(50, 100)));
    // The next arc continues the figure with a straight edge.
    path.AddArc(QRectF(0, 0, 100, 100), 180, 90);
    EXPECT_TRUE(Near(p.currentPosition(), QPointF(50, 0)));
    // The last element belongs to the curve, so adding an arc does not close the figure with a
    // line.
    EXPECT_EQ(p.elementAt(p.elementCount() - 1).type, QPainterPath::CurveToDataElement);
    bool foundJoin = false;
    // Looks for the straight edge to (0, 50), where the arc from 180 degrees begins.
    for (int i = 1; i < p.elementCount(); ++i)
        foundJoin |= p.elementAt(i).type == QPainterPath::LineToElement && Near(p.elementAt(i), QPointF(0, 50));
    EXPECT_TRUE(foundJoin);
}

TEST(GraphicsPen, NamedDashStylesBringTheirPatterns)
{
    gfx::Pen pen(0xFF000000, 4);
    pen.SetDashStyle(gfx::DashStyle::Dash);
    EXPECT_EQ(pen.DashPattern(), (std::vector<float>{3, 1}));
    pen.SetDashStyle(gfx::DashStyle::Dot);
    EXPECT_EQ(pen.DashPattern(), (std::vector<float>{1, 1}));
    // A dash or gap of zero length is refused. A pattern that is accepted also changes the style
    // to Custom.
    EXPECT_FALSE(pen.SetDashPattern({2, 0}));
    EXPECT_TRUE(pen.SetDashPattern({1.5f, 0.5f}));
    EXPECT_EQ(pen.GetDashStyle(), gfx::DashStyle::Custom);
}

TEST(Graphics, FailuresAreRecordedUntilRead)
{
    QImage image = MakeImage(10, 10);
    Dc dc(&image);
    Graphics graphics(dc);
    EXPECT_EQ(graphics.SetPageScale(0), Status::InvalidParameter);
    // A call that succeeds in between does not clear the earlier failure. Reading the status does,
    // so the second read gives Ok.
    EXPECT_EQ(graphics.SetPageUnit(gfx::PageUnit::Document), Status::Ok);
    EXPECT_EQ(graphics.SetSmoothingMode(static_cast<gfx::SmoothingMode>(9)), Status::InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), Status::InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), Status::Ok);
    // A matrix of zeros cannot be inverted, and device points could not be taken back to world
    // points with it.
    EXPECT_EQ(graphics.SetTransform(QTransform(0, 0, 0, 0, 0, 0)), Status::InvalidParameter);
}

TEST(Graphics, DrawsInTheDcsLogicalUnitsAfterItsOwnTransform)
{
    QImage image = MakeImage(100, 100);
    {
        Dc dc(&image);
        dc.SetMapMode(gfx::MapMode::HiMetric);
        dc.SetViewportOrg(10, 10);
        Graphics graphics(dc);
        // World coordinates are shifted first and then go through the Dc's mapping: (0, 0) becomes
        // (200, -100), which is 20 pixels right and 10 down, and the viewport origin adds 10 each
        // way to give pixel (30, 20).
        graphics.TranslateTransform(200, -100);
        graphics.FillRectangle(gfx::Brush{0xFF000000}, QRectF(0, 0, 300, -200));
        std::vector<QPoint> points{QPoint(30, 20), QPoint(60, 40)};
        // The same way backwards: pixel (60, 40) less the origin is (50, 30), or 500 and -300
        // units, and less the shift (300, -200).
        ASSERT_EQ(graphics.TransformDeviceToWorld(points), Status::Ok);
        EXPECT_EQ(points[0], QPoint(0, 0));
        EXPECT_EQ(points[1], QPoint(300, -200));
    }
    EXPECT_EQ(DarkBox(image), QRect(30, 20, 30, 20));
}

TEST(Graphics, ImagesAreDrawnIntoWorldRectangles)
{
    // Only the top-left pixel is dark.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, 0xFF000000);
    QImage image = MakeImage(100, 100);
    {
        Dc dc(&image);
        dc.SetMapMode(gfx::MapMode::HiMetric);
        Graphics graphics(dc);
        // Nearest neighbour keeps the border between the source pixels sharp; blending would move
        // the edge of the dark box.
        graphics.SetInterpolationMode(gfx::InterpolationMode::NearestNeighbor);
        // Given bottom-up in the y-up space, the picture stays upright.
        EXPECT_EQ(graphics.DrawImage(picture, QRectF(0, 0, 400, -200), QRectF(0, 0, 2, 2)), Status::Ok);
        EXPECT_EQ(graphics.DrawImage(QImage(), QRectF(0, 0, 1, 1), QRectF(0, 0, 1, 1)), Status::InvalidParameter);
    }
    // 400 x 200 units are 40 x 20 pixels, so one source pixel covers 20 x 10. A picture turned
    // upside down would have its dark part in rows 10 to 19.
    EXPECT_EQ(DarkBox(image), QRect(0, 0, 20, 10));
}

TEST(Graphics, ClipNarrowsTheDcClip)
{
    QImage image = MakeImage(100, 100);
    {
        Dc dc(&image);
        const QRegion left(0, 0, 50, 100);
        dc.SelectClipRgn(&left);
        Graphics graphics(dc);
        graphics.SetClip(QRectF(20, 20, 60, 60));
        gfx::GraphicsPath hole;
        hole.AddRectangle(QRectF(30, 30, 10, 10));
        graphics.SetClip(hole, gfx::CombineMode::Exclude);
        graphics.FillRectangle(gfx::Brush{0xFF000000}, QRectF(0, 0, 100, 100));
    }
    // The Dc's clip ends at column 49 and the Graphics clip runs from 20 to 79, which leaves
    // columns 20 to 49. The excluded square lies inside this box, so it needs the pixel checks
    // that follow.
    EXPECT_EQ(DarkBox(image), QRect(20, 20, 30, 60));
    EXPECT_EQ(image.pixel(35, 35), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(25, 25), 0xFF000000u);
}

TEST(Graphics, VisibilityFollowsBothClipsAndTheDevice)
{
    QImage image = MakeImage(100, 100);
    Dc dc(&image);
    const QRegion left(0, 0, 50, 100);
    dc.SelectClipRgn(&left);
    Graphics graphics(dc);
    EXPECT_TRUE(graphics.IsVisible(QRectF(40, 0, 20, 10)));
    EXPECT_FALSE(graphics.IsVisible(QRectF(60, 0, 20, 10)));
    graphics.SetClip(QRectF(20, 20, 60, 60));
    // Inside the Dc's clip but outside the one just set, so both have to be consulted.
    EXPECT_FALSE(graphics.IsVisible(QRectF(0, 0, 10, 10)));
    // Negative sizes are allowed: this covers 35 to 45 across and 65 to 75 down.
    EXPECT_TRUE(graphics.IsVisible(QRectF(45, 75, -10, -10)));
    EXPECT_FALSE(graphics.IsVisible(QRectF(200, 200, 10, 10)));
}

TEST(Graphics, SmoothingModeSwitchesAntiAliasing)
{
    for (const auto mode : {gfx::SmoothingMode::Default, gfx::SmoothingMode::AntiAlias}) {
        QImage image = MakeImage(60, 60);
        {
            Dc dc(&image);
            Graphics graphics(dc);
            graphics.SetSmoothingMode(mode);
            // The fractional position and size make the outline cut through pixels, which gives
            // anti-aliasing something to blend.
            graphics.FillEllipse(gfx::Brush{0xFF000000}, QRectF(5.3, 5.3, 47.4, 47.4));
        }
        int partial = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const int g = qGray(image.pixel(x, y));
                // Counts the pixels that are neither pure black nor pure white. Without
                // anti-aliasing there must be none.
                partial += g != 0 && g != 255;
            }
        if (mode == gfx::SmoothingMode::AntiAlias)
            EXPECT_GT(partial, 20);
        else
            EXPECT_EQ(partial, 0);
    }
}

TEST(Graphics, StringsHangFromTheirTopLeftUprightEitherWay)
{
    const gfx::Font font{QStringLiteral("DejaVu Sans"), 400, gfx::FontRegular};
    for (const auto mode : {gfx::MapMode::Text, gfx::MapMode::HiMetric}) {
        QImage image = MakeImage(200, 200);
        {
            Dc dc(&image);
            dc.SetMapMode(mode);
            Graphics graphics(dc);
            // HiMetric has y pointing up, so (500, -500) is pixel (50, 50), the same place as in
            // Text mode. The glyph must not be mirrored by that reversed axis.
            const QPointF origin = mode == gfx::MapMode::Text ? QPointF(50, 50) : QPointF(500, -500);
            graphics.DrawString(QStringLiteral("T"), font, origin, gfx::Brush{0xFF000000});
        }
        const QRect box = DarkBox(image);
        const int size = mode == gfx::MapMode::Text ? 400 : 40;  // the em in pixels
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GE(box.top(), 48);
        EXPECT_LT(box.bottom(), 50 + size);
        EXPECT_GE(box.left(), 48);  // an edge pixel of the bar may reach left
        // A T's bar is wider than its stem: the top row holds more ink than
        // the bottom row when the glyph is upright.
        int top = 0, bottom = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            top += qGray(image.pixel(x, box.top() + 1)) < 128;
            bottom += qGray(image.pixel(x, box.bottom() - 1)) < 128;
        }
        EXPECT_GT(top, bottom) << (mode == gfx::MapMode::Text ? "text" : "himetric");
    }
}

TEST(Graphics, TextAndDashGapsStayTransparentAfterTheDcDrewALine)
{
    // Red and black both have a green value of 0, so a high green value can only come from a white
    // background painted behind the text or into the dash gaps.
    constexpr QRgb kRed = 0xFFFF0000;
    QImage image = MakeImage(200, 200);
    image.fill(kRed);
    {
        Dc dc(&image);
        // The Dc draws with an opaque white background by default.
        dc.MoveTo(0, 190);
        dc.LineTo(100, 190);
        Graphics graphics(dc);
        graphics.DrawString(QStringLiteral("T"), gfx::Font{QStringLiteral("DejaVu Sans"), 60, gfx::FontRegular},
                            QPointF(20, 20), gfx::Brush{0xFF000000});
        gfx::Pen dashed(0xFF000000, 4);
        dashed.SetDashStyle(gfx::DashStyle::Dash);
        graphics.DrawLine(dashed, QPointF(10, 150), QPointF(190, 150));
    }
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += qGreen(image.pixel(x, y)) > 128;
    EXPECT_EQ(white, 0);
}

TEST(Graphics, PensThinnerThanAPixelDrawAFullPixel)
{
    QImage image = MakeImage(100, 40, 96);
    {
        Dc dc(&image);
        dc.SetMapMode(gfx::MapMode::HiMetric);
        Graphics graphics(dc);
        graphics.SetSmoothingMode(gfx::SmoothingMode::AntiAlias);
        // One view unit is a 26th of a pixel here.
        graphics.DrawLine(gfx::Pen(0xFF000000, 1.0f), QPointF(0, -500), QPointF(2540, -500));
    }
    const QRect box = DarkBox(image);
    EXPECT_GE(box.width(), 90);
    EXPECT_LE(box.height(), 2);
}

TEST(Graphics, StringsStartAtCentreOnOrEndAtTheirOriginByTheAlignment)
{
    const gfx::Font font{QStringLiteral("DejaVu Sans"), 30, gfx::FontRegular};
    const struct {
        gfx::StringAlignment alignment;
        int inkLeft;
        // The bounds follow from 45 pixels of text at x = 100: it starts there, reaches about 23
        // pixels to either side, or ends there.
        int inkRight;
    } cases[] = {{gfx::StringAlignment::Near, 100, 146},  // two H are about 45 pixels wide
                 {gfx::StringAlignment::Center, 77, 123},
                 {gfx::StringAlignment::Far, 54, 100}};
    for (const auto& c : cases) {
        QImage image = MakeImage(200, 60);
        {
            Dc dc(&image);
            Graphics graphics(dc);
            graphics.DrawString(QStringLiteral("HH"), font, QPointF(100, 10), gfx::Brush{0xFF000000}, c.alignment);
        }
        const QRect ink = DarkBox(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), c.inkLeft) << static_cast<int>(c.alignment);
        EXPECT_LE(ink.right(), c.inkRight) << static_cast<int>(c.alignment);
        // One H is about 23 pixels wide, so this also makes sure that both were drawn.
        EXPECT_GE(ink.width(), 30);
    }
}

TEST(TextMeasurer, FixedAdvancesScaleWithTheEmSize)
{
    const gfx::FixedAdvanceTextMeasurer fixed(0.5f, 0.8f, 0.2f);
    const gfx::Font font{QStringLiteral("Any"), 200, gfx::FontRegular};
    // Four characters * 0.5 * 200 give the width 400, and (0.8 + 0.2) * 200 the height. The font's
    // name plays no part, so the result does not depend on installed fonts.
    EXPECT_EQ(fixed.MeasureString(QStringLiteral("abcd"), font), QSizeF(400, 200));
    EXPECT_FLOAT_EQ(fixed.Ascent(font), 160);
}

TEST(TextMeasurer, QtMetricsAreUnhintedAndLinearInTheEmSize)
{
    const gfx::QtTextMeasurer measurer;
    const gfx::Font small{QStringLiteral("DejaVu Sans"), 100, gfx::FontRegular};
    const gfx::Font large{QStringLiteral("DejaVu Sans"), 300, gfx::FontRegular};
    const QSizeF a = measurer.MeasureString(QStringLiteral("Folimo"), small);
    const QSizeF b = measurer.MeasureString(QStringLiteral("Folimo"), large);
    EXPECT_GT(a.width(), 100);
    // Hinted advances are rounded to whole pixels at each size, and the sum at 300 would then not
    // be three times the sum at 100 this closely.
    EXPECT_NEAR(b.width(), 3 * a.width(), 0.01);
    EXPECT_NEAR(b.height(), 3 * a.height(), 0.01);
    // Advances must come from the glyphs themselves, not from one fixed width per character.
    EXPECT_LT(measurer.MeasureString(QStringLiteral("ii"), small).width(),
              measurer.MeasureString(QStringLiteral("WW"), small).width());
}

}  // namespace
