/*
 * Writes small one-colour pictures as JPEG and TIFF into a temporary folder, reads the embedded
 * colour profile back and converts pixels through it. A packed DIB travels as a memory handle: it
 * is locked to get a pointer, unlocked afterwards and freed by the test that made or received it.
 * The file functions answer 0 for success and a code otherwise, while the conversions answer with
 * a new block or null. Output variables start with odd values such as 99 or 7, so a call that
 * leaves them unwritten is noticed.
 */
#include "common/ColourProfileLibrary.h"

#include "common/DibConversion.h"
#include "platform/ColourProfiles.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::ColourProfile;
using platform::MovableMemory;

namespace {

// Each test gets a fresh fixture and with it its own folder, which is deleted together with the
// fixture; files written by one test are not there for the next.
class ColourProfileLibrary : public ::testing::Test {
protected:
    // Returns a temporary, so Path(...).c_str() is valid only until the end of the full
    // expression. Names used more than once are stored in a variable first.
    std::u16string Path(const char* name) const { return (folder_.path() + '/' + name).toStdU16String(); }

    static PackedDib Dib(int bits, QRgb colour)
    {
        QImage image(6, 4, QImage::Format_ARGB32);
        image.fill(colour);
        return ImageToDib(image, bits);
    }

    // Reads the pixel by way of DibToImage, which needs the block locked while it runs. The block
    // is unlocked again but not freed, so the caller still owns it.
    static QRgb FirstPixel(PackedDib dib)
    {
        const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
        const QImage image = DibToImage(header, MovableMemory::Size(dib));
        MovableMemory::Unlock(dib);
        return image.pixel(0, 0);
    }

    // Asks for the size first and then reads that many bytes. A file without a profile answers 0
    // with size 0; the read is skipped and the result is empty.
    static std::vector<std::uint8_t> Embedded(const std::u16string& path)
    {
        std::uint32_t size = 99;
        EXPECT_EQ(ProfileGetEmbeddedSize(path.c_str(), &size), 0);
        std::vector<std::uint8_t> bytes(size);
        if (size > 0) {
            EXPECT_EQ(ProfileReadEmbedded(path.c_str(), bytes.data(), size), 0);
        }
        return bytes;
    }

    QTemporaryDir folder_;
};

TEST_F(ColourProfileLibrary, WrittenFilesCarryTheColourSpaceProfile)
{
    const std::vector<std::uint8_t> adobe = ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    const PackedDib dib = Dib(24, qRgb(200, 100, 50));
    const std::u16string jpeg = Path("page.jpg");
    const std::u16string tiff = Path("page.tif");
    EXPECT_EQ(ProfileWriteJpeg(jpeg.c_str(), platform::kColourSpaceAdobeRgb, dib, 90), 0);
    EXPECT_EQ(ProfileWriteTiff(tiff.c_str(), platform::kColourSpaceAdobeRgb, dib, 0), 0);
    for (const std::u16string& path : {jpeg, tiff}) {
        EXPECT_EQ(Embedded(path), adobe);
        // Eight units hold seven characters and the NUL, so the description is cut to "Adobe R",
        // and the call still counts as a success.
        char16_t description[8] = {};
        EXPECT_EQ(ProfileGetEmbeddedDescription(path.c_str(), description, 8), 0);
        EXPECT_EQ(std::u16string(description), u"Adobe R");
    }

    const std::u16string plain = Path("plain.jpg");
    EXPECT_EQ(ProfileWriteJpeg(plain.c_str(), platform::kColourSpaceNone, dib, 90), 0);
    EXPECT_TRUE(Embedded(plain).empty());
    char16_t buffer[260] = {};
    // The failing call below has to set the token to 0, not leave the 7.
    std::uint32_t token = 7;
    EXPECT_NE(ProfileGetEmbeddedPath(plain.c_str(), buffer, 260, &token), 0);
    EXPECT_EQ(token, 0u);

    // Three refusals with their own codes: a colour space number without a profile, a folder that
    // does not exist, and a null picture.
    EXPECT_EQ(ProfileWriteJpeg(Path("x.jpg").c_str(), 9, dib, 90), kProfileWriteNotInstalled);
    EXPECT_EQ(ProfileWriteTiff(Path("no/such/folder.tif").c_str(), 1, dib, 0), kProfileWriteFailed);
    EXPECT_EQ(ProfileWriteJpeg(Path("x.jpg").c_str(), 1, nullptr, 90), kProfileBadArgument);
    MovableMemory::Free(dib);

    // A block too short for its header is refused without reading past it.
    const PackedDib stub = MovableMemory::Allocate(12);
    auto* block = static_cast<std::uint8_t*>(MovableMemory::Lock(stub));
    // Byte 0 is the low byte of the header's size field; 40 there announces a full header in a
    // block of only 12 bytes.
    block[0] = 40;
    EXPECT_EQ(ProfileConvertDib(reinterpret_cast<const DibInfoHeader*>(block), 12, u"/any.icc",
                                ProfileOpenColourSpace(platform::kColourSpaceSrgb), 0, platform::kColourSpaceSrgb),
              nullptr);
    MovableMemory::Unlock(stub);
    EXPECT_EQ(ProfileWriteJpeg(Path("x.jpg").c_str(), 1, stub, 90), kProfileBadArgument);
    MovableMemory::Free(stub);
}

// Page pictures go to the writers unpacked: the same files, answers and
// replacement of an old file, at the picture's own resolution.
TEST_F(ColourProfileLibrary, APictureInMemoryIsWrittenAsAPackedOneIs)
{
    const std::vector<std::uint8_t> adobe = ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    // 12598 dots per metre times 0.0254 is 319.99, which rounds to the 320 dpi expected from both
    // written files.
    picture.setDotsPerMeterX(12598);
    picture.setDotsPerMeterY(12598);
    const std::u16string jpeg = Path("page.jpg");
    const std::u16string tiff = Path("page.tif");
    EXPECT_EQ(ProfileWriteImageJpeg(jpeg.c_str(), platform::kColourSpaceAdobeRgb, picture, 90), 0);
    EXPECT_EQ(ProfileWriteImageTiff(tiff.c_str(), platform::kColourSpaceAdobeRgb, picture), 0);
    for (const std::u16string& path : {jpeg, tiff}) {
        EXPECT_EQ(Embedded(path), adobe);
        const QImage written(QString::fromStdU16String(path));
        EXPECT_EQ(written.size(), QSize(6, 4));
        EXPECT_EQ(std::lround(written.dotsPerMeterX() * 0.0254), 320);
    }
    EXPECT_EQ(ProfileWriteImageJpeg(Path("plain.jpg").c_str(), platform::kColourSpaceNone, picture, 90), 0);
    EXPECT_TRUE(Embedded(Path("plain.jpg")).empty());

    // The path already holds a good file. The refusal must leave it in place, and its profile is
    // read again to prove that.
    EXPECT_EQ(ProfileWriteImageJpeg(jpeg.c_str(), 9, picture, 90), kProfileWriteNotInstalled);
    EXPECT_EQ(Embedded(jpeg), adobe) << "the old file stays";
    EXPECT_EQ(ProfileWriteImageTiff(Path("no/such/folder.tif").c_str(), 1, picture), kProfileWriteFailed);
    // An empty picture is reported as lack of memory, whereas a null path is a bad argument.
    EXPECT_EQ(ProfileWriteImageJpeg(Path("x.jpg").c_str(), 1, QImage(), 90), kProfileWriteNoMemory);
    EXPECT_EQ(ProfileWriteImageJpeg(nullptr, 1, picture, 90), kProfileBadArgument);
}

TEST_F(ColourProfileLibrary, TheEmbeddedProfileGetsAPathThatConvertsAsItself)
{
    // The alpha of 90 is there to show that colour conversion passes it through unchanged.
    const PackedDib dib = Dib(32, qRgba(200, 100, 50, 90));
    const std::u16string jpeg = Path("adobe.jpg");
    ASSERT_EQ(ProfileWriteJpeg(jpeg.c_str(), platform::kColourSpaceAdobeRgb, dib, 95), 0);

    char16_t profilePath[260] = {};
    std::uint32_t token = 5;
    ASSERT_EQ(ProfileGetEmbeddedPath(jpeg.c_str(), profilePath, 260, &token), 0);
    // Three units cannot hold the path, so the call fails. A failed call can also reset the token,
    // so path and token are fetched once more before they are used.
    EXPECT_EQ(ProfileGetEmbeddedPath(jpeg.c_str(), profilePath, 3, &token), kProfileBadArgument);
    ASSERT_EQ(ProfileGetEmbeddedPath(jpeg.c_str(), profilePath, 260, &token), 0);

    const ColourProfile srgb = ProfileOpenColourSpace(platform::kColourSpaceSrgb);
    const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
    const std::size_t size = MovableMemory::Size(dib);
    const PackedDib converted = ProfileConvertDib(header, size, profilePath, srgb, token, platform::kColourSpaceSrgb);
    // The monitor conversion is later expected to give the same pixel as the conversion to sRGB.
    const PackedDib forMonitor = ProfileConvertDibForMonitor(header, size, profilePath, srgb, token);
    // Without a target colour space, or with a source profile that cannot be opened, there is no
    // block to free, only null.
    EXPECT_EQ(ProfileConvertDib(header, size, profilePath, srgb, token, platform::kColourSpaceNone), nullptr);
    EXPECT_EQ(ProfileConvertDib(header, size, u"/no/such.icc", srgb, token, 1), nullptr);
    MovableMemory::Unlock(dib);
    ASSERT_NE(converted, nullptr);
    ASSERT_NE(forMonitor, nullptr);

    // Adobe RGB (200, 100, 50) is sRGB (227, 100, 42) by the published matrices.
    const QRgb pixel = FirstPixel(converted);
    // A tolerance of 2 leaves room for rounding in the profile's tables and in the conversion.
    EXPECT_NEAR(qRed(pixel), 227, 2);
    EXPECT_NEAR(qGreen(pixel), 100, 2);
    EXPECT_NEAR(qBlue(pixel), 42, 2);
    EXPECT_EQ(qAlpha(pixel), 90);
    EXPECT_EQ(FirstPixel(forMonitor), pixel);
    MovableMemory::Free(converted);
    MovableMemory::Free(forMonitor);
    MovableMemory::Free(dib);
}

TEST_F(ColourProfileLibrary, ColourSpacesHaveFileNamesAndProfiles)
{
    for (const int space : {1, 2, 3}) {
        EXPECT_NE(ProfileGetColourSpaceFileName(space), nullptr);
        EXPECT_FALSE(ProfileOpenColourSpace(space).IsNull());
    }
    EXPECT_EQ(ProfileGetColourSpaceFileName(0), nullptr);
    EXPECT_TRUE(ProfileOpenColourSpace(0).IsNull());
    std::uint32_t size = 5;
    // A missing file is treated like one without a profile: the answer is 0 and the size is set to
    // 0.
    EXPECT_EQ(ProfileGetEmbeddedSize(Path("missing.jpg").c_str(), &size), 0);
    EXPECT_EQ(size, 0u);
}

}  // namespace
