// Damaged and hostile files given to every platform reader of outside bytes:
// picture files, Exif blocks, embedded colour profiles and a hand-edited
// settings file. Each must answer its failure result cleanly (the sanitizers
// catch any read outside the input).

#include "platform/ColourProfile.h"
#include "platform/ColourProfiles.h"
#include "platform/images/ExifPropertyItems.h"
#include "platform/images/ExifReader.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFileInfo.h"
#include "platform/images/ImagingLibrary.h"
#include "platform/images/JpegFileDecoder.h"
#include "platform/system/Registry.h"
#include "support/CraftedInputs.h"
#include "support/ImageFilesFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using platform::ColourProfile;
using platform::ExifReader;
using platform::ImagingLibrary;

namespace {

class InputRobustness : public ImageFilesFixture { };

// Works on its own copy, so the caller's bytes stay as they were and calls can be nested to change
// several bytes. The position must lie inside the array.
QByteArray WithByte(QByteArray bytes, int at, char value)
{
    bytes[at] = value;
    return bytes;
}

// A little-endian TIFF of one 8-bit grey strip with the given size.
QByteArray GreyTiff(std::uint32_t width, std::uint32_t height, std::uint32_t stripBytes)
{
    using crafted::IfdEntry;
    // The 8 has to equal the number of entries listed below, because the pixels follow the
    // directory and the strip offset in tag 273 must point at them.
    const std::uint32_t pixels = crafted::TailOffset(8);
    // Sixteen bytes of pixels follow whatever the arguments claim, which is right for 4 x 4 only.
    // GreyTiff(4, 4, 0x7FFFFFFF) thus promises over two thousand million bytes and holds 16. Rows
    // per strip equal the height, which keeps the picture to one strip.
    return crafted::Tiff(
        {IfdEntry{256, gfx::kPropertyTypeLong, 1, width}, IfdEntry{257, gfx::kPropertyTypeLong, 1, height},
            IfdEntry{258, gfx::kPropertyTypeShort, 1, 8}, IfdEntry{259, gfx::kPropertyTypeShort, 1, 1},
            IfdEntry{262, gfx::kPropertyTypeShort, 1, 1}, IfdEntry{273, gfx::kPropertyTypeLong, 1, pixels},
            IfdEntry{278, gfx::kPropertyTypeLong, 1, height}, IfdEntry{279, gfx::kPropertyTypeLong, 1, stripBytes}},
        QByteArray(16, '\x80'));
}

struct PictureCase {
    const char* name;
    QByteArray bytes;
    bool refused = true;  // false: cut inside the pixels, which some decoders complete
};

// Damaged picture files: those with a damaged header no reader may take for
// a picture.
std::vector<PictureCase> DamagedPictureFiles()
{
    const QByteArray jpeg = crafted::Jpeg();
    // The position of the marker's 0xFF byte. From there the code is at +1, the segment length at
    // +2, the precision at +4, the height at +5, the width at +7 and the number of components at
    // +9, which is what the offsets in the rows below rely on.
    const int frame = crafted::FindMarker(jpeg, 0xC0);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ImageFilesFixture::Gradient(8, 8).save(&buffer, "PNG");
    }
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ImageFilesFixture::Gradient(8, 8).save(&buffer, "BMP");
    }
    // A copy, so that the rows that cut the BMP still start from an undamaged one. The width lies
    // at 18, after the 14-byte file header and the 4-byte size of the next header.
    QByteArray hugeBmp = bmp;
    crafted::PutBig32(&hugeBmp, 18, 0xFFFFFF7F);  // width 0x7FFFFFFF, little-endian
    // Literals with zero bytes inside are given their length, as they would otherwise end at the
    // first zero. The PNG cut at 33 keeps the 8-byte signature and the whole 25-byte header chunk,
    // so its size is readable but no pixels follow. Bytes 4 and 5 of the JPEG are the length of
    // its first segment, raised to 65,535 in the row about the overlong segment.
    return {
        {"empty", QByteArray()},
        {"JPEG start only", jpeg.left(2)},
        {"JPEG cut in its first segment", jpeg.left(7)},
        {"JPEG cut in its frame header", jpeg.left(frame + 6)},
        {"JPEG cut before its scan", jpeg.left(crafted::FindMarker(jpeg, 0xDA))},
        {"JPEG cut in its scan", jpeg.left(crafted::FindMarker(jpeg, 0xDA) + 20), false},
        {"JPEG of zero width", crafted::WithFrameSize(jpeg, 0, 8)},
        {"JPEG of zero height", crafted::WithFrameSize(jpeg, 16, 0)},
        {"JPEG larger than the library allows", crafted::WithFrameSize(jpeg, 65535, 65535)},
        {"JPEG with an unknown frame marker", WithByte(jpeg, frame + 1, static_cast<char>(0xC8))},
        {"JPEG with no components", WithByte(jpeg, frame + 9, 0)},
        {"JPEG segment longer than the file", WithByte(WithByte(jpeg, 4, '\xFF'), 5, '\xFF')},
        {"TIFF header only", QByteArray("II*\0", 4)},
        {"TIFF directory beyond the file", QByteArray("II*\0\xF0\xFF\xFF\x7F", 8)},
        {"TIFF of zero width", GreyTiff(0, 4, 16)},
        {"TIFF of huge width", GreyTiff(0xFFFFFFFF, 4, 16)},
        {"TIFF of huge height", GreyTiff(4, 0x80000000, 16)},
        {"TIFF strip count beyond the file", GreyTiff(4, 4, 0x7FFFFFFF), false},
        {"TIFF cut in its strip", GreyTiff(4, 4, 16).chopped(12), false},
        {"PNG cut after its header", png.left(33)},
        {"PNG cut in its data", png.left(png.size() - 20), false},
        {"BMP cut in its header", bmp.left(20)},
        {"BMP cut in its pixels", bmp.left(bmp.size() / 2), false},
        {"BMP of huge width", hugeBmp},
    };
}

TEST_F(InputRobustness, BitmapLoadersRefuseDamagedPictureFiles)
{
    for (const PictureCase& test : DamagedPictureFiles()) {
        SCOPED_TRACE(test.name);
        const std::string path = Write("damaged.bin", test.bytes);
        // Failure is carried by a flag on the bitmap, not by a null pointer: the checks below
        // dereference both results for every damaged file.
        const auto bitmap = gfx::Bitmap::FromFile(path);
        const auto reduced = gfx::Bitmap::FromFileReduced(path, 4, 4);
        QImage decoded;
        // Takes the bytes themselves, not the path, so the same damage also reaches the reader
        // that works in memory.
        gfx::ReadSourceFileInfo(test.bytes, &decoded);
        QSize fullSize;
        // A JPEG stream that ends early is refused, even cut inside its pixels.
        EXPECT_TRUE(platform::DecodeJpegReduced(reinterpret_cast<const std::uint8_t*>(test.bytes.constData()),
                                                static_cast<std::size_t>(test.bytes.size()), 4, 4, &fullSize)
                        .isNull());
        // Files cut inside their pixels have been through every reader by now, but whether a
        // picture comes out depends on the decoder, so nothing more is expected of them.
        if (!test.refused)
            continue;
        EXPECT_TRUE(bitmap->DecodeFailed());
        EXPECT_TRUE(reduced->DecodeFailed());
        EXPECT_TRUE(decoded.isNull());
    }
}

TEST_F(InputRobustness, ImagingLibraryRefusesDamagedPictureFiles)
{
    for (const PictureCase& test : DamagedPictureFiles()) {
        SCOPED_TRACE(test.name);
        const std::string path = Write("damaged.bin", test.bytes);
        platform::ImagingFileInfo info;
        info.width = -7;
        // Reading the header may succeed where decoding fails, as with a PNG cut right after its
        // header, so either answer is accepted. What is fixed is the result that goes with it: a
        // positive size on success, or the width of -7 left alone.
        if (ImagingLibrary::ReadFileInfo(path, &info)) {
            // Only a header the library can size is taken; its size is real.
            EXPECT_GT(info.width, 0);
            EXPECT_GT(info.height, 0);
        } else {
            EXPECT_EQ(info.width, -7);
        }
        platform::ImagingExif exif;
        bool hasExif = true;
        const QImage decoded = ImagingLibrary::Decode(path, &exif, &hasExif);
        if (test.refused) {
            EXPECT_TRUE(decoded.isNull());
        }
    }
}

TEST_F(InputRobustness, ExifReadersAnswerCleanlyOnHostileExifBlocks)
{
    std::vector<crafted::NamedBytes> files;
    // Each block is tried twice, wrapped in a JPEG and as a bare TIFF file, since the two reach
    // the Exif parser by different routes.
    for (const crafted::NamedBytes& block : crafted::HostileExifBlocks()) {
        files.push_back({block.name, crafted::ExifJpeg(block.bytes)});
        files.push_back({block.name, block.bytes});  // the block as a TIFF file of its own
    }
    using crafted::IfdEntry;
    files.push_back(
        {"TIFF photometric without a value", crafted::Tiff({IfdEntry{262, gfx::kPropertyTypeShort, 0, 0}}, {})});
    // Photometric 6 means YCbCr, whose subsampling tag should hold two numbers. With a count of 1,
    // a reader that takes the second without checking would go past the value.
    files.push_back({"TIFF subsampling of one value",
        crafted::Tiff(
            {IfdEntry{262, gfx::kPropertyTypeShort, 1, 6}, IfdEntry{530, gfx::kPropertyTypeShort, 1, 2}}, {})});
    // The tag should be a short. Here it is a text of two bytes, 0x32 being the character "2"
    // followed by its terminating zero.
    files.push_back(
        {"TIFF planar configuration as text", crafted::Tiff({IfdEntry{284, gfx::kPropertyTypeAscii, 2, 0x32}}, {})});
    for (const crafted::NamedBytes& test : files) {
        SCOPED_TRACE(test.name);
        // Decides the file's extension and also the answers expected at the end of the loop.
        const bool jpeg = test.bytes.startsWith("\xFF\xD8");
        SCOPED_TRACE(jpeg ? "in a JPEG" : "as a TIFF file");
        const std::string path = Write(jpeg ? "hostile.jpg" : "hostile.tif", test.bytes);

        ExifReader reader;
        const int opened = reader.Open(path);
        // A failed open does not end the case. Every getter is still called, which is why kNotOpen
        // counts as a proper answer below.
        ASSERT_TRUE(opened == ExifReader::kOk || opened == ExifReader::kCannotOpen);
        const auto answered = [](int result) {
            return result == ExifReader::kOk || result == ExifReader::kNoValue || result == ExifReader::kNotOpen;
        };
        int width = 0;
        int height = 0;
        int sizeType = 0;
        EXPECT_TRUE(answered(reader.GetImageSizeType(&width, &height, &sizeType)));
        EXPECT_TRUE(answered(reader.GetThumbnailSizeType(&width, &height, &sizeType)));
        // Runs from 0 up to and including Model, so a kind of text numbered after Model would not
        // be tried here.
        for (int which = 0; which <= static_cast<int>(platform::ExifText::Model); ++which) {
            std::string text;
            EXPECT_TRUE(answered(reader.GetText(static_cast<platform::ExifText>(which), &text)));
            // Holds the length under 65,536 bytes, so a block that claims a huge count cannot make
            // the reader return a text of that size.
            EXPECT_LT(text.size(), 1u << 16);
        }
        std::string comment;
        int code = 0;
        EXPECT_TRUE(answered(reader.GetUserComment(&comment, &code)));
        platform::ExifRational rational;
        EXPECT_TRUE(answered(reader.GetXResolution(&rational)));
        std::uint16_t value = 0;
        EXPECT_TRUE(answered(reader.GetShort(platform::ExifShort::Orientation, &value)));
        // Exactly four characters with no room for a terminator, so it must not be used as a C
        // string.
        char version[4] = {};
        EXPECT_TRUE(answered(reader.GetExifVersion(version)));
        reader.Thumbnail();

        for (const gfx::PropertyItem& item : platform::ReadExifPropertyItems(path))
            EXPECT_LT(item.value.size(), 1u << 16);
        platform::ImagingFileInfo info;
        // A damaged Exif block must not cost the picture around it: the JPEG is still sized and,
        // in the next check, decoded. The bare TIFF blocks have to fail both.
        EXPECT_EQ(ImagingLibrary::ReadFileInfo(path, &info), jpeg);
        EXPECT_EQ(gfx::Bitmap::FromFile(path)->DecodeFailed(), !jpeg);
    }
}

// A hostile file's resolution of a huge fraction travels into the edited
// copy whole, not wrapped around.
TEST_F(InputRobustness, AHugeFractionalResolutionIsWrittenWhole)
{
    // Two entries, so the values start at TailOffset(2). A rational takes 8 bytes, numerator then
    // denominator, which puts the second one 8 further on.
    const QByteArray tiff = crafted::Tiff({{282, gfx::kPropertyTypeRational, 1, crafted::TailOffset(2)},
                                              {283, gfx::kPropertyTypeRational, 1, crafted::TailOffset(2) + 8}},
        [] {
            QByteArray values;
            for (const std::uint32_t value : {0xFFFFFFFFu, 2u, 10000001u, 2u})
                crafted::AppendLittle32(&values, value);
            return values;
        }());
    const std::string source = Write("source.jpg", crafted::ExifJpeg(tiff));
    platform::ImagingExif exif;
    bool hasExif = false;
    const QImage picture = ImagingLibrary::Decode(source, &exif, &hasExif);
    ASSERT_TRUE(hasExif);
    const std::string copy = Path("copy.jpg");
    ASSERT_TRUE(ImagingLibrary::Save(copy, picture, platform::ImagingFileType::Jpeg, 90, {}, &exif));
    platform::ImagingFileInfo info;
    ASSERT_TRUE(ImagingLibrary::ReadFileInfo(copy, &info));
    // 0xFFFFFFFF / 2 is 2147483647.5, within 1 of the number expected. Taken as a signed number
    // the numerator would be -1 and the resolution -0.5. The other axis is 10000001 / 2 =
    // 5000000.5.
    EXPECT_NEAR(info.exif.xResolution, 2147483648.0, 1.0);
    EXPECT_NEAR(info.exif.yResolution, 5000000.5, 1.0);
}

// A resolution a file claims beyond what int or a JPEG's 16-bit density
// holds is kept at the largest value, never wrapped into a small or negative
// one.
TEST_F(InputRobustness, ResolutionsBeyondTheirFieldsAreHeldAtTheLargest)
{
    // Dots per inch are divided by 0.0254 to give dots per metre, so even 1.0e12 becomes about
    // 3.9e13, far above the largest int. Converting such a double, or infinity, to int is
    // undefined in C++, so the bound has to be applied before the conversion.
    for (const double dpi : {1.0e12, 1.0e300, std::numeric_limits<double>::infinity()}) {
        gfx::Bitmap bitmap(2, 2, gfx::PixelFormat::Rgb24);
        bitmap.SetResolution(dpi, dpi);
        EXPECT_EQ(bitmap.Image().dotsPerMeterX(), std::numeric_limits<int>::max()) << dpi;
        EXPECT_EQ(bitmap.Image().dotsPerMeterY(), std::numeric_limits<int>::max()) << dpi;
    }
    QImage dense = Gradient(4, 4);
    // The largest int is about 54.5 million dpi, so this axis has to be held while the other is
    // kept as it is. The two are limited separately, without keeping their ratio.
    dense.setDotsPerMeterX(std::numeric_limits<int>::max());
    dense.setDotsPerMeterY(40000);  // 1016 dpi, which the density holds
    const std::string path = Path("dense.jpg");
    ASSERT_TRUE(platform::WriteJpegFile(path, dense, 90, {}));
    const QImage written(QString::fromStdString(path));
    // 65,535 dpi is about 2,580,118 dots per metre once the file is loaded, and multiplying by
    // 0.0254 leads back to it. The tolerance covers the rounding to whole dots per metre.
    EXPECT_NEAR(written.dotsPerMeterX() * 0.0254, 65535.0, 1.0);
    EXPECT_NEAR(written.dotsPerMeterY() * 0.0254, 1016.0, 1.0);
}

// Profiles embedded in pictures, each lying about itself in another way.
std::vector<crafted::NamedBytes> HostileProfiles()
{
    const std::vector<std::uint8_t> srgb = ColourProfile::ForColourSpace(platform::kColourSpaceSrgb).Bytes();
    const QByteArray whole(reinterpret_cast<const char*>(srgb.data()), static_cast<qsizetype>(srgb.size()));
    // Tag signatures are four ASCII characters read as a big-endian number: "desc", "rXYZ" and
    // "rTRC".
    constexpr std::uint32_t kDesc = 0x64657363;
    constexpr std::uint32_t kRedXyz = 0x7258595A;
    constexpr std::uint32_t kRedCurve = 0x72545243;
    QByteArray mluc("mluc\0\0\0\0", 8);
    crafted::AppendBig32(&mluc, 0x7FFFFFFF);  // records
    crafted::AppendBig32(&mluc, 12);
    mluc.append("enUS");
    crafted::AppendBig32(&mluc, 0xFFFFFFF0);  // text length
    // The text would begin at 28, which is exactly where this tag ends: 8 bytes of type, 8 for the
    // count and record size, and 12 for the one record. Not a single byte of the promised text is
    // there.
    crafted::AppendBig32(&mluc, 0x1C);
    const auto mlucBytes = static_cast<std::uint32_t>(mluc.size());
    QByteArray curve("curv\0\0\0\0", 8);
    // At two bytes an entry this claims 4,294,967,294 bytes. Adding the 12 bytes before them in 32
    // bits would wrap round to 10 and pass a careless bounds check.
    crafted::AppendBig32(&curve, 0x7FFFFFFF);  // entries
    const auto curveBytes = static_cast<std::uint32_t>(curve.size());
    // The header takes 128 bytes, the tag count 4 and each tag entry 12, so a profile without tags
    // is 132 long and data after one entry starts at 144. The tag of huge size has an end that
    // wraps in 32 bits: 144 + 0xFFFFFFFF gives 143. The last two rows declare their true length,
    // leaving only the counts inside the tag wrong.
    return {
        {"one byte", QByteArray(1, 'x')},
        {"header cut", whole.left(64)},
        {"sRGB cut after its tag table", whole.left(200)},
        {"sRGB cut in the middle", whole.left(whole.size() / 2)},
        {"sRGB cut by one byte", whole.left(whole.size() - 1)},
        {"declared size beyond the bytes", crafted::IccProfile(0x7FFFFFFF, 0, {})},
        {"declared size 0", crafted::IccProfile(0, 0, {})},
        {"huge tag count", crafted::IccProfile(132, 0xFFFFFFFF, {})},
        {"tag beyond the profile", crafted::IccProfile(144, 1, {kDesc, 0xFFFFFF00, 100})},
        {"tag of huge size", crafted::IccProfile(144, 1, {kRedXyz, 144, 0xFFFFFFFF})},
        {"tag overlapping the header", crafted::IccProfile(144, 1, {kRedXyz, 0, 20})},
        {"description of huge counts", crafted::IccProfile(144 + mlucBytes, 1, {kDesc, 144, mlucBytes}, mluc)},
        {"curve of huge count", crafted::IccProfile(144 + curveBytes, 1, {kRedCurve, 144, curveBytes}, curve)},
    };
}

TEST_F(InputRobustness, HostileEmbeddedProfilesAreRefusedOrUsedSafely)
{
    const ColourProfile srgb = ColourProfile::ForColourSpace(platform::kColourSpaceSrgb);
    const QImage picture = Gradient(4, 4);
    for (const crafted::NamedBytes& test : HostileProfiles()) {
        SCOPED_TRACE(test.name);
        const std::string path = Write("profiled.jpg", crafted::IccJpeg(test.bytes));
        const std::vector<std::uint8_t> embedded = platform::ColourProfiles::EmbeddedProfile(path);
        // The embedded bytes come back at full length however broken they are. Judging them is
        // left to ColourProfile::FromBytes.
        ASSERT_EQ(embedded.size(), static_cast<std::size_t>(test.bytes.size()));
        EXPECT_FALSE(gfx::Bitmap::FromFile(path)->DecodeFailed());

        // May be null or usable, depending on the damage. Either way the calls below have to
        // return, with the profile on each side of a conversion in turn.
        const ColourProfile profile = ColourProfile::FromBytes(embedded);
        profile.Description();
        profile.Bytes();
        platform::ColourProfiles::Convert(picture, profile, srgb);
        platform::ColourProfiles::Convert(picture, srgb, profile);
    }
    // A profile cut anywhere before its tag table cannot be opened at all.
    for (const int cut : {1, 64, 127}) {
        // Kept in a variable because both iterators must come from the same vector. The longest
        // cut, 127, is one byte short of the 128-byte header.
        const std::vector<std::uint8_t> bytes = srgb.Bytes();
        EXPECT_TRUE(ColourProfile::FromBytes({bytes.begin(), bytes.begin() + cut}).IsNull()) << cut;
    }
}

TEST_F(InputRobustness, AHandEditedSettingsFileKeepsWhatItCanRead)
{
    // Five hundred levels still parse, since the good value beside it must be readable. The 5,000
    // levels at the end of this test are refused as a whole file.
    const std::string nested = std::string(500, '[') + std::string(500, ']');
    const struct {
        const char* name;
        // Pasted unquoted into the file as the value of "Bad", so it has to be valid JSON by
        // itself.
        std::string valueJson;
    } values[] = {
        {"dword as text", R"({"dword": "12"})"},
        {"dword negative", R"({"dword": -1})"},
        {"dword above 32 bits", R"({"dword": 4294967296})"},
        {"dword huge", R"({"dword": 1e300})"},
        {"dword as object", R"({"dword": {"dword": 1}})"},
        {"text as number", R"({"sz": 12})"},
        {"text as array", R"({"sz": ["a"]})"},
        {"neither type", R"({"qword": 1})"},
        {"value not an object", R"(12)"},
        {"nested value", R"({"sz": )" + nested + "}"},
    };
    for (const auto& test : values) {
        SCOPED_TRACE(test.name);
        const QString file = QString::fromStdString(Path("registry.json"));
        // A good value sits next to the bad one, with a key that is a number and a key without a
        // name beside them, so one unreadable part must not take the others with it.
        const std::string json = R"({"format": "folimo-registry 1", "keys": {"Prefs": {"Bad": )" + test.valueJson
            + R"(, "Good": {"dword": 7}}, "Other": 5, "": {"x": {"sz": "y"}}}})";
        Write("registry.json", QByteArray::fromStdString(json));
        platform::Registry registry(file, QString());
        std::uint32_t number = 99;
        std::string text = "untouched";
        // Out-of-range numbers are refused, not wrapped: -1 would otherwise read as 4294967295,
        // and 4294967296 as 0. Both queries fail in every row and leave 99 and the text in place.
        EXPECT_FALSE(registry.QueryDword(platform::RegHive::User, "Prefs", "Bad", &number));
        EXPECT_FALSE(registry.QueryString(platform::RegHive::User, "Prefs", "Bad", &text));
        EXPECT_EQ(number, 99u);
        EXPECT_EQ(text, "untouched");
        EXPECT_TRUE(registry.QueryDword(platform::RegHive::User, "Prefs", "Good", &number));
        EXPECT_EQ(number, 7u);
        EXPECT_FALSE(registry.QueryDword(platform::RegHive::User, "Other", "", &number));
    }
    // The same key spelt in two cases, as a hand edit may leave it, is one
    // key holding the values of both.
    Write("cases.json",
        R"({"format": "folimo-registry 1", "keys": {"Prefs": {"A": {"dword": 1}},)"
        R"( "PREFS": {"B": {"dword": 2}}}})");
    platform::Registry cases(QString::fromStdString(Path("cases.json")), QString());
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    // Names are matched without regard to case, for keys and values alike: "prefs" and "a" find
    // "Prefs" and "A", and the next query finds the value under "PREFS".
    EXPECT_TRUE(cases.QueryDword(platform::RegHive::User, "prefs", "a", &a));
    EXPECT_TRUE(cases.QueryDword(platform::RegHive::User, "prefs", "b", &b));
    EXPECT_EQ(a + b, 3u);

    // A whole file nested beyond what the parser takes is damaged, not read.
    Write("nested.json", QByteArray::fromStdString(std::string(5000, '[') + std::string(5000, ']')));
    platform::Registry tooDeep(QString::fromStdString(Path("nested.json")), QString());
    EXPECT_FALSE(tooDeep.KeyExists(platform::RegHive::User, "Prefs"));
}

}  // namespace
