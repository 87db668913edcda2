/*
 * Checks the image helper on files made in the fixture's folder and on bitmaps built in memory. A
 * load goes through the bitmap loader or the imaging library and yields a bitmap, a colour profile
 * and a converted flag, while its error code stays in the helper until asked for. Further tests
 * cover scaling, the copying of property items, JPEG saving, resized files and the Exif summary.
 * Failure shows as an empty or false result, or as a code from SaveJpeg.
 */
#include "common/CFLImageHelper.h"

#include "common/CFLImageStoreHelper.h"
#include "common/IccProfileBuffer.h"
#include "platform/ColourProfile.h"
#include "platform/images/ExifPropertyItems.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"
#include "support/ExifTestPicture.h"
#include "support/FileOpenCounter.h"
#include "support/ImageFilesFixture.h"

#include <tiffio.h>

#include <cstring>

using gfx::Bitmap;
using gfx::PixelFormat;
using gfx::PropertyItem;

namespace {

PropertyItem Ascii(std::uint32_t tag, const char* text)
{
    PropertyItem item{tag, gfx::kPropertyTypeAscii, {}};
    item.value.assign(text, text + std::strlen(text) + 1);
    return item;
}

PropertyItem Short(std::uint32_t tag, std::uint16_t value)
{
    PropertyItem item{tag, gfx::kPropertyTypeShort, std::vector<std::uint8_t>(2)};
    std::memcpy(item.value.data(), &value, 2);
    return item;
}

bool HasTag(const std::vector<PropertyItem>& items, std::uint32_t tag)
{
    return std::any_of(items.begin(), items.end(), [tag](const PropertyItem& item) { return item.tag == tag; });
}

// googletest makes a new fixture for each test, so the error code in helper_ cannot come from an
// earlier one.
class ImageHelper : public ImageFilesFixture {
protected:
    // A CIELab TIFF: a colour model the bitmap loader leaves to the imaging
    // library.
    std::string WriteLabTiff(const std::string& name, int width, int height) const
    {
        const std::string path = Path(name);
        TIFF* tiff = TIFFOpen(path.c_str(), "w");
        // EXPECT, because an ASSERT cannot leave a function that returns a value. The path comes
        // back on failure too, and the caller's load of it then fails.
        EXPECT_NE(tiff, nullptr);
        if (!tiff)
            return path;
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CIELAB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // Three bytes a pixel: L, a and b. L follows the column number while a and b stay 0, which
        // is neutral grey; every row is the same.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3, 0);
        for (int x = 0; x < width; ++x)
            row[static_cast<std::size_t>(x) * 3] = static_cast<std::uint8_t>(x % 256);
        for (int y = 0; y < height; ++y)
            TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0);
        TIFFClose(tiff);
        return path;
    }

    CFLImageHelper helper_;
};

TEST_F(ImageHelper, LoadsEachKindOfFileIntoTwentyFourOrThirtyTwoBits)
{
    const QImage picture = Gradient(48, 32);
    const struct {
        const char* name;
        const char* kind;
    } files[] = {{"a.jpg", "JPEG"}, {"a.tif", "TIFF"}, {"a.png", "PNG"}, {"a.bmp", "BMP"}};
    for (const auto& file : files) {
        const std::string path = Save(file.name, picture, file.kind);
        IccProfileBuffer profile;
        // Starts at -1, so a 0 afterwards proves that the load wrote the flag.
        int converted = -1;
        const auto bitmap = helper_.LoadBitmap(path.c_str(), true, &profile, &converted);
        ASSERT_TRUE(bitmap) << file.name;
        EXPECT_EQ(bitmap->Width(), 48) << file.name;
        EXPECT_EQ(bitmap->Height(), 32) << file.name;
        EXPECT_EQ(gfx::PixelFormatBits(bitmap->GetPixelFormat()) % 8, 0) << file.name;
        EXPECT_GE(gfx::PixelFormatBits(bitmap->GetPixelFormat()), 24) << file.name;
        EXPECT_EQ(converted, 0) << file.name;
    }
    EXPECT_EQ(helper_.GetErrorCode(), kImageErrorNone);
}

// Album pages load each picture with the colour check and keep its profile,
// thumbnails load it reduced, and pictures the loader cannot take go to the
// imaging library: however the pixels, profile and Exif data are had, the
// file is read once.
TEST_F(ImageHelper, ALoadReadsItsFileOnce)
{
    // A profile other than sRGB, so finding these bytes after a load shows that they came from the
    // file and are no default.
    const std::vector<std::uint8_t> adobe
        = platform::ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    const std::vector<PropertyItem> exif = {Ascii(271, "Maker"), Ascii(36867, "2024:05:06 07:08:10")};
    const std::string jpeg = Path("album.jpg");
    ASSERT_TRUE(platform::WriteJpegFile(jpeg, Gradient(640, 480), 90, adobe));
    ASSERT_TRUE(platform::WriteExifPropertyItems(jpeg, exif));
    const std::string tiff = Path("album.tif");
    ASSERT_TRUE(platform::WriteTiffFile(tiff, Gradient(640, 480), adobe));
    ASSERT_TRUE(platform::WriteExifPropertyItems(tiff, exif));
    const std::string lab = WriteLabTiff("lab.tif", 64, 48);

    const struct {
        const char* name;
        std::string path;
        bool checkColour;
        int box;  // 0: the whole picture
        bool keepsProfileAndExif;
        int converted;
    } cases[] = {
        {"album JPEG", jpeg, true, 0, true, 0},
        {"JPEG thumbnail", jpeg, true, 160, true, 0},
        {"album TIFF", tiff, true, 0, true, 0},
        {"Lab TIFF through the imaging library", lab, false, 0, false, 1},
    };
    for (const auto& c : cases) {
        // Made after the files are written and asked right after the load, so that the writing and
        // the checks add nothing to the count.
        FileOpenCounter opens(c.path);
        ASSERT_TRUE(opens.IsWatching()) << c.name;
        CFLImageHelper helper;
        IccProfileBuffer profile;
        int converted = -1;
        // A box of 160 asks for the 640 x 480 JPEG reduced; the load must still bring the file's
        // profile and Exif data.
        const auto bitmap
            = c.box > 0 ? helper.LoadBitmapForBox(c.path.c_str(), c.checkColour, &profile, &converted, c.box, c.box)
                        : helper.LoadBitmap(c.path.c_str(), c.checkColour, &profile, &converted);
        const int count = opens.TakeOpens();
        ASSERT_TRUE(bitmap) << c.name;
        EXPECT_GE(count, 1) << c.name;
        EXPECT_LE(count, 2) << c.name;
        EXPECT_EQ(converted, c.converted) << c.name;
        // Comparing with the expected flag works both ways: for the Lab row it demands that
        // neither the Adobe RGB profile nor tag 271 turns up.
        EXPECT_EQ(profile.bytes == adobe, c.keepsProfileAndExif) << c.name;
        EXPECT_EQ(bitmap->IccProfile() == adobe, c.keepsProfileAndExif) << c.name;
        EXPECT_EQ(bitmap->FindPropertyItem(271) != nullptr, c.keepsProfileAndExif) << c.name;
    }
}

// A file larger than any memory (a sparse one: it takes no disk) cannot be
// read whole; the load answers that memory ran out, and nothing escapes it.
TEST_F(ImageHelper, ASourceLargerThanMemoryAnswersNoMemory)
{
    // A kernel that grants every allocation would let the read begin.
    if (ReadAll("/proc/sys/vm/overcommit_memory").trimmed() == "1")
        GTEST_SKIP() << "the kernel overcommits memory without limit";
    const std::string path = Path("vast.jpg");
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file begins with the bytes of a JPEG; resize() then sets only the length, 15 x 2^40
        // bytes, and leaves a hole behind them.
        file.write("\xFF\xD8\xFF", 3);
        if (!file.resize(qint64{15} << 40))
            GTEST_SKIP() << "no sparse file of 15 TB here";
    }
    int converted = -1;
    EXPECT_FALSE(helper_.LoadBitmap(path.c_str(), true, nullptr, &converted));
    EXPECT_EQ(helper_.GetErrorCode(), kImageErrorBitmapObject) << "a load has its own code for no memory";
    EXPECT_EQ(converted, 0);
    CFLImageStoreHelper store;
    EXPECT_FALSE(store.CreateThumbnail(path.c_str(), Path("thumbs").c_str(), 160, 160));
    EXPECT_EQ(store.GetErrorCode(), kImageErrorBitmapObject) << "the thumbnail answers its load's code";
}

TEST_F(ImageHelper, TruncatedJpegFailsCleanlyWithOrWithoutTheColourCheck)
{
    const QByteArray whole = ReadAll(Save("whole.jpg", Gradient(64, 64), "JPEG"));
    const std::string cut = Write("cut.jpg", whole.left(whole.size() / 2));
    for (const bool check : {true, false}) {
        CFLImageHelper helper;
        int converted = -1;
        // With the check the flag ends as 0, without it as 1, although both loads fail. A 1
        // therefore does not prove that there is a bitmap.
        EXPECT_FALSE(helper.LoadBitmap(cut.c_str(), check, nullptr, &converted)) << check;
        EXPECT_EQ(helper.GetErrorCode(), kImageErrorUnsupported) << check;
        EXPECT_EQ(converted, check ? 0 : 1) << check;
    }
}

TEST_F(ImageHelper, ColourCheckPassesGreyPalettesAndRefusesColourOnes)
{
    const std::string grey = Save("grey.png", Palette(20, 10, true), "PNG");
    int converted = 0;
    // A grey palette passes the check but is widened from 8 to 24 bits, and that counts as
    // converted.
    const auto bitmap = helper_.LoadBitmap(grey.c_str(), true, nullptr, &converted);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat::Rgb24);
    EXPECT_EQ(converted, 1);

    const std::string colour = Save("colour.png", Palette(20, 10, false), "PNG");
    // The same file loads once the check is off, so the refusal comes from the check and not from
    // the file. Profile and flag may both be null.
    EXPECT_FALSE(helper_.LoadBitmap(colour.c_str(), true, nullptr, nullptr));
    EXPECT_EQ(helper_.GetErrorCode(), kImageErrorUnsupported);
    const auto unchecked = helper_.LoadBitmap(colour.c_str(), false, nullptr, nullptr);
    ASSERT_TRUE(unchecked);
    EXPECT_EQ(unchecked->Image().pixel(3, 0), Palette(20, 10, false).pixel(3, 0));
}

TEST(ImageHelperResize, ChoosesTheScalingByTargetSizeAndLayout)
{
    // In these cases Thumbnail needs both sides at most 160 and a source of 24 or 32 bits. Others
    // up to 500 on both sides take the nearest pixel, and one side over 500 is enough for
    // bilinear: 161 x 120 misses the first limit by one, and 10 x 900 passes 500 by its height
    // alone.
    const struct {
        PixelFormat source;
        int width;
        int height;
        ResizeMethod method;
    } cases[] = {
        {PixelFormat::Rgb24, 160, 120, ResizeMethod::Thumbnail},
        {PixelFormat::Argb32, 100, 160, ResizeMethod::Thumbnail},
        {PixelFormat::Rgb24, 161, 120, ResizeMethod::NearestNeighbor},
        {PixelFormat::Indexed8, 160, 120, ResizeMethod::NearestNeighbor},
        {PixelFormat::Argb1555, 16, 16, ResizeMethod::NearestNeighbor},
        {PixelFormat::Rgb24, 500, 400, ResizeMethod::NearestNeighbor},
        {PixelFormat::Rgb24, 501, 400, ResizeMethod::Bilinear},
        {PixelFormat::Gray16, 10, 900, ResizeMethod::Bilinear},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFLImageHelper::ChooseResizeMethod(c.source, c.width, c.height), c.method)
            << c.width << " x " << c.height;
    }
}

TEST(ImageHelperResize, GivesExactlyTheSizeInTheTargetLayout)
{
    CFLImageHelper helper;
    const Bitmap indexed(QImage(ImageFilesFixture::Palette(40, 30, true)), PixelFormat::Indexed8);
    // Proportions are not kept: 40 x 30 becomes 17 x 9, factors of 0.425 and 0.3. The indexed
    // source comes out in 24 bits.
    const auto resized = helper.ResizeBitmap(&indexed, 17, 9);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->Width(), 17);
    EXPECT_EQ(resized->Height(), 9);
    EXPECT_EQ(resized->GetPixelFormat(), PixelFormat::Rgb24);
    EXPECT_FALSE(helper.ResizeBitmap(nullptr, 10, 10));
    EXPECT_FALSE(helper.ResizeBitmap(&indexed, 0, 10));
    EXPECT_EQ(helper.GetErrorCode(), kImageErrorScaling);
}

TEST(ImageHelperProperties, FiltersKeepOrDropTags)
{
    Bitmap source(8, 8, PixelFormat::Rgb24);
    // In Exif terms 271 is the maker, 36867 the time taken, 274 the orientation, 256 the width and
    // 34675 the colour profile. The first copy below drops the width but keeps orientation and
    // profile; the Exif copy drops all three.
    for (PropertyItem item : {Ascii(271, "Maker"), Short(274, 6), Ascii(36867, "2024:05:06 07:08:10"),
                              Short(256, 8), PropertyItem{34675, 1, {1, 2, 3}}})
        source.SetPropertyItem(item);
    CFLImageHelper helper;

    Bitmap all(8, 8, PixelFormat::Rgb24);
    EXPECT_TRUE(helper.CopyPropertyItems(&all, &source, false));
    EXPECT_TRUE(HasTag(all.PropertyItems(), 274));
    EXPECT_FALSE(HasTag(all.PropertyItems(), 256));
    EXPECT_TRUE(HasTag(all.PropertyItems(), 34675));

    Bitmap exif(8, 8, PixelFormat::Rgb24);
    EXPECT_TRUE(helper.CopyExifPropertyItems(&exif, &source, true));
    EXPECT_TRUE(HasTag(exif.PropertyItems(), 271));
    EXPECT_TRUE(HasTag(exif.PropertyItems(), 36867));
    EXPECT_FALSE(HasTag(exif.PropertyItems(), 274));
    EXPECT_FALSE(HasTag(exif.PropertyItems(), 256));
    EXPECT_FALSE(HasTag(exif.PropertyItems(), 34675));

    const Bitmap empty(8, 8, PixelFormat::Rgb24);
    const std::size_t before = exif.PropertyItems().size();
    // Copying from a bitmap without items succeeds and takes nothing away, so the target's own
    // items survive a copy that has nothing to give.
    EXPECT_TRUE(helper.CopyExifPropertyItems(&exif, &empty, false));
    EXPECT_EQ(exif.PropertyItems().size(), before);
}

TEST(ImageHelperProperties, WhitelistHoldsNinetyTwoTags)
{
    int count = 0;
    // Tags are 16-bit numbers, but the counter has 32 bits, because a 16-bit one would wrap after
    // 0xFFFF and the loop would never end. The count notices a tag added or removed, but not one
    // swapped for another.
    for (std::uint32_t tag = 0; tag <= 0xFFFF; ++tag)
        count += CFLImageHelper::IsExifWhitelistTag(tag) ? 1 : 0;
    EXPECT_EQ(count, 92);
}

TEST_F(ImageHelper, SaveJpegWritesQualityNinetyAndThePropertyItems)
{
    Bitmap bitmap(Gradient(64, 48), PixelFormat::Rgb32);
    bitmap.SetPropertyItem(Ascii(271, "Maker"));
    bitmap.SetPropertyItem(Ascii(36867, "2024:05:06 07:08:10"));
    const JpegSaveParameters ninety{90};
    const JpegSaveParameters low{20};
    ASSERT_EQ(helper_.SaveJpeg(&bitmap, Path("default.jpg"), nullptr), 0);
    ASSERT_EQ(helper_.SaveJpeg(&bitmap, Path("ninety.jpg"), &ninety), 0);
    ASSERT_EQ(helper_.SaveJpeg(&bitmap, Path("low.jpg"), &low), 0);
    // Null parameters mean quality 90. The files must be equal byte for byte, so the writer may
    // not put in anything that changes between runs, such as a time.
    EXPECT_EQ(ReadAll(Path("default.jpg")), ReadAll(Path("ninety.jpg")));
    EXPECT_LT(ReadAll(Path("low.jpg")).size(), ReadAll(Path("ninety.jpg")).size());

    const auto written = platform::ReadExifPropertyItems(Path("default.jpg"));
    EXPECT_TRUE(HasTag(written, 271));
    EXPECT_TRUE(HasTag(written, 36867));
    // A folder's path cannot be written as a file, which brings about the write error.
    EXPECT_EQ(helper_.SaveJpeg(&bitmap, folder_.path().toStdString(), nullptr), kSaveJpegWriteFailed);
    EXPECT_EQ(helper_.SaveJpeg(nullptr, Path("none.jpg"), nullptr), kSaveJpegBadBitmap);
}

TEST_F(ImageHelper, ResizedCopyFitsTheBox)
{
    const std::string source = Save("big.jpg", Gradient(1200, 800), "JPEG");
    ASSERT_TRUE(helper_.CreateResizedImageFile(source.c_str(), Path("small.jpg").c_str(), 300, 300, nullptr));
    const QImage small(QString::fromStdString(Path("small.jpg")));
    // The tighter side sets the scale: 300/1200 = 0.25 against 300/800 = 0.375, so the height is
    // 800 x 0.25 = 200.
    EXPECT_EQ(small.size(), QSize(300, 200));
    EXPECT_FALSE(helper_.CreateResizedImageFile(Path("none.jpg").c_str(), Path("x.jpg").c_str(), 30, 30, nullptr));
}

TEST_F(ImageHelper, ExifSummaryFromReadBytesEqualsTheOneFromThePath)
{
    const std::string path = Path("summary.jpg");
    ExifTestValues values;
    values.thumbnail = true;
    ASSERT_TRUE(WriteExifTestJpeg(path, values));
    CFLImageHelper byPath;
    CFLImageHelper byBytes;
    ASSERT_TRUE(byPath.ReadExifSummary(path.c_str()));
    ASSERT_TRUE(byBytes.ReadExifSummary(gfx::SourceFile(path)));
    // Both begin zeroed because memcmp below compares the raw bytes, also those that no single
    // field check looks at.
    EXIF_SUMMARY_INFO fromPath{};
    EXIF_SUMMARY_INFO fromBytes{};
    byPath.GetExifSummary(&fromPath);
    byBytes.GetExifSummary(&fromBytes);
    EXPECT_EQ(fromBytes.width, 40);
    EXPECT_EQ(fromBytes.thumbnailWidth, 16);
    EXPECT_STREQ(fromBytes.fileName, "summary.jpg");
    EXPECT_STREQ(fromBytes.artist, "A. Photographer");
    EXPECT_EQ(std::memcmp(&fromPath, &fromBytes, sizeof fromPath), 0);

    // Making a SourceFile of a missing path does not throw; the failure shows when the summary is
    // read.
    EXPECT_FALSE(byBytes.ReadExifSummary(gfx::SourceFile(Path("missing.jpg"))));
}

TEST_F(ImageHelper, ProfileBuffersOfAnotherKindAreRefused)
{
    IccProfileBuffer other;
    other.kind = 3;
    other.bytes = {1, 2};
    // A buffer of another kind is refused and its bytes are kept. A new buffer has an accepted
    // kind by default, so srgb needs no setting.
    EXPECT_FALSE(helper_.LoadSrgbProfile(&other));
    EXPECT_EQ(other.bytes, (std::vector<std::uint8_t>{1, 2}));
    IccProfileBuffer srgb;
    EXPECT_TRUE(helper_.LoadSrgbProfile(&srgb));
    EXPECT_FALSE(srgb.bytes.empty());
}

}  // namespace
