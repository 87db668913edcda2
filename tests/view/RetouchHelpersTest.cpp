/*
 * Checks the bitmap retouch functions by the calls they make to the filter library and by the
 * picture they hand back. The fixture installs a CPrtSfcDll whose factory makes recording filters,
 * so each call lands in a shared list with its name, values and colour depth. Those filters also
 * raise the red value by one per call, which lets the tests tell from a pixel how many steps a
 * picture went through. Single functions are tested first, then ApplyRetouch, which chains them,
 * and finally the scope that swaps the library instance.
 */
#include "view/imaging/ImagingHelpers.h"

#include "platform/gfx/Bitmap.h"
#include "view/imaging/CPrtSfcDll.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "RecordingFilters.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using gfx::Bitmap;
using gfx::PixelFormat;

namespace {

class RetouchTest : public ::testing::Test {
protected:
    // Replaces the filters for the rest of a test. The default limit of 1000 lies far above the
    // calls a test makes, so nothing fails unless a test passes a low number.
    void UseFilters(int failFrom = 1000)
    {
        // The old scope must end before filters_ is reassigned, since it still has the old object
        // installed as the instance.
        scoped_.reset();
        filters_ = std::make_unique<CPrtSfcDll>(
            [this, failFrom] { return std::make_unique<RecordingFilters>(&calls_, failFrom); });
        scoped_ = std::make_unique<CPrtSfcDll::ScopedInstance>(*filters_);
    }
    void SetUp() override { UseFilters(); }
    void TearDown() override { scoped_.reset(); }

    // Red starts at 100, the number the later pixel checks count from.
    static std::shared_ptr<Bitmap> Rgb()
    {
        QImage image(4, 3, QImage::Format_BGR888);
        image.fill(QColor(100, 110, 120));
        return std::make_shared<Bitmap>(image, PixelFormat::Rgb24);
    }

    // The order of these three members matters: they are destroyed in reverse, so the scope goes
    // before the instance it installed, and the list outlives the filters that write to it.
    std::vector<FilterCall> calls_;
    std::unique_ptr<CPrtSfcDll> filters_;
    std::unique_ptr<CPrtSfcDll::ScopedInstance> scoped_;
};

using Retouch = std::function<bool(std::shared_ptr<Bitmap>*)>;

struct RetouchCase {
    const char* name;
    Retouch run;
    FilterCall expected;
};

TEST_F(RetouchTest, EachFilterPassesItsValuesAsTheLibraryTakesThem)
{
    // The expected sepia numbers fit 300 - 3v and 10 + |v| / 5 in whole numbers: 7 gives 279 and
    // 11, -7 gives 321 and 11, and -100 gives 600 and 30. Rounding -7 / 5 down to -2 would give 12
    // instead. The first monochrome number fits 900 - 9v, so 5 gives 855 and -3 gives 927. Colour
    // balance takes red, green, blue but passes 30, -20, 10, blue first. The last number of each
    // case is the depth in bits.
    const RetouchCase cases[] = {
        {"colour balance, blue first", [](auto* b) { return TranslateColorBitmap(b, 10, -20, 30, 0); },
         {"ColourBalance", {30, -20, 10, 0, 0}, 24}},
        {"soft edge", [](auto* b) { return SoftEdgeBitmap(b, 40, 0); }, {"SoftEdge", {40, 1, 0, 0}, 24}},
        {"sepia", [](auto* b) { return SepiaBitmap(b, 7, 0); }, {"MonoTone", {279, 11, 0, 0}, 24}},
        {"sepia below zero truncates towards zero", [](auto* b) { return SepiaBitmap(b, -7, 0); },
         {"MonoTone", {321, 11, 0, 0}, 24}},
        {"sepia at the ends", [](auto* b) { return SepiaBitmap(b, -100, 0); }, {"MonoTone", {600, 30, 0, 0}, 24}},
        {"monochrome", [](auto* b) { return MonochromeBitmap(b, 5, 0); }, {"MonoTone", {855, 2, 0, 0}, 24}},
        {"monochrome below zero", [](auto* b) { return MonochromeBitmap(b, -3, 0); },
         {"MonoTone", {927, 1, 0, 0}, 24}},
        {"brightness and contrast", [](auto* b) { return BrightnessContrastBitmap(b, -5, 60, 0); },
         {"BrightnessContrast", {-5, 60, 0, 0}, 24}},
        {"the caller's extra value comes last", [](auto* b) { return SoftEdgeBitmap(b, 0, 9); },
         {"SoftEdge", {0, 1, 0, 9}, 24}},
    };
    for (const RetouchCase& c : cases) {
        calls_.clear();
        auto bitmap = Rgb();
        const auto original = bitmap;
        ASSERT_TRUE(c.run(&bitmap)) << c.name;
        ASSERT_EQ(calls_.size(), 1u) << c.name;
        EXPECT_EQ(calls_[0], c.expected) << c.name;
        // Success swaps in a new bitmap and leaves the old one alone, so other holders of the
        // shared pointer keep their picture: red is 101 in the new one and still 100 in the
        // original.
        EXPECT_NE(bitmap, original) << c.name;
        EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat::Rgb24) << c.name;
        EXPECT_EQ(qRed(bitmap->Image().pixel(0, 0)), 101) << c.name;
        EXPECT_EQ(qRed(original->Image().pixel(0, 0)), 100) << c.name;
    }
}

TEST_F(RetouchTest, ValuesOutOfRangeAreRefusedWithoutACall)
{
    // Values just past the limits: the signed ones run from -100 to 100, while soft edge starts at
    // 0 and so refuses -1.
    const Retouch refused[] = {
        [](auto* b) { return TranslateColorBitmap(b, 101, 0, 0, 0); },
        [](auto* b) { return TranslateColorBitmap(b, 0, 0, -101, 0); },
        [](auto* b) { return SoftEdgeBitmap(b, -1, 0); },
        [](auto* b) { return SoftEdgeBitmap(b, 101, 0); },
        [](auto* b) { return SepiaBitmap(b, 101, 0); },
        [](auto* b) { return MonochromeBitmap(b, -101, 0); },
        [](auto* b) { return BrightnessContrastBitmap(b, 0, 101, 0); },
    };
    for (const Retouch& run : refused) {
        auto bitmap = Rgb();
        const auto original = bitmap;
        EXPECT_FALSE(run(&bitmap));
        EXPECT_EQ(bitmap, original);
    }
    EXPECT_TRUE(calls_.empty());
    // Both an empty pointer and no pointer at all have to return false rather than be followed.
    std::shared_ptr<Bitmap> none;
    EXPECT_FALSE(SepiaBitmap(&none, 0, 0));
    EXPECT_FALSE(SepiaBitmap(nullptr, 0, 0));
}

TEST_F(RetouchTest, PicturesWithAlphaGoThroughAt32Bits)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    // A half-transparent alpha of 128 would show a path through 24 bits, which has no room for it.
    image.fill(qRgba(10, 20, 30, 128));
    auto bitmap = std::make_shared<Bitmap>(image, PixelFormat::Argb32);
    ASSERT_TRUE(SoftEdgeBitmap(&bitmap, 10, 0));
    EXPECT_EQ(calls_.at(0).depth, 32);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat::Argb32);
    EXPECT_EQ(qAlpha(bitmap->Image().pixel(1, 1)), 128);
}

TEST_F(RetouchTest, PaletteAndGreyResultsComeBackAs32BitArgb)
{
    QImage grey(3, 3, QImage::Format_Grayscale8);
    grey.fill(90);
    QImage grey16(3, 3, QImage::Format_Grayscale16);
    // For a 16-bit image fill() keeps the low 16 bits of the value, here 0x5A5A, which is 90 * 257
    // and so the same grey as 90 in 8 bits.
    grey16.fill(qRgb(90, 90, 90));
    QImage palette(3, 3, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(90, 90, 90)});
    palette.fill(0);
    const std::pair<QImage, PixelFormat> pictures[] = {
        {grey, PixelFormat::Indexed8}, {grey16, PixelFormat::Gray16}, {palette, PixelFormat::Indexed4}};
    for (const auto& [image, format] : pictures) {
        auto bitmap = std::make_shared<Bitmap>(image, format);
        bitmap->SetResolution(300, 300);
        ASSERT_TRUE(SepiaBitmap(&bitmap, 0, 0)) << static_cast<int>(format);
        EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat::Argb32);
        // The grey of 90 plus one filter call; it holds for all three sources, so the conversion
        // to 32 bits must not shift the colour.
        EXPECT_EQ(qRed(bitmap->Image().pixel(2, 2)), 91);
        // The conversion must carry the resolution over. The tolerance leaves room for storage in
        // whole dots per metre, as in QImage, where 300 becomes 11811 and reads back as 299.9994.
        EXPECT_NEAR(bitmap->HorizontalResolution(), 300, 0.02);
    }
}

TEST_F(RetouchTest, ApplyRetouchRunsTheStepsInOrderOnOnePicture)
{
    auto bitmap = Rgb();
    const std::int16_t bc[2] = {10, -10};
    // All three steps run, in the order brightness, tone, colour balance, each on the result of
    // the one before: red goes from 100 to 103. The balance 1, 2, 3 arrives as 3, 2, 1.
    ASSERT_TRUE(ApplyRetouch(&bitmap, bc, {kToneMonochrome, -3}, {1, 2, 3}));
    const std::vector<FilterCall> expected = {
        {"BrightnessContrast", {10, -10, 0, 0}, 24},
        {"MonoTone", {927, 1, 0, 0}, 24},
        {"ColourBalance", {3, 2, 1, 0, 0}, 24},
    };
    EXPECT_EQ(calls_, expected);
    EXPECT_EQ(qRed(bitmap->Image().pixel(0, 0)), 103);

    calls_.clear();
    const std::int16_t none[2] = {0, 0};
    // Zero brightness and balance skip their steps, but a sepia tone of 0 still runs, with 300 and
    // 10: the tone step depends on the type, not on the value.
    ASSERT_TRUE(ApplyRetouch(&bitmap, none, {kToneSepia, 0}, {}));
    EXPECT_EQ(calls_, (std::vector<FilterCall>{{"MonoTone", {300, 10, 0, 0}, 24}}));

    // A tone type other than sepia or monochrome still counts as a change
    // but runs no tone step.
    calls_.clear();
    ASSERT_TRUE(ApplyRetouch(&bitmap, none, {7, 50}, {}));
    EXPECT_TRUE(calls_.empty());
}

TEST_F(RetouchTest, ApplyRetouchWithNothingToDoKeepsThePicture)
{
    auto bitmap = Rgb();
    const auto original = bitmap;
    const std::int16_t none[2] = {0, 0};
    // Tone type 0 means no tone, so its value of 55 is ignored. Having nothing to do counts as
    // success and keeps the very same bitmap object.
    EXPECT_TRUE(ApplyRetouch(&bitmap, none, {0, 55}, {}));
    EXPECT_EQ(bitmap, original);
    EXPECT_TRUE(calls_.empty());

    const std::int16_t outOfRange[2] = {0, 101};
    // One bad value in any of the three groups, or no brightness array, fails the whole call
    // before a filter is reached.
    EXPECT_FALSE(ApplyRetouch(&bitmap, outOfRange, {}, {}));
    EXPECT_FALSE(ApplyRetouch(&bitmap, none, {kToneSepia, -101}, {}));
    EXPECT_FALSE(ApplyRetouch(&bitmap, none, {}, {0, 101, 0}));
    EXPECT_FALSE(ApplyRetouch(&bitmap, nullptr, {}, {}));
    EXPECT_TRUE(calls_.empty());
}

TEST_F(RetouchTest, AFailingStepLeavesThePictureAsItWas)
{
    // The low limit makes a step fail partway. Both brightness and sepia reach the filters, yet
    // the caller's pointer must still hold the original with red at 100, so a partial result must
    // not be handed out.
    UseFilters(1);
    auto bitmap = Rgb();
    const auto original = bitmap;
    const std::int16_t bc[2] = {10, 0};
    EXPECT_FALSE(ApplyRetouch(&bitmap, bc, {kToneSepia, 10}, {}));
    EXPECT_EQ(calls_.size(), 2u);
    EXPECT_EQ(bitmap, original);
    EXPECT_EQ(qRed(bitmap->Image().pixel(0, 0)), 100);
}

TEST(RetouchInstance, TheScopedInstanceIsUndoneWhenItGoes)
{
    CPrtSfcDll& program = CPrtSfcDll::Instance();
    {
        CPrtSfcDll replacement([] { return nullptr; });
        // Declared after replacement, so it is destroyed first and the earlier instance is back
        // before replacement itself goes.
        const CPrtSfcDll::ScopedInstance scoped(replacement);
        EXPECT_EQ(&CPrtSfcDll::Instance(), &replacement);
    }
    EXPECT_EQ(&CPrtSfcDll::Instance(), &program);
}

}  // namespace
