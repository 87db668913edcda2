/*
 * Saves small generated pictures through ImagingLibrary and reads them back, checking the kind,
 * size, colour profile, Exif fields and pixel layout that return. The tests share a fixture that
 * builds gradients and puts files in a folder, so each test passes paths or raw bytes to the
 * library and compares its answers with what was written. Failures are checked as well: a refused
 * read or write has to leave the caller's structure or the folder as it was. The later tests take
 * JPEG bytes straight to the reducing decoders and write single Exif properties into a finished
 * file.
 */
#include "platform/images/ImagingLibrary.h"

#include "platform/ColourProfile.h"
#include "platform/ColourProfiles.h"
#include "platform/images/ExifPropertyItems.h"
#include "platform/images/JpegFileDecoder.h"
#include "support/ImageFilesFixture.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>

using platform::ImagingExif;
using platform::ImagingFileInfo;
using platform::ImagingFileType;
using platform::ImagingLibrary;

namespace {

class ImagingFiles : public ImageFilesFixture {
protected:
    bool Exists(const std::string& path) const { return QFileInfo::exists(QString::fromStdString(path)); }
};

TEST_F(ImagingFiles, TellsTheKindAndSizeOfFiles)
{
    const QImage picture = Gradient(30, 20);
    const struct {
        const char* name;
        const char* kind;
        ImagingFileType type;
    } files[] = {{"a.jpg", "JPEG", ImagingFileType::Jpeg},
                 {"a.tif", "TIFF", ImagingFileType::TiffRgb},
                 {"a.png", "PNG", ImagingFileType::Png},
                 {"a.bmp", "BMP", ImagingFileType::Bmp}};
    for (const auto& file : files) {
        ImagingFileInfo info;
        ASSERT_TRUE(ImagingLibrary::ReadFileInfo(Save(file.name, picture, file.kind), &info)) << file.name;
        EXPECT_EQ(info.type, file.type) << file.name;
        EXPECT_EQ(info.width, 30) << file.name;
        EXPECT_EQ(info.height, 20) << file.name;
        EXPECT_FALSE(info.hasExif) << file.name;
    }
    // The structure may be written only on success: the width of 7 set here has to survive both a
    // file that does not exist and one that exists but holds plain text.
    ImagingFileInfo untouched;
    untouched.width = 7;
    EXPECT_FALSE(ImagingLibrary::ReadFileInfo(Path("missing.png"), &untouched));
    EXPECT_FALSE(ImagingLibrary::ReadFileInfo(Write("junk.txt", "text"), &untouched));
    EXPECT_EQ(untouched.width, 7);
}

TEST_F(ImagingFiles, WritesEachKindWithProfileAndExif)
{
    const std::vector<std::uint8_t> adobe
        = platform::ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    ImagingExif exif;
    exif.make = "Maker";
    exif.model = "Model 7";
    exif.dateTimeOriginal = "2024:05:06 07:08:10";
    exif.version = "0220";
    exif.colorSpace = 1;
    exif.xResolution = 300;
    exif.yResolution = 300;
    exif.resolutionUnit = 2;
    const struct {
        const char* name;
        ImagingFileType type;
        // Differs from the type asked for in one row: a TIFF saved as TiffYcc is reported as
        // TiffRgb when its header is read.
        ImagingFileType readAs;
        // Whether exactly the bytes handed to Save come back. False for BMP, where an empty answer
        // and a different profile would both satisfy the comparison.
        bool profile;
        bool exif;
    } cases[] = {
        {"a.jpg", ImagingFileType::Jpeg, ImagingFileType::Jpeg, true, true},
        {"a.tif", ImagingFileType::TiffRgb, ImagingFileType::TiffRgb, true, true},
        {"b.tif", ImagingFileType::TiffYcc, ImagingFileType::TiffRgb, true, true},
        {"a.png", ImagingFileType::Png, ImagingFileType::Png, true, false},
        {"a.bmp", ImagingFileType::Bmp, ImagingFileType::Bmp, false, false},
    };
    for (const auto& c : cases) {
        const std::string path = Path(c.name);
        // Every kind gets the same profile and Exif fields, and Save has to succeed even where the
        // format drops them: the PNG row still returns true and then reads back without Exif.
        ASSERT_TRUE(ImagingLibrary::Save(path, Gradient(30, 20), c.type, 96, adobe, &exif)) << c.name;
        ImagingFileInfo info;
        ASSERT_TRUE(ImagingLibrary::ReadFileInfo(path, &info)) << c.name;
        EXPECT_EQ(info.type, c.readAs) << c.name;
        EXPECT_EQ(platform::ColourProfiles::EmbeddedProfile(path) == adobe, c.profile) << c.name;
        EXPECT_EQ(info.hasExif, c.exif) << c.name;
        if (c.exif) {
            EXPECT_EQ(info.exif.make, "Maker") << c.name;
            EXPECT_EQ(info.exif.dateTimeOriginal, "2024:05:06 07:08:10") << c.name;
            EXPECT_NEAR(info.exif.xResolution, 300.0, 0.01) << c.name;
            EXPECT_EQ(info.exif.colorSpace, std::uint16_t{1}) << c.name;
        }
    }
}

TEST_F(ImagingFiles, AWriteThatCannotHappenFailsAndLeavesNothing)
{
    // A plain file in the place of a folder, so that "file/below.jpg" names a path no file system
    // can create.
    Write("file", "x");
    // The folder itself, a path below a plain file and a path in a folder that was not made. With
    // four kinds each that gives twelve saves, and no encoder may report success.
    const std::string targets[] = {folder_.path().toStdString(), Path("file/below.jpg"), Path("none/below.png")};
    for (const std::string& target : targets) {
        for (const ImagingFileType type : {ImagingFileType::Jpeg, ImagingFileType::TiffRgb, ImagingFileType::Png,
                                           ImagingFileType::Bmp}) {
            EXPECT_FALSE(ImagingLibrary::Save(target, Gradient(8, 8), type, 96, {}, nullptr)) << target;
        }
    }
    // Here the paths can be written, so the refusal has to come from the null picture and the
    // unknown kind. The checks for existence then show that no empty file was left behind.
    EXPECT_FALSE(ImagingLibrary::Save(Path("null.jpg"), QImage(), ImagingFileType::Jpeg, 96, {}, nullptr));
    EXPECT_FALSE(ImagingLibrary::Save(Path("kind.jpg"), Gradient(8, 8), ImagingFileType::Unknown, 96, {}, nullptr));
    EXPECT_FALSE(Exists(Path("null.jpg")));
    EXPECT_FALSE(Exists(Path("kind.jpg")));
}

TEST_F(ImagingFiles, DecodesToThirtyTwoBitsWithTheExifFields)
{
    ImagingExif exif;
    exif.make = "Maker";
    ASSERT_TRUE(ImagingLibrary::Save(Path("e.jpg"), Gradient(30, 20), ImagingFileType::Jpeg, 96, {}, &exif));
    ImagingExif read;
    bool hasExif = false;
    const QImage image = ImagingLibrary::Decode(Path("e.jpg"), &read, &hasExif);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_TRUE(hasExif);
    EXPECT_EQ(read.make, "Maker");
    // A start marker followed by text looks like a JPEG at first but gives a null image. Both
    // output pointers may be null.
    EXPECT_TRUE(ImagingLibrary::Decode(Write("junk.jpg", "\xFF\xD8junk"), nullptr, nullptr).isNull());
}

TEST_F(ImagingFiles, TiffDecodingKeepsTheImageAllocationLimit)
{
    const std::string tiff = Save("big.tif", Gradient(600, 500), "TIFF");
    const int limit = QImageReader::allocationLimit();
    // The limit counts megabytes and belongs to the whole process, so it is put back before
    // anything is checked. The picture takes 600 x 500 x 4 = 1,200,000 bytes, just over the
    // 1,048,576 allowed; the same file decoding afterwards shows that the limit alone caused the
    // refusal.
    QImageReader::setAllocationLimit(1);
    const QImage refused = ImagingLibrary::Decode(tiff, nullptr, nullptr);
    QImageReader::setAllocationLimit(limit);
    EXPECT_TRUE(refused.isNull());
    EXPECT_EQ(ImagingLibrary::Decode(tiff, nullptr, nullptr).size(), QSize(600, 500));
}

// Reduced decodes come in Qt's 32-bit layout: the channels in their places
// and every pixel opaque, whichever reduction is asked for.
TEST_F(ImagingFiles, ReducedJpegDecodesKeepTheColoursOpaqueIn32Bits)
{
    QImage flat(320, 240, QImage::Format_RGB32);
    flat.fill(qRgb(200, 40, 90));
    const QByteArray bytes = ReadAll(Save("flat.jpg", flat, "JPEG"));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    const struct {
        const char* how;
        QImage decoded;
    } rows[] = {
        {"reduced", platform::DecodeJpegReduced(data, size, 40, 30, nullptr)},
        {"covering", platform::DecodeJpegCoveringBox(data, size, 100, 100, nullptr)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        // Stops here on a null image or another layout, since the next line reads the row as
        // 32-bit pixels and needs both a row and that width.
        ASSERT_EQ(row.decoded.format(), QImage::Format_RGB32);
        const QRgb pixel = reinterpret_cast<const QRgb*>(row.decoded.constScanLine(row.decoded.height() / 2))[1];
        EXPECT_EQ(qAlpha(pixel), 255);
        // JPEG is lossy, so each channel may move by 6. Swapped channels would still show, as 200,
        // 40 and 90 lie much further apart.
        EXPECT_NEAR(qRed(pixel), 200, 6);
        EXPECT_NEAR(qGreen(pixel), 40, 6);
        EXPECT_NEAR(qBlue(pixel), 90, 6);
    }
}

TEST_F(ImagingFiles, ReducedJpegDecodingStaysAboveTwiceTheTarget)
{
    const QByteArray photo = ReadAll(Save("photo.jpg", Gradient(1600, 1200), "JPEG"));
    const auto decode = [](const QByteArray& bytes, int targetWidth, int targetHeight, QSize* full) {
        return platform::DecodeJpegReduced(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size()), targetWidth, targetHeight, full);
    };
    // The sizes step through whole, half, quarter and eighth. For 200 x 150, twice the target is
    // 400 x 300, met exactly by the quarter. For 160 x 160 the quarter also serves, although its
    // height of 300 is below 320: the picture fitted into that box is only 160 x 120. A 1 x 1
    // target stops at the eighth, the smallest step.
    const struct {
        int targetWidth;
        int targetHeight;
        QSize decoded;
    } cases[] = {
        {200, 150, QSize(400, 300)}, {160, 160, QSize(400, 300)}, {100, 100, QSize(200, 150)},
        {800, 600, QSize(1600, 1200)}, {1, 1, QSize(200, 150)},
    };
    for (const auto& c : cases) {
        QSize full;
        const QImage image = decode(photo, c.targetWidth, c.targetHeight, &full);
        EXPECT_EQ(image.size(), c.decoded) << c.targetWidth;
        EXPECT_EQ(full, QSize(1600, 1200));
    }
    // Half a stream gives a null image, not a picture with its lower part filled in.
    EXPECT_TRUE(decode(photo.left(photo.size() / 2), 100, 100, nullptr).isNull());
}

TEST_F(ImagingFiles, PropertyItemsAreWrittenWithoutTheFileLayout)
{
    const std::string path = Save("p.jpg", Gradient(16, 16), "JPEG");
    gfx::PropertyItem make{271, gfx::kPropertyTypeAscii, {'M', 'k', 0}};
    // The value 99 contradicts the real width of 16, so writing it would make the Exif block
    // disagree with the picture.
    gfx::PropertyItem width{256, gfx::kPropertyTypeShort, {99, 0}};
    gfx::PropertyItem orientation{274, gfx::kPropertyTypeShort, {6, 0}};
    gfx::PropertyItem unknown{0xBEEF, gfx::kPropertyTypeShort, {1, 0}};
    // Tag 1 is numbered within the GPS directory, not the main one, so the writer has to place it
    // by its tag.
    gfx::PropertyItem latitudeRef{1, gfx::kPropertyTypeAscii, {'N', 0}};
    // Succeeds although two of the five items are left out: tags describing the file's layout and
    // unknown tags are skipped without failing the rest.
    ASSERT_TRUE(platform::WriteExifPropertyItems(path, {make, width, orientation, unknown, latitudeRef}));
    const auto items = platform::ReadExifPropertyItems(path);
    const auto has = [&items](std::uint32_t tag) {
        return std::any_of(items.begin(), items.end(), [tag](const gfx::PropertyItem& item) { return item.tag == tag; });
    };
    EXPECT_TRUE(has(271));
    EXPECT_TRUE(has(274));
    EXPECT_TRUE(has(1));
    EXPECT_FALSE(has(256));
    EXPECT_FALSE(has(0xBEEF));
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(16, 16));
    EXPECT_FALSE(platform::WriteExifPropertyItems(Path("missing.jpg"), {make}));
}

}  // namespace
