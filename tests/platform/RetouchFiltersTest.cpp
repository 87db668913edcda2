/*
 * Runs the four retouch filters over small generated pictures and compares pixels before and
 * after. Neutral settings must change nothing, extreme settings must give results that can be told
 * without knowing the filter's formula, and a null picture must come back null. Each case pairs a
 * name with a lambda that calls one filter, so the loops treat filters with different parameters
 * alike.
 */
#include "platform/RetouchFilters.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using platform::RetouchFilters;

namespace {

// Colourful pixels with varied alpha, so a change to any channel shows.
QImage Sample(QImage::Format format)
{
    QImage image(9, 7, QImage::Format_ARGB32);
    // Over the 9 x 7 pixels red runs from 20 to 220, green from 240 down to 60 and alpha from 100
    // to 180, while blue wraps at 256. The centre pixel (4, 3), for example, is red 120, green
    // 150, blue 156, alpha 140.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(20 + x * 25, 240 - y * 30, (x * y * 13) % 256, 100 + x * 10));
    // Formats without an alpha channel lose the varied alpha here, and their pixels read back as
    // opaque.
    return image.convertToFormat(format);
}

using Filter = std::function<QImage(const RetouchFilters&, const QImage&)>;

// A filter call with settings that must not change the picture.
struct NeutralCase {
    const char* name;
    Filter filter;
};

TEST(RetouchFilters, NeutralValuesLeaveEveryPixel)
{
    const NeutralCase cases[] = {
        {"soft edge 0", [](const RetouchFilters& f, const QImage& i) { return f.SoftEdge(i, 0, 1, 0, 0); }},
        {"brightness and contrast 0",
         [](const RetouchFilters& f, const QImage& i) { return f.BrightnessContrast(i, 0, 0, 0, 0); }},
        {"colour balance 0",
         [](const RetouchFilters& f, const QImage& i) { return f.ColourBalance(i, 0, 0, 0, 0, 0); }},
    };
    const RetouchFilters filters;
    // One format with alpha, one with three bytes to a pixel and one with four bytes but no alpha,
    // so the filters meet different pixel layouts.
    for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_RGB32}) {
        const QImage image = Sample(format);
        for (const NeutralCase& c : cases) {
            const QImage result = c.filter(filters, image);
            // A filter that works in another format inside must convert its result back to the one
            // it was given.
            EXPECT_EQ(result.format(), image.format()) << c.name;
            EXPECT_EQ(result, image) << c.name << ", format " << format;
        }
    }
}

// MonoTone turns colours to grey even without strength, so only a picture that is grey already can
// come back unchanged. The five columns are 0, 60, 120, 180 and 240, and each must keep its exact
// level.
TEST(RetouchFilters, MonoToneWithoutStrengthLeavesGreyPixels)
{
    QImage grey(5, 5, QImage::Format_RGB32);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            grey.setPixel(x, y, qRgb(x * 60, x * 60, x * 60));
    EXPECT_EQ(RetouchFilters().MonoTone(grey, 900, 0, 0, 0), grey);
}

// A filter call with a rule for its result; holds gets the same pixel before and after the filter.
struct ExtremeCase {
    const char* name;
    Filter filter;
    std::function<bool(QRgb before, QRgb after)> holds;
};

TEST(RetouchFilters, ExtremeValuesDoWhatTheyPromise)
{
    const ExtremeCase cases[] = {
        {"brightness 100 makes white",
         [](const RetouchFilters& f, const QImage& i) { return f.BrightnessContrast(i, 100, 0, 0, 0); },
         [](QRgb, QRgb a) { return qRed(a) == 255 && qGreen(a) == 255 && qBlue(a) == 255; }},
        {"brightness -100 makes black",
         [](const RetouchFilters& f, const QImage& i) { return f.BrightnessContrast(i, -100, 0, 0, 0); },
         [](QRgb, QRgb a) { return qRed(a) == 0 && qGreen(a) == 0 && qBlue(a) == 0; }},
        {"contrast -100 makes mid grey",
         [](const RetouchFilters& f, const QImage& i) { return f.BrightnessContrast(i, 0, -100, 0, 0); },
         [](QRgb, QRgb a) { return qRed(a) == 128 && qGreen(a) == 128 && qBlue(a) == 128; }},
        {"contrast 100 cuts at the middle",
         [](const RetouchFilters& f, const QImage& i) { return f.BrightnessContrast(i, 0, 100, 0, 0); },
         [](QRgb b, QRgb a) {
             // The cut includes 128 on the bright side: 127 goes to 0 and 128 to 255, each channel
             // by itself. The centre pixel's red 120 becomes 0, while its green 150 and blue 156
             // become 255.
             return qRed(a) == (qRed(b) >= 128 ? 255 : 0) && qGreen(a) == (qGreen(b) >= 128 ? 255 : 0)
                    && qBlue(a) == (qBlue(b) >= 128 ? 255 : 0);
         }},
        {"balance 100 fills blue, -100 empties red",
         [](const RetouchFilters& f, const QImage& i) { return f.ColourBalance(i, 100, 0, -100, 0, 0); },
         [](QRgb b, QRgb a) { return qBlue(a) == 255 && qRed(a) == 0 && qGreen(a) == qGreen(b); }},
        {"monochrome without strength makes grey",
         [](const RetouchFilters& f, const QImage& i) { return f.MonoTone(i, 900, 0, 0, 0); },
         [](QRgb, QRgb a) { return qRed(a) == qGreen(a) && qGreen(a) == qBlue(a); }},
        {"full red tone keeps red strongest",
         [](const RetouchFilters& f, const QImage& i) { return f.MonoTone(i, 0, 100, 0, 0); },
         [](QRgb, QRgb a) { return qRed(a) >= qGreen(a) && qGreen(a) == qBlue(a); }},
        {"sepia of a middle setting turns brown",
         [](const RetouchFilters& f, const QImage& i) { return f.MonoTone(i, 300, 10, 0, 0); },
         [](QRgb, QRgb a) { return qRed(a) >= qGreen(a) && qGreen(a) >= qBlue(a); }},
    };
    const RetouchFilters filters;
    const QImage image = Sample(QImage::Format_ARGB32);
    for (const ExtremeCase& c : cases) {
        const QImage result = c.filter(filters, image);
        // An ASSERT, because the loop reads the result at the source's coordinates, which a
        // smaller result would not have.
        ASSERT_EQ(result.size(), image.size()) << c.name;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb before = image.pixel(x, y);
                const QRgb after = result.pixel(x, y);
                EXPECT_TRUE(c.holds(before, after)) << c.name << " at " << x << "," << y;
                // Applies to every case: these filters work on colour alone, so the alpha of 100
                // to 180 has to come through untouched.
                EXPECT_EQ(qAlpha(after), qAlpha(before)) << c.name << " keeps alpha";
            }
    }
}

TEST(RetouchFilters, AFullSoftEdgeFadesTheBorderAndKeepsTheCentre)
{
    const RetouchFilters filters;
    const QImage withAlpha = Sample(QImage::Format_ARGB32);
    const QImage faded = filters.SoftEdge(withAlpha, 100, 1, 0, 0);
    // The corner's alpha is 100 in the sample, so it has to fall below 25.
    EXPECT_LT(qAlpha(faded.pixel(0, 0)), qAlpha(withAlpha.pixel(0, 0)) / 4);
    // Pixel (4, 3) is the exact middle of 9 x 7, out of reach of the fade even at full strength.
    EXPECT_EQ(faded.pixel(4, 3), withAlpha.pixel(4, 3));
    // With an alpha channel the fade is in alpha only; the colour beneath it stays.
    EXPECT_EQ(qRed(faded.pixel(0, 0)), qRed(withAlpha.pixel(0, 0)));

    // Without an alpha channel there is nothing to fade, so the border goes towards white instead
    // and the format stays RGB32.
    const QImage opaque = Sample(QImage::Format_RGB32);
    const QImage whitened = filters.SoftEdge(opaque, 100, 1, 0, 0);
    EXPECT_EQ(whitened.format(), QImage::Format_RGB32);
    // The corner (0, 6) is dark in the sample, red 20, green 60 and blue 0, a grey of about 36, so
    // a value above 240 can only come from the whitening.
    EXPECT_GT(qGray(whitened.pixel(0, 6)), 240);
    EXPECT_EQ(whitened.pixel(4, 3), opaque.pixel(4, 3));
}

TEST(RetouchFilters, NullImagesGiveNullImages)
{
    const RetouchFilters filters;
    EXPECT_TRUE(filters.SoftEdge(QImage(), 50, 1, 0, 0).isNull());
    EXPECT_TRUE(filters.BrightnessContrast(QImage(), 10, 10, 0, 0).isNull());
    EXPECT_TRUE(filters.ColourBalance(QImage(), 10, 10, 10, 0, 0).isNull());
    EXPECT_TRUE(filters.MonoTone(QImage(), 300, 10, 0, 0).isNull());
}

}  // namespace
