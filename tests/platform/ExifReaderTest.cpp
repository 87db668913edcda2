/*
 * Checks what ExifReader gives back for a JPEG with Exif values, for one without, and for files it
 * cannot use. The fixture writes the pictures into a temporary folder, and a reader opens one by
 * path before its values are asked for. Each getter answers a status and puts its value into the
 * caller's variable, so the tests check both the status and what the variable holds. A value that
 * is absent, a reader that was never opened and a success each have their own status.
 */
#include "platform/images/ExifReader.h"

#include "support/ExifTestPicture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using platform::ExifReader;
using platform::ExifShort;
using platform::ExifText;

namespace {

class ExifFiles : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (folder_.path() + '/' + name).toStdString(); }

    std::string PlainJpeg(const char* name, int width = 32, int height = 24) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(90, 140, 200));
        const std::string path = Path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG", 85));
        return path;
    }

    // The values set here are the ones the reading test looks for again; its other expected values
    // come from what ExifTestValues and WriteExifTestJpeg supply by themselves.
    std::string ExifJpeg(const char* name, bool thumbnail) const
    {
        const std::string path = Path(name);
        ExifTestValues values;
        values.version = "0230";
        values.yResolution[0] = 144;
        values.yResolution[1] = 2;
        values.orientation = 8;
        values.thumbnail = thumbnail;
        EXPECT_TRUE(WriteExifTestJpeg(path, values));
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(ExifFiles, ReadsTheValuesOfAnExifJpeg)
{
    ExifReader reader;
    ASSERT_EQ(reader.Open(ExifJpeg("exif.jpg", true)), ExifReader::kOk);

    int width = 0;
    int height = 0;
    int sizeType = 0;
    ASSERT_EQ(reader.GetImageSizeType(&width, &height, &sizeType), ExifReader::kOk);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(sizeType, platform::kExifSizeTypeJpeg420);  // libjpeg's default sampling

    ASSERT_EQ(reader.GetThumbnailSizeType(&width, &height, &sizeType), ExifReader::kOk);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 12);
    EXPECT_FALSE(reader.Thumbnail().isNull());

    struct TextCase {
        ExifText which;
        const char* text;
    };
    const TextCase texts[] = {
        {ExifText::Make, "Maker"},
        {ExifText::Model, "Model 7"},
        {ExifText::Artist, "A. Photographer"},
        {ExifText::ImageDescription, "Harbour"},
        {ExifText::DateTime, "2024:05:06 07:08:09"},
        {ExifText::DateTimeOriginal, "2024:05:06 07:08:10"},
        {ExifText::DateTimeDigitized, "2024:05:06 07:08:11"},
        {ExifText::Copyright1, "Photographer"},
        {ExifText::Copyright2, "Editor"},
    };
    for (const TextCase& c : texts) {
        std::string text;
        EXPECT_EQ(reader.GetText(c.which, &text), ExifReader::kOk) << c.text;
        EXPECT_EQ(text, c.text);
    }
    std::string comment;
    // Neither this start value nor the empty comment is an expected result, so the checks below
    // pass only if the call fills in both.
    int code = -1;
    ASSERT_EQ(reader.GetUserComment(&comment, &code), ExifReader::kOk);
    EXPECT_EQ(comment, "A day at sea");
    EXPECT_EQ(code, platform::kExifCommentAscii);

    platform::ExifRational resolution;
    ASSERT_EQ(reader.GetYResolution(&resolution), ExifReader::kOk);
    // The fraction comes back as it was stored, 144/2, and is not reduced to 72/1.
    EXPECT_EQ(resolution.numerator, 144u);
    EXPECT_EQ(resolution.denominator, 2u);

    std::uint16_t value = 0;
    EXPECT_EQ(reader.GetShort(ExifShort::Orientation, &value), ExifReader::kOk);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(reader.GetShort(ExifShort::ColorSpace, &value), ExifReader::kOk);
    EXPECT_EQ(value, 1);

    char version[4] = {};
    ASSERT_EQ(reader.GetExifVersion(version), ExifReader::kOk);
    // An Exif version is four characters with no terminating zero, so the length has to be given.
    EXPECT_EQ(std::string(version, 4), "0230");
    EXPECT_EQ(reader.GetFlashPixVersion(version), ExifReader::kNoValue);
}

TEST_F(ExifFiles, AJpegWithoutExifHasNoSizeTypeNorThumbnail)
{
    ExifReader reader;
    ASSERT_EQ(reader.Open(PlainJpeg("plain.jpg")), ExifReader::kOk);
    int width = 0;
    int height = 0;
    int sizeType = 0;
    EXPECT_EQ(reader.GetImageSizeType(&width, &height, &sizeType), ExifReader::kNoValue);
    EXPECT_EQ(reader.GetThumbnailSizeType(&width, &height, &sizeType), ExifReader::kNoValue);
    EXPECT_TRUE(reader.Thumbnail().isNull());
    std::string text = "kept";
    EXPECT_EQ(reader.GetText(ExifText::Make, &text), ExifReader::kNoValue);
    // A getter that finds no value leaves the caller's text as it was.
    EXPECT_EQ(text, "kept");
}

TEST_F(ExifFiles, DamagedMissingAndOtherFilesAreRefusedWithoutThrowing)
{
    const std::string exif = ExifJpeg("cut.jpg", false);
    {
        QFile file(QString::fromStdString(exif));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Thirty bytes keep the JPEG's opening marker but end long before any picture data.
        file.resize(30);
    }
    const std::string garbage = Path("garbage.jpg");
    {
        QFile file(QString::fromStdString(garbage));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The segment claims 65535 bytes and its directory as many entries, yet the file ends
        // right there. The literal is split before "Exif" because the E would otherwise be read as
        // part of the hex escape, and the length 22 is given because the data holds zero bytes.
        file.write("\xFF\xD8\xFF\xE1\xFF\xFF" "Exif\0\0MM\0*\0\0\0\x08\xFF\xFF", 22);
    }
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::blue);
    const std::string pngPath = Path("picture.png");
    ASSERT_TRUE(png.save(QString::fromStdString(pngPath)));

    for (const std::string& path : {exif, garbage, pngPath, Path("missing.jpg")}) {
        ExifReader reader;
        int width = 0;
        int height = 0;
        int sizeType = 0;
        // Open may accept a file here, but then the size must not be reported as found. An
        // exception from either call would fail the test.
        if (reader.Open(path) == ExifReader::kOk) {
            EXPECT_NE(reader.GetImageSizeType(&width, &height, &sizeType), ExifReader::kOk) << path;
        }
    }
    ExifReader closed;
    std::string text;
    EXPECT_EQ(closed.GetText(ExifText::Make, &text), ExifReader::kNotOpen);
}

}  // namespace
