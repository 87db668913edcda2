/*
 * Exercises the free imaging helpers on small pictures made in memory, where the expected pixel,
 * size or alpha can be worked out by hand. Helpers that change a picture take a pointer to its
 * shared_ptr and put a new bitmap in its place, so the tests keep a second pointer and check that
 * the old bitmap is unchanged. Refused arguments must return false, null or -1 and leave the
 * caller's pointer as it was. The frame tests write a real frame file to a temporary folder and
 * decode it again, first through the helpers and then through the item service. Saving is checked
 * by reading the written file back.
 */
#include "view/imaging/ImagingHelpers.h"

#include "model/records/ShadowAttr.h"
#include "platform/ColourProfile.h"
#include "platform/frames/FrameFiles.h"
#include "platform/ShadowMaker.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ItemImagingService.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

using gfx::Bitmap;
using gfx::PixelFormat;

namespace {

// Every pixel gets a colour that depends on its position and alpha 200, so a moved or turned pixel
// can be told from its neighbours. The format sets how the pixels are stored and the layout is the
// label the Bitmap carries. Nothing here compares the two, so callers must pass a matching pair,
// such as RGB888 with Rgb24.
std::shared_ptr<Bitmap> Picture(int width, int height, QImage::Format format = QImage::Format_ARGB32,
                                PixelFormat layout = PixelFormat::Argb32)
{
    // Painted as ARGB32 whatever the format asked for, because setPixel can then take a qRgba
    // value directly. The conversion comes last.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 37) % 256, (y * 53) % 256, 90, 200));
    return std::make_shared<Bitmap>(image.convertToFormat(format), layout);
}

// One even grey stored as Grayscale8 but labelled Indexed8, which sends the helpers down their
// palette path. With all pixels equal, only sizes and formats can be checked on it.
std::shared_ptr<Bitmap> GreyPalettePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(120);
    return std::make_shared<Bitmap>(image, PixelFormat::Indexed8);
}

// --- sizes and formats ------------------------------------------------------

struct HiMetricCase {
    const char* name;
    int width;
    int height;
    int dotsPerMetreX;
    int dotsPerMetreY;
    // Width and height in hundredths of a millimetre, so one inch is 2540.
    FlSize expected;
};

TEST(ImagingHelpers, PhysicalSizeCountsMissingAndAbsurdResolutionsSoundly)
{
    // The size is pixels x 100000 / dots per metre. 96 pixels at 3780 come to about 2539.7,
    // expected as 2540. A side given as 0 is expected at 96 dpi, so 48 pixels give 48 x 2540 / 96
    // = 1270. In the last row 60000 x 100000 does not fit an int and is held at INT_MAX, while the
    // height of one pixel gives exactly 100000.
    const HiMetricCase cases[] = {
        {"96 dpi", 96, 192, 3780, 3780, {2540, 5080}},
        {"300 dpi as a file gives it", 300, 600, 11811, 11811, {2540, 5080}},
        {"72 dpi", 72, 36, 2835, 2835, {2540, 1270}},
        {"no resolution counts as 96 dpi", 96, 48, 0, 0, {2540, 1270}},
        {"one side without resolution", 300, 96, 11811, 0, {2540, 2540}},
        {"absurdly high resolution stays one unit", 10, 10, INT_MAX, INT_MAX, {1, 1}},
        {"absurdly low resolution is clamped", 60000, 1, 1, 1, {INT_MAX, 100000}},
    };
    for (const HiMetricCase& c : cases) {
        Bitmap bitmap(c.width, c.height, PixelFormat::Rgb24);
        bitmap.Image().setDotsPerMeterX(c.dotsPerMetreX);
        bitmap.Image().setDotsPerMeterY(c.dotsPerMetreY);
        FlSize size;
        ASSERT_TRUE(GetImageSizeInHiMetric(&bitmap, &size)) << c.name;
        EXPECT_EQ(size, c.expected) << c.name;
    }
    FlSize size;
    EXPECT_FALSE(GetImageSizeInHiMetric(nullptr, &size));
    // A Bitmap around a null QImage is not a null pointer, yet the helpers must treat it as having
    // no size. Its depth is reported as -1 and not 0.
    const Bitmap failed(QImage(), PixelFormat::Rgb24);
    EXPECT_FALSE(GetImageSizeInHiMetric(&failed, &size));
    EXPECT_FALSE(GetImageSize(&failed, &size));
    EXPECT_EQ(GetBitsPerPixel(&failed), -1);
}

TEST(ImagingHelpers, WorkingPixelFormatKeepsDeepLayoutsAndWidensShallowOnes)
{
    // Depth alone does not decide the result. Gray16 and Argb1555 already have 16 bits but still
    // become Rgb555, and Cmyk32 drops to Rgb24 although it has 32. Undefined also ends as Rgb24,
    // so the caller always gets a usable layout from this table.
    const std::pair<PixelFormat, PixelFormat> cases[] = {
        {PixelFormat::Indexed1, PixelFormat::Rgb555}, {PixelFormat::Indexed8, PixelFormat::Rgb555},
        {PixelFormat::Gray16, PixelFormat::Rgb555},   {PixelFormat::Argb1555, PixelFormat::Rgb555},
        {PixelFormat::Rgb24, PixelFormat::Rgb24},     {PixelFormat::Argb32, PixelFormat::Argb32},
        {PixelFormat::Rgb48, PixelFormat::Rgb48},     {PixelFormat::Pargb64, PixelFormat::Pargb64},
        {PixelFormat::Cmyk32, PixelFormat::Rgb24},    {PixelFormat::Undefined, PixelFormat::Rgb24},
    };
    for (auto [from, to] : cases) {
        // The helper rewrites its argument, so it works on a copy and the row stays intact for the
        // failure message.
        PixelFormat format = from;
        EXPECT_TRUE(NormalizePixelFormat(&format));
        EXPECT_EQ(format, to) << static_cast<int>(from);
    }
    EXPECT_FALSE(NormalizePixelFormat(nullptr));
}

TEST(ImagingHelpers, CloneKeepsLayoutResolutionAndProperties)
{
    auto source = GreyPalettePicture(5, 4);
    // Different values for the two directions, so a clone that took neither over would not pass by
    // chance.
    source->SetResolution(300, 150);
    source->SetPropertyItem({gfx::kPropertyTagIccProfile, gfx::kPropertyTypeByte, {1, 2, 3}});
    const auto clone = CloneBitmap(source.get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetPixelFormat(), PixelFormat::Indexed8);
    EXPECT_EQ(clone->Image(), source->Image());
    // Comparing two QImages covers their pixels but not their resolution, hence the separate
    // check.
    EXPECT_EQ(clone->Image().dotsPerMeterX(), source->Image().dotsPerMeterX());
    EXPECT_EQ(clone->IccProfile(), (std::vector<std::uint8_t>{1, 2, 3}));
    // The depth follows from the Indexed8 label, which the clone must have carried over.
    EXPECT_EQ(GetBitsPerPixel(clone.get()), 8);
    EXPECT_FALSE(HasAlphaChannel(clone.get()));
}

// --- turning, cropping, scaling ----------------------------------------------

TEST(ImagingHelpers, RotationReplacesTheSharedPictureAndLeavesTheOldOneAlone)
{
    // Wider than tall, so a quarter turn shows in the size as well: 4 x 2 becomes 2 x 4.
    auto picture = Picture(4, 2);
    // A second owner of the same bitmap. Turning must give picture a new object, or every other
    // holder would see its picture turn too.
    const std::shared_ptr<Bitmap> sharedWithAnotherItem = picture;
    const QImage before = picture->Image();

    // Angles are taken modulo a full turn, so -270 equals 90. A pixel at (x, y) then lands at
    // (height - 1 - y, x), which takes (0, 0) to (1, 0).
    ASSERT_TRUE(RotateBitmap(&picture, -270));  // a quarter turn clockwise
    EXPECT_NE(picture, sharedWithAnotherItem);
    EXPECT_EQ(sharedWithAnotherItem->Image(), before);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->Height(), 4);
    // The top-left pixel goes to the top right.
    EXPECT_EQ(picture->Image().pixel(1, 0), before.pixel(0, 0));
    EXPECT_EQ(picture->GetPixelFormat(), PixelFormat::Argb32);

    auto same = picture;
    // Two full turns change nothing, so the call succeeds and keeps the very same object instead
    // of making a copy.
    EXPECT_TRUE(RotateBitmap(&picture, 720));
    EXPECT_EQ(picture, same);
    // Only multiples of 90 can be turned; a refused angle must not touch the pointer.
    EXPECT_FALSE(RotateBitmap(&picture, 45));
    EXPECT_EQ(picture, same);
    // The address is valid here but the pointer behind it is empty, which is a separate case from
    // a null argument.
    std::shared_ptr<Bitmap> none;
    EXPECT_FALSE(RotateBitmap(&none, 90));
}

// A palette picture cannot be painted on like a colour one, so turning it is checked on its own. 3
// x 5 must come out as 5 x 3.
TEST(ImagingHelpers, RotationTurnsPalettePictures)
{
    auto picture = GreyPalettePicture(3, 5);
    ASSERT_TRUE(RotateBitmap(&picture, 90));
    EXPECT_EQ(picture->Width(), 5);
    EXPECT_EQ(picture->Height(), 3);
}

TEST(ImagingHelpers, CropTakesTheRectangleInEitherCornerOrderInTheWorkingFormat)
{
    const auto source = Picture(10, 8, QImage::Format_RGB888, PixelFormat::Rgb24);
    const FlRect reversed{7, 6, 2, 1};  // right-to-left and bottom-to-top: starts at (7, 6)
    // Right and bottom are exclusive: 7 - 2 gives five columns and 6 - 1 five rows. The last pixel
    // of the cut, (4, 4), is therefore (6, 5) in the source.
    const FlRect rect{2, 1, 7, 6};
    const auto cropped = CropAndRotateBitmap(source.get(), &rect, 0);
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->Width(), 5);
    EXPECT_EQ(cropped->Height(), 5);
    EXPECT_EQ(cropped->GetPixelFormat(), PixelFormat::Rgb24);
    EXPECT_EQ(cropped->Image().pixel(0, 0), source->Image().pixel(2, 1));
    EXPECT_EQ(cropped->Image().pixel(4, 4), source->Image().pixel(6, 5));
    EXPECT_TRUE(CropAndRotateBitmap(source.get(), &reversed, 0));

    // The crop happens before the turn. Source pixel (2, 1) is the cut's top left, and half a turn
    // of a 5 x 5 picture moves it to (4, 4).
    const auto turned = CropAndRotateBitmap(source.get(), &rect, 180);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->Image().pixel(4, 4), source->Image().pixel(2, 1));

    // One column past the ten the source has. The crop is refused rather than trimmed to the
    // picture.
    const FlRect tooWide{0, 0, 11, 2};
    // Left equals right, so there is nothing to cut out.
    const FlRect empty{3, 3, 3, 6};
    EXPECT_FALSE(CropAndRotateBitmap(source.get(), &tooWide, 0));
    EXPECT_FALSE(CropAndRotateBitmap(source.get(), &empty, 0));
    EXPECT_FALSE(CropAndRotateBitmap(source.get(), &rect, 30));

    auto palette = GreyPalettePicture(6, 6);
    // The cut is made in the working format, so an Indexed8 picture comes back as Rgb555. Code
    // that crops in place must not count on the old layout afterwards.
    ASSERT_TRUE(CropBitmapInPlace(&palette, rect));
    EXPECT_EQ(palette->GetPixelFormat(), PixelFormat::Rgb555);
    auto kept = palette;
    // The failed crop has to leave the pointer on the bitmap from the successful one before it.
    EXPECT_FALSE(CropBitmapInPlace(&palette, tooWide));
    EXPECT_EQ(palette, kept);
}

TEST(ImagingHelpers, ScalingFitsTheBoxOrClonesWhatFitsAlready)
{
    const auto source = Picture(40, 20, QImage::Format_RGB888, PixelFormat::Rgb24);
    // The picture fills the box exactly, so no resampling is needed and the pixels must come back
    // identical.
    const auto fitting = ScaleBitmapToFit(source.get(), 40, 20, 8);
    ASSERT_TRUE(fitting);
    EXPECT_EQ(fitting->Image(), source->Image());

    // The interpolation code may change how pixels are blended but never the size or layout, and
    // an unknown code such as 99 is still accepted. The factor is the smaller of 10 / 40 and 10 /
    // 20, so 40 x 20 becomes 10 x 5 with the proportions kept.
    for (const int interpolation : {0, 1, 4, 6, 8, 99}) {
        const auto scaled = ScaleBitmapToFit(source.get(), 10, 10, interpolation);
        ASSERT_TRUE(scaled) << interpolation;
        EXPECT_EQ(scaled->Width(), 10);
        EXPECT_EQ(scaled->Height(), 5);
        EXPECT_EQ(scaled->GetPixelFormat(), PixelFormat::Rgb24);
    }
    // A box without width has no valid factor, so the result is null.
    EXPECT_FALSE(ScaleBitmapToFit(source.get(), 0, 10, 1));
    EXPECT_FALSE(ScaleBitmapToFit(nullptr, 10, 10, 1));
}

// --- transparency and masks --------------------------------------------------

TEST(ImagingHelpers, TransparencyScalesAlphaAndKeepsColours)
{
    auto picture = Picture(3, 2);  // alpha 200
    // Holds the bitmap from before the call. Its alpha must still be 200 at the end, which shows
    // that the helper did not write into shared pixels.
    const auto original = picture;
    ASSERT_TRUE(ApplyTransparency(&picture, 30));
    EXPECT_EQ(picture->GetPixelFormat(), PixelFormat::Argb32);
    const QRgb pixel = picture->Image().pixel(2, 1);
    EXPECT_EQ(qAlpha(pixel), 140);  // trunc(200 x 70 x 0.01)
    EXPECT_EQ(qRed(pixel), qRed(original->Image().pixel(2, 1)));
    EXPECT_EQ(qAlpha(original->Image().pixel(2, 1)), 200);

    // An Rgb32 picture has no alpha of its own and counts as opaque. Full transparency must
    // therefore give it an alpha channel and set it to 0.
    auto opaque = Picture(2, 2, QImage::Format_RGB32, PixelFormat::Rgb32);
    ASSERT_TRUE(ApplyTransparency(&opaque, 100));
    EXPECT_EQ(qAlpha(opaque->Image().pixel(0, 0)), 0);
    // Transparency is a percentage from 0 to 100, and values outside are refused rather than
    // clamped.
    EXPECT_FALSE(ApplyTransparency(&opaque, 101));
    EXPECT_FALSE(ApplyTransparency(&opaque, -1));
}

// Red and green stay 0 and the value sits in blue alone, so a helper that read another channel or
// a grey average would fail. Values differ by column and by row, which exposes swapped axes.
QImage MaskColumns(int width, int height)
{
    QImage mask(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.setPixel(x, y, qRgb(0, 0, (x * 40 + y * 7) % 256));
    return mask;
}

TEST(ImagingHelpers, MaskStretchesOverPicturesOfAnySizeIncludingOnePixelWide)
{
    // The one-pixel sides are the risky rows, since the stretch divides by the side less one.
    const std::array<std::array<int, 4>, 7> sizes{{
        // picture w, h; mask w, h
        {5, 4, 3, 2},
        {1, 6, 4, 3},
        {6, 1, 4, 3},
        {1, 1, 4, 3},
        {4, 3, 1, 5},
        {4, 3, 5, 1},
        {3, 3, 1, 1},
    }};
    for (const auto& [w, h, mw, mh] : sizes) {
        auto picture = Picture(w, h);
        const QImage before = picture->Image();
        const QImage maskImage = MaskColumns(mw, mh);
        const Bitmap mask(maskImage, PixelFormat::Rgb32);
        ASSERT_TRUE(ApplyMaskToAlpha(&picture, &mask)) << w << "x" << h << " mask " << mw << "x" << mh;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Corners map to corners. For a picture 5 wide and a mask 3 wide, x = 0 to 4 gives
                // x * 2 / 4, that is columns 0, 0, 1, 1, 2. The max keeps a one-pixel side from
                // dividing by zero and sends it to column 0.
                const int column = x * (mw - 1) / std::max(w - 1, 1);
                const int row = y * (mh - 1) / std::max(h - 1, 1);
                const int m = qBlue(maskImage.pixel(column, row));
                const QRgb after = picture->Image().pixel(x, y);
                // Adding one before the shift lets a mask of 255 keep the alpha whole: 200 * 256
                // >> 8 is 200. A mask of 40 gives 200 * 41 >> 8 = 32, and 0 gives 0.
                EXPECT_EQ(qAlpha(after), (200 * (m + 1)) >> 8) << x << "," << y;
                EXPECT_EQ(qRgb(qRed(after), qGreen(after), qBlue(after)),
                          qRgb(qRed(before.pixel(x, y)), qGreen(before.pixel(x, y)), qBlue(before.pixel(x, y))));
            }
        }
    }
}

TEST(ImagingHelpers, MaskFileThatCannotBeReadLeavesThePicture)
{
    auto picture = Picture(3, 3);
    const auto kept = picture;
    // An unreadable file and a null path are both plain failures: the pointer must still lead to
    // the same bitmap.
    EXPECT_FALSE(ApplyMaskFile(&picture, "/nonexistent/mask.png"));
    EXPECT_FALSE(ApplyMaskFile(&picture, nullptr));
    EXPECT_EQ(picture, kept);
}

// --- shapes and shadows -------------------------------------------------------

TEST(ImagingHelpers, ShapesFillTheirOutlineWithTheTransparencyAlpha)
{
    const ColorRGB colour{0x0110, 0x20, 0x30};  // only the low byte counts
    struct ShapeCase {
        int shape;
        // Whether the outline reaches pixel (0, 0). Of the three shapes only the rectangle does.
        bool cornerFilled;
    };
    for (const ShapeCase c : {ShapeCase{kShapeRectangle, true}, ShapeCase{kShapeRoundRect, false},
                              ShapeCase{kShapeEllipse, false}}) {
        const auto shape = MakeShapeBitmap(40, 30, c.shape, 20, colour);
        ASSERT_TRUE(shape) << c.shape;
        EXPECT_EQ(shape->GetPixelFormat(), PixelFormat::Argb32);
        // The middle of the 40 x 30 picture lies inside all three outlines. Transparency 20 is
        // expected as alpha 203, one less than the plain 255 x 80 / 100 = 204, so a change in the
        // helper's rounding shows up here.
        EXPECT_EQ(shape->Image().pixel(20, 15), qRgba(0x10, 0x20, 0x30, 203)) << c.shape;
        EXPECT_EQ(qAlpha(shape->Image().pixel(0, 0)), c.cornerFilled ? 203 : 0) << c.shape;
    }
    // An unknown shape code and an empty size give null, not a blank bitmap.
    EXPECT_FALSE(MakeShapeBitmap(40, 30, 4, 0, colour));
    EXPECT_FALSE(MakeShapeBitmap(0, 30, kShapeRectangle, 0, colour));
}

TEST(ImagingHelpers, ShadowsComeFromTheShadowMakerWithTheirScales)
{
    ShadowAttr shadow;
    // Red is larger than a byte; 0x40 is what must reach the shadow maker.
    shadow.color = {0x0140, 0x50, 0x60};
    shadow.transparency = 50;
    shadow.gradation = 40;
    // An opaque block of 40 x 20 inside a transparent border, so the shadow of the outline differs
    // from the shadow of the full rectangle.
    QImage silhouette(60, 30, QImage::Format_ARGB32);
    silhouette.fill(Qt::transparent);
    for (int y = 5; y < 25; ++y)
        for (int x = 10; x < 50; ++x)
            silhouette.setPixel(x, y, qRgba(200, 100, 0, 255));
    const Bitmap source(silhouette, PixelFormat::Argb32);

    double scales[2] = {};
    const auto made = CreateShadowBitmap(&source, &shadow, 32, scales);
    ASSERT_TRUE(made);
    platform::ShadowRequest request;
    request.red = 0x40;
    request.green = 0x50;
    request.blue = 0x60;
    // The maker counts transparency in parts of 65536, so 50 percent is 32768.
    request.transparency = 32768;
    request.gradation = 40;
    // Asking the maker directly with the converted values checks the helper's translation of the
    // attributes without fixing the look of the shadow itself.
    const QImage expected = platform::ShadowMaker::Make(silhouette, request);
    EXPECT_EQ(made->Image(), expected.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(made->GetPixelFormat(), PixelFormat::Argb32);
    // The scales are shadow size over source size, which a caller can use to draw the larger
    // shadow picture in proportion. They exceed 1 because the blur reaches past the source.
    EXPECT_DOUBLE_EQ(scales[0], double(expected.width()) / 60);
    EXPECT_DOUBLE_EQ(scales[1], double(expected.height()) / 30);
    EXPECT_GT(scales[0], 1.0);

    // At 24 bits the picture has no alpha: its shadow is the whole rectangle.
    const auto rectangle = CreateShadowBitmap(&source, &shadow, 24, scales);
    ASSERT_TRUE(rectangle);
    // The shadow adds the same border on both sides, so half the extra width leads to the source's
    // own corner. One pixel further in is transparent in the silhouette but part of the full
    // rectangle, so the 24-bit shadow must be stronger there.
    const int margin = (rectangle->Width() - 60) / 2;
    EXPECT_GT(qAlpha(rectangle->Image().pixel(margin + 1, margin + 1)), qAlpha(made->Image().pixel(margin + 1, margin + 1)));

    EXPECT_FALSE(CreateShadowBitmap(&source, &shadow, 32, nullptr));
    EXPECT_FALSE(CreateShadowBitmap(&source, nullptr, 32, scales));
    shadow.transparency = 101;
    EXPECT_FALSE(CreateShadowBitmap(&source, &shadow, 32, scales));
}

TEST(ImagingHelpers, ShapeShadowIsTheShadowOfABlackShape)
{
    ShadowAttr shadow;
    // Colour and transparency keep the defaults of the record, and with these the centre must come
    // out black and fully opaque.
    shadow.gradation = 20;
    double scales[2] = {};
    const auto made = MakeShapeShadowBitmap(50, 40, kShapeEllipse, 0, &shadow, scales);
    ASSERT_TRUE(made);
    EXPECT_DOUBLE_EQ(scales[0], made->Width() / 50.0);
    EXPECT_DOUBLE_EQ(scales[1], made->Height() / 40.0);
    const QRgb centre = made->Image().pixel(made->Width() / 2, made->Height() / 2);
    EXPECT_EQ(qRgb(qRed(centre), qGreen(centre), qBlue(centre)), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(centre), 255);
    // The shape code is checked before any shadow is made from it, so an unknown one ends in null.
    EXPECT_FALSE(MakeShapeShadowBitmap(50, 40, 9, 0, &shadow, scales));
}

// --- frames -------------------------------------------------------------------

class FrameFileTest : public ::testing::Test {
protected:
    // Writes an opaque 300 x 200 picture with a transparent window from a quarter to three
    // quarters of each side: columns 75 to 224 and rows 50 to 149. The window record stores the
    // same area as fractions, with its angle in hundredths of a degree.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        QImage picture(300, 200, QImage::Format_ARGB32);
        picture.fill(qRgba(120, 80, 40, 255));
        for (int y = 50; y < 150; ++y)
            for (int x = 75; x < 225; ++x)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
        path_ = folder_.filePath(QStringLiteral("frame.dnf")).toStdString();
        ASSERT_TRUE(platform::FrameFiles::Write(path_, picture, 150, {{0.25, 0.25, 0.75, 0.75, 1500}}));
    }

    // Removes the folder and the frame file when the fixture goes, so path_ is only good for the
    // length of one test.
    QTemporaryDir folder_;
    std::string path_;
};

TEST_F(FrameFileTest, ALayoutFrameAsksItsLongerSideAt72Dpi)
{
    // The rectangle is in hundredths of a millimetre. 29700 is 297 mm, or 11.69 inches, and at 72
    // dpi that makes 841.9 pixels, rounded to 842.
    const auto a4 = DecodeFrameFile(path_.c_str(), 0, 0, 29700, 21000, false);
    ASSERT_TRUE(a4);
    EXPECT_EQ(std::max(a4->Width(), a4->Height()), 842);
    EXPECT_EQ(a4->GetPixelFormat(), PixelFormat::Argb32);

    // Corners in reverse order, and upright instead of lying. Only the length of the longer side
    // counts, so the answer stays 842.
    const auto turnedRect = DecodeFrameFile(path_.c_str(), 21000, 29700, 0, 0, false);
    ASSERT_TRUE(turnedRect);
    EXPECT_EQ(std::max(turnedRect->Width(), turnedRect->Height()), 842);

    // The last argument asks for the file's own size, and the rectangle then no longer sets it.
    const auto own = DecodeFrameFile(path_.c_str(), 0, 0, 29700, 21000, true);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Width(), 300);
    EXPECT_EQ(own->Height(), 200);

    // Too small for a pixel at 72 dpi still asks for one pixel, not the file's size.
    const auto tiny = DecodeFrameFile(path_.c_str(), 0, 0, 10, 5, false);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->Width(), 1);

    // A rectangle without width is refused, unlike the tiny one above, which still has an area.
    EXPECT_FALSE(DecodeFrameFile(path_.c_str(), 0, 0, 0, 21000, false));
    EXPECT_FALSE(DecodeFrameFile(nullptr, 0, 0, 29700, 21000, false));
    EXPECT_FALSE(DecodeFrameFile("/nonexistent.dnf", 0, 0, 29700, 21000, false));
}

TEST_F(FrameFileTest, WindowsArePlacedOnTheRectangleInPageUnits)
{
    // Starts with an unrelated entry to show that the list is replaced, not added to.
    std::vector<PhotoWindowRect> windows{{1, 2, 3, 4, 5.0f}};
    const auto placed = DecodeFrameFileWithWindows(path_.c_str(), 1000, 2000, 31000, 22000, &windows);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetPixelFormat(), PixelFormat::Argb32);
    ASSERT_EQ(windows.size(), 1u);
    // Fractions are scaled by the rectangle and moved by its corner. The width is 30000, so left
    // is 1000 + 0.25 x 30000 = 8500; the height is 20000, so bottom is 2000 + 0.75 x 20000 =
    // 17000.
    EXPECT_EQ(windows[0].left, 8500);
    EXPECT_EQ(windows[0].top, 7000);
    EXPECT_EQ(windows[0].right, 23500);
    EXPECT_EQ(windows[0].bottom, 17000);
    // Stored as 1500 in the file, handed out in whole degrees.
    EXPECT_FLOAT_EQ(windows[0].angle, 15.0f);

    // No height means no area to place windows on. After each of these failures the list must
    // still hold its one entry.
    EXPECT_FALSE(DecodeFrameFileWithWindows(path_.c_str(), 0, 0, 100, 0, &windows));
    EXPECT_FALSE(DecodeFrameFileWithWindows(path_.c_str(), 0, 0, 100, 100, nullptr));
    EXPECT_FALSE(DecodeFrameFileWithWindows("/nonexistent.dnf", 0, 0, 100, 100, &windows));
    EXPECT_EQ(windows.size(), 1u);
}

TEST_F(FrameFileTest, TheItemServiceDecodesFramesThroughTheHelpers)
{
    ItemImagingService service;
    const std::shared_ptr<Bitmap> frame = service.DecodeFrameFile(path_, FlRect{0, 0, 29700, 21000}, false);
    ASSERT_TRUE(frame);
    // The picture is wider than tall, so its width is the side that gets the 842 pixels.
    EXPECT_EQ(frame->Width(), 842);
    const std::shared_ptr<Bitmap> own = service.DecodeFrameFile(path_, FlRect{0, 0, 29700, 21000}, true);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Width(), 300);
}

// --- encoders, saving, memory -------------------------------------------------

TEST(ImagingHelpers, EncodersAreFoundByTheirExactMimeType)
{
    // The result is the encoder's place in the list, or -1. The comparison is case-sensitive, so
    // image/JPEG is not found.
    const std::pair<const char*, int> cases[] = {
        {"image/bmp", 0}, {"image/jpeg", 1}, {"image/tiff", 2}, {"image/png", 3},
        {"image/JPEG", -1}, {"image/gif", -1}, {"", -1},
    };
    for (auto [mime, index] : cases) {
        ImageEncoderId id;
        EXPECT_EQ(GetEncoderClsid(mime, &id), index) << mime;
        // The id is only looked at after a hit; nothing is expected of it otherwise.
        if (index >= 0) {
            EXPECT_EQ(id.index, index);
        }
    }
    ImageEncoderId id;
    EXPECT_EQ(GetEncoderClsid(nullptr, &id), -1);
}

TEST(ImagingHelpers, SavingWritesEveryKindAndJpegKeepsTheProfile)
{
    QTemporaryDir folder;
    const std::vector<std::uint8_t> adobe = platform::ColourProfile::ForColourSpace(2).Bytes();
    auto picture = Picture(16, 8, QImage::Format_RGB888, PixelFormat::Rgb24);
    picture->SetPropertyItem({gfx::kPropertyTagIccProfile, gfx::kPropertyTypeByte, adobe});
    for (const char* mime : {"image/bmp", "image/jpeg", "image/tiff", "image/png"}) {
        // Skips the six characters of "image/", which leaves the subtype as the extension, as in
        // out.jpeg.
        const std::string path = folder.filePath(QStringLiteral("out.")).toStdString() + (mime + 6);
        ASSERT_TRUE(SaveBitmapWithQuality(picture.get(), path.c_str(), mime, 90)) << mime;
        const auto back = Bitmap::FromFile(path);
        ASSERT_FALSE(back->DecodeFailed()) << mime;
        EXPECT_EQ(back->Width(), 16);
        // The profile is only required to survive in JPEG and TIFF; for the other two the test
        // asks for no more than a readable picture of the right width.
        if (std::string(mime) == "image/jpeg" || std::string(mime) == "image/tiff") {
            EXPECT_EQ(back->IccProfile(), adobe) << mime;
        }
    }

    // A failed write leaves the file that was there.
    const std::string kept = folder.filePath(QStringLiteral("kept.jpg")).toStdString();
    ASSERT_TRUE(SaveBitmapWithQuality(picture.get(), kept.c_str(), "image/jpeg", 90));
    const auto size = QFile(QString::fromStdString(kept)).size();
    // Quality ends at 100, and image/gif has no encoder. Either refusal must come before the
    // existing file is opened for writing, or its size would change.
    EXPECT_FALSE(SaveBitmapWithQuality(picture.get(), kept.c_str(), "image/jpeg", 101));
    EXPECT_FALSE(SaveBitmapWithQuality(picture.get(), kept.c_str(), "image/gif", 90));
    EXPECT_EQ(QFile(QString::fromStdString(kept)).size(), size);
    EXPECT_FALSE(SaveBitmapWithQuality(picture.get(), "/nonexistent/folder/x.jpg", "image/jpeg", 90));
    EXPECT_FALSE(SaveBitmapWithQuality(nullptr, kept.c_str(), "image/jpeg", 90));
}

TEST(ImagingHelpers, MemoryFiguresOfTheMachineAndProcess)
{
    MemoryStatusRecord status;
    ASSERT_TRUE(GetMemoryStatus(&status));
    // The figures differ from machine to machine, so the test checks how they relate to each other
    // and not their values.
    EXPECT_GT(status.totalPhysical, 0u);
    EXPECT_LE(status.availablePhysical, status.totalPhysical);
    EXPECT_GE(status.loadPercent, 0);
    EXPECT_LE(status.loadPercent, 100);
    EXPECT_LE(status.availableVirtual, status.totalVirtual);
    ProcessMemoryRecord process;
    EXPECT_EQ(GetProcessMemory(&process), 1);
    EXPECT_GT(process.resident, 0u);
    EXPECT_GE(process.committed, process.resident);
    EXPECT_FALSE(GetMemoryStatus(nullptr));
    EXPECT_EQ(GetProcessMemory(nullptr), 0);
}

}  // namespace
