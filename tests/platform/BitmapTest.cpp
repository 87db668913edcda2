/*
 * Writes small picture files to a temporary folder, loads them through gfx::Bitmap and compares
 * what the bitmap reports with what was written. Qt, libtiff, Exiv2 and a helper for four-channel
 * JPEGs make the files. A load that fails still gives an object, so the tests ask DecodeFailed()
 * instead of looking for a null pointer. Two tests change Qt's image allocation limit, which the
 * whole process shares: one puts the old value back, the other leaves it raised.
 */
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"

#include "support/FourChannelJpeg.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <exiv2/exiv2.hpp>
#include <jpeglib.h>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdio>

#include <string>
#include <vector>

using gfx::Bitmap;
using gfx::PixelFormat;
using gfx::RawFormat;

namespace {

// GoogleTest makes a new fixture for each test, so every test has an empty folder of its own,
// which QTemporaryDir deletes afterwards.
class BitmapFiles : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (folder_.path() + '/' + name).toStdString(); }

    // Returns the path so that a call can stand directly inside a load. A failed save is reported
    // with EXPECT, because ASSERT cannot be used in a function that returns a value.
    std::string SaveImage(const char* name, const QImage& image, const char* format, int quality = 90) const
    {
        const std::string path = Path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), format, quality));
        return path;
    }

    // Red grows with x and green with y, while blue stays at 128. The top value is not reached: in
    // a picture 40 wide the last column has 39 * 255 / 40 = 248.
    static QImage Gradient(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
        return image;
    }

    // A TIFF with the given photometric interpretation, samples and depth.
    std::string WriteTiff(const char* name, std::uint16_t photometric, std::uint16_t samples,
                          std::uint16_t bits) const
    {
        const std::string path = Path(name);
        TIFF* tiff = TIFFOpen(path.c_str(), "w");
        EXPECT_NE(tiff, nullptr);
        const std::uint32_t width = 4;
        const std::uint32_t height = 3;
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
        // Samples of a pixel lie side by side, so one scanline holds a complete row and the sample
        // argument below stays 0.
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // The size is in bytes: 4 pixels of 3 samples at 16 bits take 4 * 3 * 16 / 8 = 24. Every
        // byte is 0x40, since only the layout is tested and not the colours.
        std::vector<std::uint8_t> row(width * samples * bits / 8, 0x40);
        for (std::uint32_t y = 0; y < height; ++y)
            TIFFWriteScanline(tiff, row.data(), y, 0);
        // Closing writes the TIFF directory; before this the file cannot be read back.
        TIFFClose(tiff);
        return path;
    }

    // A four-channel JPEG stored as CMYK or as YCCK.
    std::string WriteFourChannelJpeg(const char* name, J_COLOR_SPACE stored) const
    {
        const std::string path = Path(name);
        // The leading :: is needed: without it the name would mean this member function and not
        // the helper from the support header.
        EXPECT_TRUE(::WriteFourChannelJpeg(path, stored == JCS_YCCK));
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(BitmapFiles, LoadsAJpegWithItsSizeResolutionAndLayout)
{
    QImage image = Gradient(40, 30);
    // Different values for the two directions, so that swapping them would be noticed. 11811 *
    // 0.0254 is 299.9994, hence the tolerance in the checks.
    image.setDotsPerMeterX(11811);  // 300 dpi
    image.setDotsPerMeterY(5906);   // 150 dpi
    const auto bitmap = Bitmap::FromFile(SaveImage("photo.jpg", image, "JPEG"));
    ASSERT_FALSE(bitmap->DecodeFailed());
    EXPECT_EQ(bitmap->Width(), 40);
    EXPECT_EQ(bitmap->Height(), 30);
    EXPECT_NEAR(bitmap->HorizontalResolution(), 300.0, 0.5);
    EXPECT_NEAR(bitmap->VerticalResolution(), 150.0, 0.5);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat::Rgb24);
    EXPECT_EQ(bitmap->GetRawFormat(), RawFormat::Jpeg);
    EXPECT_FALSE(bitmap->IsCmyk());
    EXPECT_FALSE(bitmap->IsYcck());
    EXPECT_TRUE(bitmap->IccProfile().empty());
}

TEST_F(BitmapFiles, ReportsTheLayoutOfTheSourceFile)
{
    // The files are all written while the table below is being filled, before the first one is
    // loaded, so every row needs its own file name.
    struct Case {
        const char* name;
        std::string path;
        PixelFormat format;
        RawFormat raw;
        bool cmyk;
    };
    const Case cases[] = {
        {"grey JPEG", SaveImage("grey.jpg", Gradient(8, 8).convertToFormat(QImage::Format_Grayscale8), "JPEG"),
         PixelFormat::Indexed8, RawFormat::Jpeg, false},
        {"RGBA PNG", SaveImage("alpha.png", Gradient(8, 8).convertToFormat(QImage::Format_ARGB32), "PNG"),
         PixelFormat::Argb32, RawFormat::Png, false},
        {"BMP", SaveImage("plain.bmp", Gradient(8, 8), "BMP"), PixelFormat::Rgb24, RawFormat::Bmp, false},
        {"8-bit RGB TIFF", WriteTiff("rgb8.tif", PHOTOMETRIC_RGB, 3, 8), PixelFormat::Rgb24, RawFormat::Tiff, false},
        {"16-bit RGB TIFF", WriteTiff("rgb16.tif", PHOTOMETRIC_RGB, 3, 16), PixelFormat::Rgb48, RawFormat::Tiff,
         false},
        {"16-bit grey TIFF", WriteTiff("grey16.tif", PHOTOMETRIC_MINISBLACK, 1, 16), PixelFormat::Gray16,
         RawFormat::Tiff, false},
        {"CMYK TIFF", WriteTiff("cmyk.tif", PHOTOMETRIC_SEPARATED, 4, 8), PixelFormat::Cmyk32, RawFormat::Tiff,
         true},
    };
    for (const Case& c : cases) {
        const auto bitmap = Bitmap::FromFile(c.path);
        EXPECT_EQ(bitmap->GetPixelFormat(), c.format) << c.name;
        EXPECT_EQ(bitmap->GetRawFormat(), c.raw) << c.name;
        EXPECT_EQ(bitmap->IsCmyk(), c.cmyk) << c.name;
    }
}

TEST_F(BitmapFiles, FourChannelJpegsReportTheirColourModel)
{
    const auto cmyk = Bitmap::FromFile(WriteFourChannelJpeg("cmyk.jpg", JCS_CMYK));
    // The two flags exclude each other: a YCCK file does not count as CMYK, although both report
    // the pixel format Cmyk32.
    EXPECT_TRUE(cmyk->IsCmyk());
    EXPECT_FALSE(cmyk->IsYcck());
    EXPECT_EQ(cmyk->GetPixelFormat(), PixelFormat::Cmyk32);

    const auto ycck = Bitmap::FromFile(WriteFourChannelJpeg("ycck.jpg", JCS_YCCK));
    EXPECT_TRUE(ycck->IsYcck());
    EXPECT_FALSE(ycck->IsCmyk());
    EXPECT_EQ(ycck->GetPixelFormat(), PixelFormat::Cmyk32);
}

TEST_F(BitmapFiles, TruncatedOrMissingFilesLoadAsDecodeFailed)
{
    QByteArray jpeg;
    {
        const std::string whole = SaveImage("whole.jpg", Gradient(64, 64), "JPEG");
        QFile file(QString::fromStdString(whole));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        jpeg = file.readAll();
    }
    // Two bytes hold no more than the JPEG start marker, 40 end among the headers, and half the
    // file ends in the picture data. The last is the hard case, as a decoder may fill in the
    // missing rows and still deliver a picture. The explicit type makes the three lengths agree,
    // which the braced list requires.
    for (const qsizetype length : {qsizetype{2}, qsizetype{40}, jpeg.size() / 2}) {
        const std::string path = Path("cut.jpg");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(jpeg.left(length));
        // Closing flushes the bytes to disk before the file is loaded by its path.
        file.close();
        const auto bitmap = Bitmap::FromFile(path);
        EXPECT_TRUE(bitmap->DecodeFailed()) << length << " bytes";
        EXPECT_EQ(bitmap->Width(), 0);
        // Nothing is kept from the part that could be read, neither a size nor tags.
        EXPECT_TRUE(bitmap->PropertyItems().empty());
    }
    const auto missing = Bitmap::FromFile(Path("none.jpg"));
    EXPECT_TRUE(missing->DecodeFailed());
    EXPECT_EQ(missing->GetRawFormat(), RawFormat::Unknown);
    EXPECT_EQ(missing->GetPixelFormat(), PixelFormat::Undefined);
}

TEST_F(BitmapFiles, ReducedJpegDecodesKeepTheImageAllocationLimit)
{
    const std::string path = SaveImage("big.jpg", Gradient(1200, 1000), "JPEG");
    const int limit = QImageReader::allocationLimit();
    // One megabyte: the 1200 x 1000 picture does not fit, an eighth of it does.
    QImageReader::setAllocationLimit(1);
    const auto whole = Bitmap::FromFile(path);
    // Half the size is still too much: 600 * 500 pixels at 4 bytes are 1,200,000 bytes, and one
    // megabyte is 1,048,576.
    const auto reduced = Bitmap::FromFileReduced(path, 600, 500);
    // For a box of 100 x 80 an eighth is enough, 150 x 125, which takes 75,000 bytes.
    const auto small = Bitmap::FromFileReduced(path, 100, 80);
    // Restored before the first check, because a failing ASSERT leaves the test at once and would
    // pass the low limit on to later tests.
    QImageReader::setAllocationLimit(limit);
    EXPECT_TRUE(whole->DecodeFailed());
    EXPECT_TRUE(reduced->DecodeFailed());
    ASSERT_FALSE(small->DecodeFailed());
    EXPECT_EQ(small->Width(), 150);
}

TEST_F(BitmapFiles, ReadsExifTagsAsPropertyItems)
{
    const std::string path = SaveImage("exif.jpg", Gradient(16, 16), "JPEG");
    {
        // The block closes Exiv2's hold on the file before the bitmap opens it.
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        Exiv2::ExifData& exif = image->exifData();
        exif["Exif.Image.Make"] = "Maker";
        exif["Exif.Image.Orientation"] = std::uint16_t{6};
        exif["Exif.Image.XResolution"] = Exiv2::URational(72, 1);
        image->writeMetadata();
    }
    const auto bitmap = Bitmap::FromFile(path);
    ASSERT_FALSE(bitmap->DecodeFailed());

    const gfx::PropertyItem* make = bitmap->FindPropertyItem(271);
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->type, gfx::kPropertyTypeAscii);
    // Text values include their closing zero, so five letters give six bytes.
    EXPECT_EQ(make->value, (std::vector<std::uint8_t>{'M', 'a', 'k', 'e', 'r', 0}));

    const gfx::PropertyItem* orientation = bitmap->FindPropertyItem(274);
    ASSERT_NE(orientation, nullptr);
    EXPECT_EQ(orientation->type, gfx::kPropertyTypeShort);
    // Numbers are stored with the low byte first: 6 becomes 6, 0.
    EXPECT_EQ(orientation->value, (std::vector<std::uint8_t>{6, 0}));

    const gfx::PropertyItem* resolution = bitmap->FindPropertyItem(282);
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(resolution->type, gfx::kPropertyTypeRational);
    // A rational is two 32-bit numbers, numerator before denominator, here 72 and 1.
    EXPECT_EQ(resolution->value, (std::vector<std::uint8_t>{72, 0, 0, 0, 1, 0, 0, 0}));

    // A picture loaded only to be drawn or fitted has the same pixels and no
    // tags.
    const gfx::SourceFile source(path);
    // In each pair the first is loaded without tags and the second with them; source, box and
    // method are the same.
    const std::unique_ptr<Bitmap> pairs[][2] = {
        {Bitmap::FromSourceCoveringBox(source, 8, 8, Bitmap::kPixelsOnly), Bitmap::FromSourceCoveringBox(source, 8, 8)},
        {Bitmap::FromSourceReduced(source, 8, 8, Bitmap::kPixelsOnly), Bitmap::FromSourceReduced(source, 8, 8)},
    };
    for (const auto& pair : pairs) {
        ASSERT_FALSE(pair[0]->DecodeFailed());
        EXPECT_TRUE(pair[0]->PropertyItems().empty());
        EXPECT_FALSE(pair[1]->PropertyItems().empty());
        EXPECT_EQ(pair[0]->Image(), pair[1]->Image());
    }
}

TEST(Bitmap, NewBitmapsTakeTheNearestImageFormat)
{
    const Bitmap rgb(3, 2, PixelFormat::Rgb24);
    // Rgb24 keeps blue in the first byte, which in Qt's naming is BGR888.
    EXPECT_EQ(rgb.Image().format(), QImage::Format_BGR888);
    EXPECT_EQ(rgb.GetPixelFormat(), PixelFormat::Rgb24);
    EXPECT_EQ(rgb.GetRawFormat(), RawFormat::MemoryBmp);
    // An impossible request, a CMYK bitmap or one without width, gives a failed bitmap and does
    // not throw.
    EXPECT_TRUE(Bitmap(3, 2, PixelFormat::Cmyk32).DecodeFailed());
    EXPECT_TRUE(Bitmap(0, 2, PixelFormat::Argb32).DecodeFailed());
}

TEST(Bitmap, PropertyItemsAreReplacedByTag)
{
    Bitmap bitmap(1, 1, PixelFormat::Rgb24);
    bitmap.SetPropertyItem({gfx::kPropertyTagIccProfile, gfx::kPropertyTypeByte, {1, 2}});
    bitmap.SetPropertyItem({gfx::kPropertyTagIccProfile, gfx::kPropertyTypeByte, {3}});
    // The second item has the same tag and takes the place of the first, so the profile is {3} and
    // not {1, 2, 3}.
    EXPECT_EQ(bitmap.PropertyItems().size(), 1u);
    EXPECT_EQ(bitmap.IccProfile(), std::vector<std::uint8_t>{3});
    bitmap.RemovePropertyItem(gfx::kPropertyTagIccProfile);
    EXPECT_TRUE(bitmap.IccProfile().empty());
}

TEST(Bitmap, StartUpRaisesTheImageAllocationLimitAbove128Megabytes)
{
    Bitmap::RaiseImageAllocationLimit();
    // The limit is in megabytes. Zero, which in Qt means no limit at all, would not pass this
    // check.
    EXPECT_GT(QImageReader::allocationLimit(), 128);
}

}  // namespace
