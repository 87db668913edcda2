/*
 * Saves packed DIBs through the library and reads the files back by other means: Qt for the size,
 * the platform readers for the colour profile and the Exif data. An ImageExifInfo record carries
 * the Exif fields and also decides, by its file kind and size type, which format is written. Two
 * tests convert between that record and ImagingExif in memory, without a file, and the last has
 * the library decode a TIFF written with libtiff. The DIBs are movable memory blocks that stay
 * with the test, which frees them once the saves are done.
 */
#include "common/CFLPolyImagePro.h"

#include "common/DibConversion.h"
#include "common/IccProfileBuffer.h"
#include "common/ImageExifInfo.h"
#include "platform/ColourProfile.h"
#include "platform/ColourProfiles.h"
#include "platform/images/ExifReader.h"
#include "platform/gfx/Bitmap.h"
#include "platform/images/ImagingLibrary.h"
#include "support/ExifTestPicture.h"
#include "support/ImageFilesFixture.h"

#include <QFileInfo>

#include <cstring>

#include <tiffio.h>

using platform::ImagingExif;

namespace {

class PolyImagePro : public ImageFilesFixture {
protected:
    // Makes a new 24-bit block on each call; the caller has to release it with
    // MovableMemory::Free.
    PackedDib Dib() const { return ImageToDib(Gradient(30, 20), 24); }

    // Opening the file is not enough: the size type must be readable as well. The numbers
    // themselves are dropped.
    static bool HasExif(const std::string& path)
    {
        platform::ExifReader reader;
        int width = 0;
        int height = 0;
        int type = 0;
        return reader.Open(path) == platform::ExifReader::kOk
               && reader.GetImageSizeType(&width, &height, &type) == platform::ExifReader::kOk;
    }

    CFLPolyImagePro library_;
};

TEST_F(PolyImagePro, FileInformationNeedsExifData)
{
    ImageExifInfo plain;
    // -1 stands for a picture without Exif data and not for a failed read: the record still gets
    // the file kind and the size, as the next checks show.
    EXPECT_EQ(library_.GetImageFileInfo(Save("plain.png", Gradient(30, 20), "PNG").c_str(), &plain, 0), -1);
    EXPECT_EQ(plain.fileKind, ImageExifInfo::kPng);
    EXPECT_EQ(plain.width, 30);
    EXPECT_EQ(library_.GetImageFileInfo(nullptr, &plain, 0), CFLPolyImagePro::kBadArgument);

    const std::string exif = Path("exif.jpg");
    ASSERT_TRUE(WriteExifTestJpeg(exif));
    ImageExifInfo info;
    ASSERT_EQ(library_.GetImageFileInfo(exif.c_str(), &info, 0), 0);
    EXPECT_EQ(info.fileKind, ImageExifInfo::kExifJpeg);
    EXPECT_EQ(info.sizeType, 1);
    EXPECT_STREQ(info.sizeTypeName, "Exif JPEG");
    EXPECT_EQ(info.make, "Maker");
    EXPECT_EQ(std::string(info.dateTimeOriginal), "2024:05:06 07:08:10");
    // Resolutions are kept as numerator and denominator in hundredths: 7200 / 100 is 72.
    EXPECT_EQ(info.xResolution[0], 7200u);
    EXPECT_EQ(info.xResolution[1], 100u);
}

TEST_F(PolyImagePro, SavesEachKindOfTheRecordWithProfileAndExif)
{
    const std::vector<std::uint8_t> adobe = platform::ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    const struct {
        int fileKind;
        int sizeType;
        const char* name;
        int fileType;
        // What the written file should carry. The record and the profile are passed for each kind,
        // but a PNG keeps only the profile and a BMP neither.
        bool profile;
        bool exif;
    } cases[] = {
        {ImageExifInfo::kExifJpeg, 1, "a.jpg", CFLPolyImagePro::kFileTypeJpeg, true, true},
        {ImageExifInfo::kExifTiff, 3, "b.tif", CFLPolyImagePro::kFileTypeTiffYcc, true, true},
        {ImageExifInfo::kTiff, 0, "c.tif", CFLPolyImagePro::kFileTypeTiffRgb, true, true},
        {ImageExifInfo::kPng, 0, "d.png", CFLPolyImagePro::kFileTypePng, true, false},
        {ImageExifInfo::kBmp, 0, "e.bmp", CFLPolyImagePro::kFileTypeBmp, false, false},
    };
    for (const auto& c : cases) {
        ImageExifInfo info;
        info.fileKind = c.fileKind;
        info.sizeType = c.sizeType;
        info.make = "Maker";
        // The size type matters beside the kind: the Exif TIFF with size type 3 is written as YCC,
        // the plain TIFF with 0 as RGB.
        EXPECT_EQ(CFLPolyImagePro::FileTypeOfRecord(info), c.fileType) << c.name;
        IccProfileBuffer profile;
        profile.bytes = adobe;
        const PackedDib dib = Dib();
        ASSERT_EQ(library_.SaveDibAsSource(dib, Path(c.name).c_str(), &info, &profile), 0) << c.name;
        platform::MovableMemory::Free(dib);
        EXPECT_EQ(QImage(QString::fromStdString(Path(c.name))).size(), QSize(30, 20)) << c.name;
        // Compares two truth values, so for the BMP the test passes only if the embedded profile
        // differs from the one handed in.
        EXPECT_EQ(platform::ColourProfiles::EmbeddedProfile(Path(c.name)) == adobe, c.profile) << c.name;
        EXPECT_EQ(HasExif(Path(c.name)), c.exif) << c.name;
    }
    // A default record names no file kind, so no format can be derived and the call is refused
    // although the DIB and the path are usable.
    ImageExifInfo none;
    const PackedDib dib = Dib();
    EXPECT_EQ(library_.SaveDibAsSource(dib, Path("f.jpg").c_str(), &none, nullptr), CFLPolyImagePro::kBadArgument);
    platform::MovableMemory::Free(dib);
}

TEST_F(PolyImagePro, AFailedWriteIsReportedAndLeavesNoFile)
{
    ImageExifInfo info;
    info.fileKind = ImageExifInfo::kJpeg;
    const PackedDib dib = Dib();
    // The folder's own path is used as the target, which cannot be opened as a file for writing.
    const std::string folder = folder_.path().toStdString();
    EXPECT_EQ(library_.SaveDibAsSource(dib, folder.c_str(), &info, nullptr), CFLPolyImagePro::kNotWritten);
    // A regular file where the next path needs a folder, so nothing can be created below it.
    Write("file", "x");
    EXPECT_EQ(library_.SaveDibAsSource(dib, Path("file/below.jpg").c_str(), &info, nullptr),
              CFLPolyImagePro::kNotWritten);
    EXPECT_EQ(library_.SaveDib(nullptr, Path("x.jpg").c_str(), CFLPolyImagePro::kFileTypeJpeg, &info, nullptr),
              CFLPolyImagePro::kBadArgument);
    // 77 is none of the file types, and is refused as an argument rather than reported as a failed
    // write.
    EXPECT_EQ(library_.SaveDib(dib, Path("x.jpg").c_str(), 77, &info, nullptr), CFLPolyImagePro::kBadArgument);
    platform::MovableMemory::Free(dib);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("x.jpg"))));
}

TEST(PolyImageProExif, WritingFillsDefaultsAndCutsLongTexts)
{
    ImageExifInfo info;
    // 200 characters are cut to 127 while 128 pass whole. The cut is made in the record too, so
    // the call changes its input.
    info.model = std::string(200, 'm');
    info.make = std::string(128, 'k');
    ImagingExif exif;
    EXPECT_EQ(CFLPolyImagePro::WriteExifInfo(&exif, &info), 1);
    // The record sets neither version nor colour space, so both get defaults. The missing
    // resolution becomes 0.
    EXPECT_EQ(exif.version, "0210");
    EXPECT_EQ(exif.colorSpace, std::uint16_t{0xFFFF});
    EXPECT_EQ(exif.model.size(), 127u);
    EXPECT_EQ(info.model->size(), 127u);
    EXPECT_EQ(exif.make.size(), 128u);
    EXPECT_EQ(exif.xResolution, 0.0);

    // Numerator first, then denominator: 300 / 1 gives 300, and 150 / 2 gives 75.
    info.xResolution[0] = 300;
    info.xResolution[1] = 1;
    info.yResolution[0] = 150;
    info.yResolution[1] = 2;
    // Copies the four characters without a terminating zero.
    std::memcpy(info.exifVersion, "0220", 4);
    info.colorSpace = 1;
    // Writes into the same ImagingExif again, so the values of the record have to replace the
    // defaults left by the first call.
    CFLPolyImagePro::WriteExifInfo(&exif, &info);
    EXPECT_EQ(exif.version, "0220");
    EXPECT_EQ(exif.colorSpace, std::uint16_t{1});
    EXPECT_EQ(exif.xResolution, 300.0);
    EXPECT_EQ(exif.yResolution, 75.0);
    EXPECT_EQ(CFLPolyImagePro::WriteExifInfo(nullptr, &info), 0);
}

TEST(PolyImageProExif, ReadingKeepsShortDatesOnly)
{
    ImagingExif exif;
    // 19 characters, the full length of an Exif date. The 20 characters of the next one are too
    // long, and that field is left empty instead of being cut to a wrong date.
    exif.dateTime = "2024:05:06 07:08:09";
    exif.dateTimeOriginal = std::string(20, '1');
    exif.xResolution = 72.5;
    ImageExifInfo info;
    EXPECT_EQ(CFLPolyImagePro::ReadExifInfo(&exif, &info), 1);
    EXPECT_STREQ(info.dateTime, "2024:05:06 07:08:09");
    EXPECT_EQ(info.dateTimeOriginal[0], 0);
    EXPECT_EQ(info.colorSpace, 0xFFFF);
    // 72.5 is kept as 7250 / 100, which holds two decimals.
    EXPECT_EQ(info.xResolution[0], 7250u);
    EXPECT_EQ(info.xResolution[1], 100u);
    // A denominator of 0 marks a resolution that the file did not give.
    EXPECT_EQ(info.yResolution[1], 0u);

    // A resolution from a damaged file too large for hundredths is held at
    // the greatest numerator rather than wrapped.
    exif.yResolution = 4.0e9;
    CFLPolyImagePro::ReadExifInfo(&exif, &info);
    // In hundredths the value would be 4e11, beyond the 32-bit maximum. The denominator stays 100,
    // so the record then holds about 42.9 million.
    EXPECT_EQ(info.yResolution[0], 4294967295u);
    EXPECT_EQ(info.yResolution[1], 100u);
}

TEST_F(PolyImagePro, DecodesWhatTheBitmapLoaderCannot)
{
    // A CMYK TIFF, whose colour model the bitmap loader leaves to the library.
    const std::string path = Path("cmyk.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_TRUE(tiff);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 8);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    // Separated means ink amounts, here four to a pixel and stored side by side, so a row takes 8
    // * 4 = 32 bytes.
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Zero is no ink. The loop sets the second of each four samples, which leaves magenta alone on
    // the page.
    std::vector<std::uint8_t> row(8 * 4, 0);
    for (int x = 0; x < 8; ++x)
        row[std::size_t(x) * 4 + 1] = 255;  // full magenta
    for (std::uint32_t y = 0; y < 4; ++y)
        TIFFWriteScanline(tiff, row.data(), y, 0);
    // Closing writes the TIFF directory, so the file cannot be read before this.
    TIFFClose(tiff);

    const auto bitmap = library_.LoadBitmap(path.c_str(), nullptr);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 8);
    // Magenta ink takes away green and leaves red and blue. The bounds are wide because the exact
    // values depend on how CMYK is converted.
    const QRgb pixel = bitmap->Image().pixel(2, 2);
    EXPECT_GT(qRed(pixel), 200);
    EXPECT_LT(qGreen(pixel), 60);
    EXPECT_GT(qBlue(pixel), 200);
    // Data that is no picture gives an empty result instead of a bitmap.
    EXPECT_FALSE(library_.LoadBitmap(Write("junk.bin", "no picture").c_str(), nullptr));
}

}  // namespace
