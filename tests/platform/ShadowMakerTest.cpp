/*
 * Checks the drop shadow made from a picture and the two functions that read and set a colour's
 * brightness. The shadow takes its shape from the source's alpha, its colour and transparency from
 * the request, and its blur radius from the gradation and the picture's shorter side. The tests
 * build small sources with known alpha, so most results can be worked out by hand. The last ones
 * run colours through the brightness scale, where 0x10000 is full.
 */
#include "platform/ShadowMaker.h"

#include "platform/MulDiv.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using platform::ShadowMaker;
using platform::ShadowRequest;

namespace {

// RGB888 has no alpha, so the silhouette is the whole rectangle. The fill colour does not matter,
// because the shadow's colour comes from the request.
QImage Opaque(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    return image;
}

// The three channels differ, so a mix-up of red and blue would show. Gradation may run from 0 to
// 100 and transparency from 0 to 65536.
ShadowRequest Request(int gradation, int transparency = 0)
{
    ShadowRequest request;
    request.red = 10;
    request.green = 120;
    request.blue = 230;
    request.transparency = transparency;
    request.gradation = gradation;
    return request;
}

// The picture's total alpha, which serves as the weight of its silhouette.
std::int64_t AlphaSum(const QImage& image)
{
    std::int64_t sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    return sum;
}

struct SizeCase {
    int width;
    int height;
    int gradation;
    int expectedWidth;
    int expectedHeight;
};

// The radius is the shorter side times the gradation / 1000 in whole pixels, and each dimension
// grows by two of them, one for each edge: 100 + 2 x 6 = 112 and 60 + 2 x 6 = 72. For 9 x 9 at 100
// the radius would be 0.9, which counts as none.
TEST(ShadowMaker, CanvasGrowsByTheBlurRadiusOnEverySide)
{
    const SizeCase cases[] = {
        {100, 60, 0, 100, 60},   // no blur: the caller's factors are 1.0
        {100, 60, 100, 112, 72}, // radius 100 x 60 / 1000 = 6
        {50, 200, 50, 54, 204},  // radius 50 x 50 / 1000 = 2, from the shorter side
        {9, 9, 100, 9, 9},       // radius under a pixel
        {1, 1, 100, 1, 1},
    };
    for (const SizeCase& c : cases) {
        const QImage shadow = ShadowMaker::Make(Opaque(c.width, c.height), Request(c.gradation));
        ASSERT_FALSE(shadow.isNull()) << c.width << "x" << c.height << " at " << c.gradation;
        EXPECT_EQ(shadow.format(), QImage::Format_ARGB32);
        EXPECT_EQ(shadow.width(), c.expectedWidth) << c.width << "x" << c.height << " at " << c.gradation;
        EXPECT_EQ(shadow.height(), c.expectedHeight) << c.width << "x" << c.height << " at " << c.gradation;
    }
}

TEST(ShadowMaker, EveryPixelHasTheShadowColour)
{
    const QImage shadow = ShadowMaker::Make(Opaque(40, 30), Request(100, 20000));
    // RGB_MASK drops the alpha. The colour has to be there even in the margin, where the alpha can
    // be 0.
    for (int y = 0; y < shadow.height(); ++y)
        for (int x = 0; x < shadow.width(); ++x)
            ASSERT_EQ(shadow.pixel(x, y) & RGB_MASK, qRgb(10, 120, 230) & RGB_MASK) << x << "," << y;
}

TEST(ShadowMaker, UnblurredAlphaIsTheSourceAlphaLessTheTransparency)
{
    QImage source(16, 16, QImage::Format_ARGB32);
    // y * 16 + x gives each alpha from 0 to 255 exactly once.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            source.setPixel(x, y, qRgba(200, 10, 10, y * 16 + x));
    for (const QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
        for (const int transparency : {0, 1, 16384, 32768, 65535, 65536}) {
            const QImage shadow = ShadowMaker::Make(source.convertToFormat(format), Request(0, transparency));
            ASSERT_EQ(shadow.size(), source.size());
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const int alpha = y * 16 + x;
                    // Rounded to the nearest, halves upwards: alpha 255 at transparency 16384
                    // gives 191.25, so 191, and alpha 1 at 32768 gives 0.5, so 1.
                    const int expected = int(std::lround(alpha * (65536.0 - transparency) / 65536.0));
                    ASSERT_EQ(qAlpha(shadow.pixel(x, y)), expected)
                        << "alpha " << alpha << ", transparency " << transparency << ", format " << format;
                }
        }
    }
}

TEST(ShadowMaker, PictureWithoutAlphaIsAnOpaqueRectangle)
{
    // RGB32 has a fourth byte that is not alpha, and it must not be taken for it.
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
        QImage source = Opaque(12, 8).convertToFormat(format);
        const QImage shadow = ShadowMaker::Make(source, Request(0));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(qAlpha(shadow.pixel(x, y)), 255) << format;
    }
}

TEST(ShadowMaker, FullGradationFadesTheEdgeAcrossTheMargin)
{
    // Radius 10: the canvas is 220 x 120 and the silhouette starts at 10.
    const QImage shadow = ShadowMaker::Make(Opaque(200, 100), Request(100));
    ASSERT_EQ(shadow.size(), QSize(220, 120));
    // The silhouette fills rows 10 to 109, so the blur from its top and bottom does not reach row
    // 60 and only the fade from the left and right shows.
    const int middle = 60;
    EXPECT_EQ(qAlpha(shadow.pixel(110, middle)), 255);
    EXPECT_EQ(qAlpha(shadow.pixel(20, middle)), 255) << "a radius inside the edge";
    // The silhouette's first column: about half of what the blur gathers there lies inside, so the
    // alpha is near the middle. One pixel further out it has to be below half.
    const int atEdge = qAlpha(shadow.pixel(10, middle));
    EXPECT_GT(atEdge, 120);
    EXPECT_LT(atEdge, 170);
    EXPECT_LT(qAlpha(shadow.pixel(9, middle)), 128);
    EXPECT_LE(qAlpha(shadow.pixel(0, middle)), 2) << "the blur ends at the canvas";
    // In the corner the fades of both directions combine, leaving nothing.
    EXPECT_EQ(qAlpha(shadow.pixel(0, 0)), 0);
    // From the canvas's edge to one radius inside the silhouette the alpha may only rise or stay
    // level.
    for (int x = 1; x <= 20; ++x)
        EXPECT_LE(qAlpha(shadow.pixel(x - 1, middle)), qAlpha(shadow.pixel(x, middle))) << x;
}

struct RampCase {
    int gradation;
    std::vector<int> alphas; // from the canvas's left edge, along the middle row
};

TEST(ShadowMaker, SmallRadiiFadeInExactSteps)
{
    // 40 x 20: radius 1 at gradation 50 (one box of 3), radius 2 at 100 (two
    // boxes of 3, a triangle).
    const RampCase cases[] = {
        {50, {85, 170, 255, 255}},
        {100, {28, 85, 170, 227, 255, 255}},
    };
    for (const RampCase& c : cases) {
        const QImage shadow = ShadowMaker::Make(Opaque(40, 20), Request(c.gradation));
        const int middle = shadow.height() / 2;
        for (std::size_t x = 0; x < c.alphas.size(); ++x) {
            EXPECT_EQ(qAlpha(shadow.pixel(int(x), middle)), c.alphas[x]) << "gradation " << c.gradation << ", x " << x;
            // The same steps counted from the right edge, so both sides must fade alike.
            EXPECT_EQ(qAlpha(shadow.pixel(shadow.width() - 1 - int(x), middle)), c.alphas[x])
                << "gradation " << c.gradation << ", from the right " << x;
        }
    }
}

TEST(ShadowMaker, BlurKeepsTheSilhouettesWeightAndSymmetry)
{
    QImage source(31, 23, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    // Columns 3 to 27 and rows 5 to 17 leave equal margins left and right and equal ones above and
    // below. The mirror checks need that, as an off-centre silhouette would differ from its mirror
    // image.
    for (int y = 5; y < 18; ++y)
        for (int x = 3; x < 28; ++x)
            source.setPixel(x, y, qRgba(0, 0, 0, 200));
    for (const int gradation : {40, 100}) {
        const QImage shadow = ShadowMaker::Make(source, Request(gradation));
        ASSERT_FALSE(shadow.isNull());
        const double weight = double(AlphaSum(shadow)) / AlphaSum(source);
        // Blurring only spreads the alpha, here 25 x 13 x 200 = 65000 in total, and the grown
        // canvas has to catch what spreads outwards. The one per cent allows for rounding in each
        // pixel.
        EXPECT_NEAR(weight, 1.0, 0.01) << gradation;
        EXPECT_EQ(shadow, shadow.mirrored(true, false)) << gradation;
        EXPECT_EQ(shadow, shadow.mirrored(false, true)) << gradation;
    }
}

TEST(ShadowMaker, FullTransparencyGivesAnInvisibleShadow)
{
    // 65536 is the last valid transparency: the result is a real image with nothing visible in it,
    // not the null image that stands for a refused request.
    const QImage shadow = ShadowMaker::Make(Opaque(50, 40), Request(60, 65536));
    ASSERT_FALSE(shadow.isNull());
    EXPECT_EQ(AlphaSum(shadow), 0);
}

TEST(ShadowMaker, NullSourceOrRequestOutOfRangeGivesNoShadow)
{
    EXPECT_TRUE(ShadowMaker::Make(QImage(), Request(10)).isNull());
    // Each value lies one step outside its range, with the other one valid.
    const ShadowRequest bad[] = {Request(-1), Request(101), Request(10, -1), Request(10, 65537)};
    for (const ShadowRequest& request : bad)
        EXPECT_TRUE(ShadowMaker::Make(Opaque(20, 20), request).isNull())
            << request.gradation << ", " << request.transparency;
}

TEST(ShadowMaker, BrightnessIsTheStrongestChannel)
{
    struct Row {
        FlColorRef colour;
        int brightness;
    };
    // The strongest channel is scaled from 255 to 0x10000 and rounded: 0x80 gives 128 x 65536 /
    // 255 = 32896.5, so 32897. The other channels do not count, so 0x200080 gives the same as
    // 0x808080.
    const Row rows[] = {
        {0x000000, 0},     {0x808080, 32897}, {0xFFFFFF, 0x10000}, {0x0000FF, 0x10000},
        {0x200080, 32897}, {0x010101, 257},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ShadowMaker::GetColorBrightness(row.colour), row.brightness) << std::hex << row.colour;
}

TEST(ShadowMaker, BrightnessChangesKeepHueAndSaturation)
{
    struct Row {
        FlColorRef colour;
        int brightness;
        FlColorRef changed;
    };
    // All channels are scaled by the factor that brings the strongest to the wanted level. For
    // 0x2040C0 at full, 0xC0 goes to 0xFF, a factor of 255 / 192, so 0x40 becomes 0x55 and 0x20
    // becomes 42.5, rounded to 0x2B.
    const Row rows[] = {
        {0x0000FF, 0x8000, 0x000080},   // red at half
        {0x000080, 0x10000, 0x0000FF},  // and back to full
        {0x808080, 0x4000, 0x404040},
        {0x2040C0, 0x10000, 0x2B55FF},  // ratios 1:2:6 kept
        {0x2040C0, 0, 0x000000},
        {0x000000, 0x8000, 0x808080},   // black has no hue: a grey
        {0x0000FF, 0x20000, 0x0000FF},  // past the scale: the brightest
        {0x0000FF, -5, 0x000000},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ShadowMaker::ChangeColorBrightness(row.colour, row.brightness), row.changed)
            << std::hex << row.colour << " at " << row.brightness;
}

TEST(ShadowMaker, EveryPercentComesBackThroughBothColourFunctions)
{
    // As the shadow palette's slider uses them: percent to the scale and back.
    for (const FlColorRef colour : {FlColorRef(0x0000FF), FlColorRef(0x808080), FlColorRef(0x2040C0),
                                    FlColorRef(0x000000)}) {
        // One percent is 2.55 steps of a channel, so rounding to a whole step cannot lose it. At
        // 50 % the scale value is 32768, the strongest channel becomes 0x80, that reads back as
        // 32897, and about 50.2 % comes back as 50.
        for (int percent = 0; percent <= 100; ++percent) {
            const FlColorRef changed =
                ShadowMaker::ChangeColorBrightness(colour, int(MulDiv(percent, ShadowMaker::kFullBrightness, 100)));
            const int back = int(MulDiv(ShadowMaker::GetColorBrightness(changed), 100, ShadowMaker::kFullBrightness));
            EXPECT_EQ(back, percent) << std::hex << colour << std::dec << " at " << percent << " %";
        }
    }
}

}  // namespace
