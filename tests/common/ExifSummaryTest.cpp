/*
 * Checks the several readers that fill an Exif summary or transfer record from picture files
 * written on the spot. The fixture makes small JPEG, PNG and GIF files in a temporary folder, and
 * the tests hand their paths, or a gfx::SourceFile made from them, to one reader at a time. The
 * readers differ in which fields they fill, how they word them and which codes they return, and
 * the expectations pin those differences down. Where two readers must agree, the same file goes
 * through both and the results are compared field by field.
 */
#include "common/ExifSummary.h"

#include "common/DibInfoHeader.h"
#include "common/ImageExifInfo.h"
#include "platform/gfx/SourceFile.h"
#include "support/ExifTestPicture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// GoogleTest builds a new fixture for each test, so file names may repeat between tests without
// clashing. The helpers return the path they wrote to, which lets a call stand directly as a
// reader's argument.
class ExifSummaryFiles : public ::testing::Test {
protected:
    // Builds a path only; nothing is created, so it also serves to name a missing file.
    std::string Path(const char* name) const { return (folder_.path() + '/' + name).toStdString(); }

    std::string PlainJpeg(const char* name) const
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(qRgb(30, 60, 90));
        const std::string path = Path(name);
        // The helpers use EXPECT because ASSERT returns without a value and so does not compile in
        // a function that returns a string.
        EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG", 85));
        return path;
    }

    std::string ExifJpeg(const char* name, const ExifTestValues& values) const
    {
        const std::string path = Path(name);
        EXPECT_TRUE(WriteExifTestJpeg(path, values));
        return path;
    }

    std::string Gif(const char* name) const
    {
        // The GIF is written from bytes because Qt's GIF support reads but does not write the
        // format.
        static const unsigned char kOnePixel[] = {
            'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
            '!', 0xF9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
        const std::string path = Path(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(kOnePixel), sizeof kOnePixel);
        return path;
    }

    std::string Png(const char* name) const
    {
        QImage image(5, 5, QImage::Format_RGB32);
        image.fill(Qt::green);
        const std::string path = Path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    // Deletes the folder and the pictures in it when the fixture is destroyed.
    QTemporaryDir folder_;
};

TEST_F(ExifSummaryFiles, TheExifReaderFillsTheSummary)
{
    // Empty braces take the default values of ExifTestValues, which the expectations below spell
    // out.
    const std::string path = ExifJpeg("summary.jpg", {});
    EXIF_SUMMARY_INFO info{};
    ASSERT_TRUE(ReadExifSummary(path.c_str(), &info));
    EXPECT_STREQ(info.fileName, "summary.jpg");
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 20);
    EXPECT_EQ(info.sizeType, 2);
    EXPECT_STREQ(info.sizeTypeName, "Exif JPEG(4:2:0)");
    EXPECT_STREQ(info.dateTimeOriginal, "2024:05:06 07:08:10");
    EXPECT_STREQ(info.dateTimeDigitized, "2024:05:06 07:08:11");
    EXPECT_STREQ(info.description, "Harbour");
    EXPECT_STREQ(info.userComment, "A day at sea");
    EXPECT_EQ(info.userCommentCode, 1);
    EXPECT_STREQ(info.userCommentCodeName, "ASCII");
    EXPECT_STREQ(info.artist, "A. Photographer");
    EXPECT_STREQ(info.copyright1, "Photographer");
    EXPECT_STREQ(info.copyright2, "Editor");
    EXPECT_STREQ(info.make, "Maker");
    EXPECT_STREQ(info.model, "Model 7");
    EXPECT_STREQ(info.xResolutionText, "72(dpi)");
    EXPECT_STREQ(info.yResolutionText, "300(dpi)");
    // The fraction is kept as stored, numerator then denominator: 72/1 here gives the text
    // "72(dpi)" above.
    EXPECT_EQ(info.xResolution[0], 72u);
    EXPECT_EQ(info.xResolution[1], 1u);
    EXPECT_STREQ(info.exifVersionText, "Exif Version 2.20");
    EXPECT_EQ(info.colorSpace, 1);
    // Without an embedded thumbnail its fields stay empty.
    EXPECT_EQ(info.thumbnailWidth, 0);
    EXPECT_EQ(info.thumbnailHeight, 0);
    EXPECT_EQ(info.thumbnailSizeType, 0);
    EXPECT_STREQ(info.thumbnailSizeTypeName, "");
}

TEST_F(ExifSummaryFiles, TheEmbeddedThumbnailIsReadAsADib)
{
    ExifTestValues values;
    values.thumbnail = true;
    const std::string path = ExifJpeg("thumb.jpg", values);
    EXIF_SUMMARY_INFO info{};
    ASSERT_TRUE(ReadExifSummary(path.c_str(), &info));
    // The thumbnail's size is its own, 16 x 12, not that of the 40 x 20 picture around it.
    EXPECT_EQ(info.thumbnailWidth, 16);
    EXPECT_EQ(info.thumbnailHeight, 12);
    EXPECT_EQ(info.thumbnailSizeType, 2);
    EXPECT_STREQ(info.thumbnailSizeTypeName, "Exif JPEG(4:2:0)");

    PackedDib dib = nullptr;
    ASSERT_EQ(ExiftoolReadThumbnail(path.c_str(), &dib), 0);
    // The DIB comes back as a movable memory handle, so it must be locked before the header can be
    // read.
    const auto* header = static_cast<const DibInfoHeader*>(platform::MovableMemory::Lock(dib));
    EXPECT_EQ(header->biWidth, 16);
    EXPECT_EQ(header->biHeight, 12);
    EXPECT_EQ(header->biBitCount, 24);
    // The caller owns the handle: unlock it first, then free it. header must not be used after
    // this.
    platform::MovableMemory::Unlock(dib);
    platform::MovableMemory::Free(dib);

    // A non-null marker, never dereferenced, proves that the reader itself sets the handle to null
    // when it returns 1 for a file without a thumbnail.
    dib = reinterpret_cast<PackedDib>(1);
    EXPECT_EQ(ExiftoolReadThumbnail(ExifJpeg("none.jpg", {}).c_str(), &dib), 1);
    EXPECT_EQ(dib, nullptr);
}

// Exif stores 0xFFFF for an uncalibrated colour space. Up to version 0220 the readers report it as
// 2, from 0221 on it stays 0xFFFF, and a stored 1 is left alone whatever the version.
TEST_F(ExifSummaryFiles, UncalibratedColourOfOldFilesMeansAdobeRgb)
{
    struct Case {
        const char* version;
        std::uint16_t stored;
        std::uint16_t summarised;
    };
    // 0220 and 0221 sit on either side of the limit; the last row shows that an old version alone
    // changes nothing.
    const Case cases[] = {{"0210", 0xFFFF, 2}, {"0220", 0xFFFF, 2}, {"0221", 0xFFFF, 0xFFFF}, {"0210", 1, 1}};
    for (const Case& c : cases) {
        ExifTestValues values;
        values.version = c.version;
        values.colorSpace = c.stored;
        const std::string path = ExifJpeg("colour.jpg", values);
        EXIF_SUMMARY_INFO info{};
        ASSERT_TRUE(ReadExifSummary(path.c_str(), &info));
        EXPECT_EQ(info.colorSpace, c.summarised) << c.version << " " << c.stored;
        // The transfer record has to apply the same rule as the summary, so both read the same
        // file.
        const ImageExifInfo record(path.c_str());
        EXPECT_EQ(record.colorSpace, c.summarised) << c.version << " " << c.stored;
    }
}

TEST_F(ExifSummaryFiles, ResolutionTextsAndLongCommentsStayInTheirFields)
{
    ExifTestValues values;
    values.xResolution[0] = 5;
    // A zero denominator must not be divided by: 5/0 gives the text "0(dpi)".
    values.xResolution[1] = 0;
    // Longer than the field, so the comment is cut to 255 characters and still ends with a
    // terminator.
    values.comment = std::string(300, 'c');
    const std::string path = ExifJpeg("long.jpg", values);
    EXIF_SUMMARY_INFO info{};
    // Filling the field to its last byte leaves no terminator, so the comparison below holds only
    // if the reader ends the name itself.
    std::memset(info.userCommentCodeName, 'z', sizeof info.userCommentCodeName);
    ASSERT_TRUE(ReadExifSummary(path.c_str(), &info));
    EXPECT_STREQ(info.xResolutionText, "0(dpi)");
    EXPECT_EQ(std::strlen(info.userComment), 255u);
    EXPECT_STREQ(info.userCommentCodeName, "ASCII");
}

TEST_F(ExifSummaryFiles, FilesWithoutExifHaveNoSummary)
{
    EXIF_SUMMARY_INFO info{};
    // A JPEG without Exif, another format, a missing file and a null path give the same plain
    // false.
    EXPECT_FALSE(ReadExifSummary(PlainJpeg("plain.jpg").c_str(), &info));
    EXPECT_FALSE(ReadExifSummary(Png("plain.png").c_str(), &info));
    EXPECT_FALSE(ReadExifSummary(Path("missing.jpg").c_str(), &info));
    EXPECT_FALSE(ReadExifSummary(nullptr, &info));
}

// The listing's summary, read from the JPEG's own segments, holds what the
// Exif library's gives in every field a listing keeps.
TEST_F(ExifSummaryFiles, TheListingSummaryKeepsWhatTheExifLibraryGives)
{
    struct Row {
        const char* name;
        const char* version;
        std::uint16_t colorSpace;
        bool thumbnail;
    };
    // The rows vary what could make the two readers part: an old and a newer version with an
    // uncalibrated colour space, an embedded thumbnail, and an empty version.
    const Row rows[] = {
        {"srgb.jpg", "0220", 1, false},
        {"old-uncalibrated.jpg", "0210", 0xFFFF, true},
        {"uncalibrated.jpg", "0230", 0xFFFF, false},
        {"no-version.jpg", "", 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExifTestValues values;
        values.version = row.version;
        values.colorSpace = row.colorSpace;
        values.thumbnail = row.thumbnail;
        // One source serves both readers, so the second must work on a file the first has already
        // read.
        const gfx::SourceFile source(ExifJpeg(row.name, values));
        EXIF_SUMMARY_INFO full{};
        ASSERT_TRUE(ReadExifSummary(source, &full));
        EXIF_SUMMARY_INFO listing{};
        ASSERT_TRUE(ReadListingExifSummary(source, &listing));
        // Only these fields are compared; the listing reader is not held to the others, such as
        // the comment or the artist.
        EXPECT_STREQ(listing.fileName, full.fileName);
        EXPECT_EQ(listing.width, full.width);
        EXPECT_EQ(listing.height, full.height);
        EXPECT_EQ(listing.sizeType, full.sizeType);
        EXPECT_STREQ(listing.sizeTypeName, full.sizeTypeName);
        EXPECT_STREQ(listing.dateTimeOriginal, full.dateTimeOriginal);
        EXPECT_STREQ(listing.make, full.make);
        EXPECT_STREQ(listing.exifVersionText, full.exifVersionText);
        EXPECT_EQ(listing.colorSpace, full.colorSpace);
    }
    EXIF_SUMMARY_INFO none{};
    EXPECT_FALSE(ReadListingExifSummary(gfx::SourceFile(PlainJpeg("plain.jpg")), &none));
    EXPECT_FALSE(ReadListingExifSummary(gfx::SourceFile(Png("plain.png")), &none));
}

TEST_F(ExifSummaryFiles, TheImagingLibraryFillsWhatItReadsAndNothingElse)
{
    EXIF_SUMMARY_INFO info{};
    // Marks a field this reader does not fill, to show that it leaves existing content in place.
    std::strcpy(info.userComment, "kept");
    ASSERT_EQ(ReadExifSummaryWithPolyImage(ExifJpeg("exif.jpg", {}).c_str(), &info), 0);
    // This reader reports the plain kind 1 without the chroma sampling, where ReadExifSummary
    // gives 2 and "Exif JPEG(4:2:0)".
    EXPECT_EQ(info.sizeType, 1);
    EXPECT_STREQ(info.sizeTypeName, "Exif JPEG");
    EXPECT_STREQ(info.make, "Maker");
    EXPECT_STREQ(info.dateTimeOriginal, "2024:05:06 07:08:10");
    // The same 72 dpi as a different fraction, 7200/100, so compare values from different readers
    // by their quotient.
    EXPECT_EQ(info.xResolution[0], 7200u);
    EXPECT_EQ(info.xResolution[1], 100u);
    EXPECT_STREQ(info.userComment, "kept");
    EXPECT_EQ(info.xResolutionText[0], 0);

    EXIF_SUMMARY_INFO plain{};
    // A PNG gives code 6 and leaves the summary empty.
    EXPECT_EQ(ReadExifSummaryWithPolyImage(Png("plain.png").c_str(), &plain), 6);
    EXPECT_STREQ(plain.make, "");
}

TEST_F(ExifSummaryFiles, PropertyItemsFillTheSummaryOfKnownFormats)
{
    EXIF_SUMMARY_INFO info{};
    ASSERT_EQ(ReadExifSummaryWithGdiplus(ExifJpeg("exif.jpg", {}).c_str(), &info), 0);
    EXPECT_EQ(info.sizeType, 0);
    EXPECT_STREQ(info.make, "Maker");
    EXPECT_STREQ(info.model, "Model 7");
    EXPECT_STREQ(info.description, "Harbour");
    EXPECT_STREQ(info.artist, "A. Photographer");
    EXPECT_STREQ(info.copyright1, "Photographer");
    EXPECT_STREQ(info.dateTimeOriginal, "2024:05:06 07:08:10");
    EXPECT_EQ(info.yResolution[0], 300u);
    // The version stays as the four stored digits here; ReadExifSummary turns them into "Exif
    // Version 2.20".
    EXPECT_STREQ(info.exifVersionText, "0220");
    EXPECT_EQ(info.colorSpace, 1);
    EXPECT_STREQ(info.userComment, "");  // not among the items this reader takes

    EXIF_SUMMARY_INFO png{};
    // 9 is a marker: a known format without Exif still succeeds and resets it to 0, while the GIF
    // below is refused with -1 before the field is touched.
    png.sizeType = 9;
    EXPECT_EQ(ReadExifSummaryWithGdiplus(Png("plain.png").c_str(), &png), 0);
    EXPECT_EQ(png.sizeType, 0);

    EXIF_SUMMARY_INFO gif{};
    gif.sizeType = 9;
    EXPECT_EQ(ReadExifSummaryWithGdiplus(Gif("one.gif").c_str(), &gif), -1);
    EXPECT_EQ(gif.sizeType, 9);

    EXPECT_EQ(ReadExifSummaryWithGdiplus(Path("missing.jpg").c_str(), &info), 6);
}

TEST_F(ExifSummaryFiles, TheTransferRecordTakesExifThenTheBitmap)
{
    // The constructor does the reading, so the record is complete as soon as it exists.
    const ImageExifInfo exif(ExifJpeg("exif.jpg", {}).c_str());
    EXPECT_EQ(exif.fileKind, ImageExifInfo::kExifJpeg);
    EXPECT_EQ(exif.sizeType, 2);
    EXPECT_STREQ(exif.sizeTypeName, "Exif JPEG(4:2:0)");
    EXPECT_EQ(exif.make, "Maker");
    EXPECT_EQ(exif.copyright, "Photographer");
    EXPECT_EQ(exif.exifOrientation, 6);
    // The version is compared by its length of four, so no terminator is needed after it.
    EXPECT_EQ(std::string(exif.exifVersion, 4), "0220");
    // The three dates in the test file differ by one second each: :09 here, :10 for the original
    // and :11 for the digitized date. Mixing them up would therefore show.
    EXPECT_STREQ(exif.dateTime, "2024:05:06 07:08:09");
    EXPECT_EQ(exif.xResolution[0], 72u);
    EXPECT_FALSE(exif.flashPixVersion[0]);

    struct Case {
        const char* name;
        std::string path;
        int fileKind;
    };
    // The pictures are written while this table is built, before the first record is read.
    const Case cases[] = {
        {"JPEG without Exif", PlainJpeg("plain.jpg"), ImageExifInfo::kJpeg},
        {"PNG", Png("plain.png"), ImageExifInfo::kPng},
        {"GIF", Gif("one.gif"), ImageExifInfo::kUnknown},
        {"missing file", Path("missing.jpg"), ImageExifInfo::kUnknown},
    };
    for (const Case& c : cases) {
        // A file that is unknown or missing still yields a usable record: kind kUnknown, size type
        // 0 and no make.
        const ImageExifInfo record(c.path.c_str());
        EXPECT_EQ(record.fileKind, c.fileKind) << c.name;
        EXPECT_EQ(record.sizeType, 0) << c.name;
        EXPECT_FALSE(record.make.has_value()) << c.name;
    }
}

}  // namespace
