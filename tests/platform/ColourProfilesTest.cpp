/*
 * Checks the built-in colour profiles, image conversion between them, and the way profiles travel
 * through image files and folders. Expected conversion results come from an independent
 * calculation in this test, not from the code under test. The monitor profile path and the colour
 * directory are settings that outlive a single test, so the file tests share a fixture that resets
 * both and gives each test its own temporary folder.
 */
#include "platform/ColourProfiles.h"

#include "platform/gfx/Bitmap.h"
#include "platform/images/ImageFileWriters.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using platform::ColourProfile;
using platform::ColourProfiles;

namespace {

// Adobe RGB (1998) to sRGB by the published definitions: the Adobe RGB
// transfer exponent 563/256 and RGB-to-XYZ matrix, then the sRGB XYZ-to-RGB
// matrix and transfer curve (both for D65).
std::array<int, 3> AdobeToSrgbByTheStandards(const std::array<int, 3>& adobe)
{
    // The codes are decoded to linear light first, because the matrices below hold only for linear
    // values.
    double linear[3];
    for (int c = 0; c < 3; ++c)
        linear[c] = std::pow(adobe[c] / 255.0, 563.0 / 256.0);
    const double toXyz[3][3] = {{0.57667, 0.18556, 0.18823}, {0.29734, 0.62736, 0.07529}, {0.02703, 0.07069, 0.99134}};
    const double toSrgb[3][3] = {{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}};
    // Must start at zero, since the loops add to it.
    double xyz[3] = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            xyz[r] += toXyz[r][c] * linear[c];
    std::array<int, 3> srgb{};
    for (int r = 0; r < 3; ++r) {
        double v = 0;
        for (int c = 0; c < 3; ++c)
            v += toSrgb[r][c] * xyz[c];
        // Adobe RGB holds colours that sRGB cannot show, and these land outside 0 to 1. For {60,
        // 160, 90} the linear red comes out near -0.085, which becomes 0; without the clamp the
        // code would be negative.
        v = std::clamp(v, 0.0, 1.0);
        // The curve is a straight line near black and a power above it. Both branches give about
        // 0.04045 at the threshold.
        const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
        srgb[r] = static_cast<int>(std::lround(encoded * 255.0));
    }
    return srgb;
}

TEST(ColourProfiles, AdobeRgbConvertsToSrgbAsTheStandardsSay)
{
    const std::array<int, 3> colours[] = {{200, 100, 50}, {60, 160, 90}, {128, 128, 128}, {30, 60, 200},
                                          {255, 255, 255}, {0, 0, 0}};
    // One pixel per colour in a single row, so x is also the index into the colour table.
    QImage image(static_cast<int>(std::size(colours)), 1, QImage::Format_ARGB32);
    // The alpha of 77 is neither opaque nor transparent, so the check below notices if the
    // conversion resets it or runs it through the colour curves.
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, qRgba(colours[x][0], colours[x][1], colours[x][2], 77));

    const QImage converted =
        ColourProfiles::Convert(image, ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb),
                                ColourProfile::ForColourSpace(platform::kColourSpaceSrgb));
    // Stops here on a null image, whose pixels cannot be read below.
    ASSERT_FALSE(converted.isNull());
    EXPECT_EQ(converted.format(), image.format());
    for (int x = 0; x < image.width(); ++x) {
        const std::array<int, 3> expected = AdobeToSrgbByTheStandards(colours[x]);
        const QRgb pixel = converted.pixel(x, 0);
        // Two codes of tolerance leave room for rounding in the conversion; alpha has to match
        // exactly.
        EXPECT_NEAR(qRed(pixel), expected[0], 2) << "colour " << x;
        EXPECT_NEAR(qGreen(pixel), expected[1], 2) << "colour " << x;
        EXPECT_NEAR(qBlue(pixel), expected[2], 2) << "colour " << x;
        EXPECT_EQ(qAlpha(pixel), 77) << "colour " << x;
    }
}

// Files written a moment apart must carry the same profile, whatever the
// clock says between them: the one part of a profile made from the clock is
// its creation date (header bytes 24-35), so that date is a fixed one, and
// each space gives the same bytes every time.
TEST(ColourProfiles, TheBuiltInProfilesAreTheSameBytesAtEveryMoment)
{
    // The date is six big-endian 16-bit numbers: 0x07D4 is 2004, followed by month 1, day 1 and a
    // time of zero.
    const std::vector<std::uint8_t> kFixedDate = {0x07, 0xD4, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};  // 2004-01-01 00:00:00
    for (const int space : {platform::kColourSpaceSrgb, platform::kColourSpaceAdobeRgb,
                            platform::kColourSpaceAppleRgb}) {
        const std::vector<std::uint8_t> bytes = ColourProfile::ForColourSpace(space).Bytes();
        // The slice below reads up to byte 36, so a shorter profile has to end the test first.
        ASSERT_GE(bytes.size(), 36u) << space;
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 24, bytes.begin() + 36), kFixedDate) << space;
        // Builds the profile a second time and compares the whole of it, which catches differences
        // outside the date field too.
        EXPECT_EQ(ColourProfile::ForColourSpace(space).Bytes(), bytes) << space;
    }
}

TEST(ColourProfiles, TheBuiltInSpacesHaveProfiles)
{
    struct Case {
        int space;
        const char16_t* description;
    };
    const Case cases[] = {{platform::kColourSpaceAdobeRgb, u"Adobe RGB (1998)"},
                          {platform::kColourSpaceAppleRgb, u"Apple RGB"}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = ColourProfile::ForColourSpace(c.space).Bytes();
        ASSERT_FALSE(bytes.empty()) << c.space;
        // The description is read from a profile parsed back from its bytes, so this also shows
        // that the bytes form a readable profile.
        EXPECT_EQ(ColourProfile::FromBytes(bytes).Description(), c.description);
        EXPECT_NE(ColourProfiles::ColourSpaceProfileFileName(c.space), nullptr);
    }
    EXPECT_FALSE(ColourProfile::ForColourSpace(platform::kColourSpaceSrgb).IsNull());
    // A space without a profile gives a null profile object, and its file name is a null pointer,
    // so callers have to test for both.
    EXPECT_TRUE(ColourProfile::ForColourSpace(platform::kColourSpaceNone).IsNull());
    EXPECT_TRUE(ColourProfile::ForColourSpace(4).IsNull());
    EXPECT_EQ(ColourProfiles::ColourSpaceProfileFileName(0), nullptr);
}

// Fixture for tests that write files or change the monitor profile path or colour directory.
class ProfileFiles : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Empty paths undo whatever the test has set. Without this, a later test that expects sRGB
        // as the default monitor profile would depend on the order of the tests.
        ColourProfiles::SetMonitorProfilePath({});
        ColourProfiles::SetColourDirectory({});
    }

    // Only joins the name to the temporary folder; nothing is created, so it also serves for files
    // that are meant to be missing.
    std::string Path(const char* name) const { return (folder_.path() + '/' + name).toStdString(); }

    static QImage Picture()
    {
        QImage image(12, 9, QImage::Format_RGB32);
        image.fill(qRgb(10, 120, 230));
        return image;
    }

    // Deletes the folder with its files when the fixture is destroyed, which happens after
    // TearDown.
    QTemporaryDir folder_;
};

TEST_F(ProfileFiles, JpegAndTiffKeepTheirEmbeddedProfile)
{
    const std::vector<std::uint8_t> adobe = ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    const std::string jpeg = Path("tagged.jpg");
    const std::string tiff = Path("tagged.tif");
    ASSERT_TRUE(platform::WriteJpegFile(jpeg, Picture(), 90, adobe));
    ASSERT_TRUE(platform::WriteTiffFile(tiff, Picture(), adobe));

    // The profile is read back in two ways, straight from the file and through the decoded bitmap,
    // and both must return the bytes that were embedded.
    for (const std::string& path : {jpeg, tiff}) {
        EXPECT_EQ(ColourProfiles::EmbeddedProfile(path), adobe) << path;
        const auto bitmap = gfx::Bitmap::FromFile(path);
        ASSERT_FALSE(bitmap->DecodeFailed()) << path;
        EXPECT_EQ(bitmap->IccProfile(), adobe) << path;
        EXPECT_EQ(bitmap->Width(), 12);
    }
}

TEST_F(ProfileFiles, FilesWithoutProfileAndFailedWritesAreReported)
{
    const std::string plain = Path("plain.jpg");
    ASSERT_TRUE(platform::WriteJpegFile(plain, Picture(), 80, {}));
    EXPECT_TRUE(ColourProfiles::EmbeddedProfile(plain).empty());
    // A missing file and a file without a profile both give an empty result, so the result alone
    // does not tell them apart.
    EXPECT_TRUE(ColourProfiles::EmbeddedProfile(Path("missing.jpg")).empty());

    // The folder "no" is never created, so these two writes cannot open their files.
    EXPECT_FALSE(platform::WriteJpegFile(Path("no/folder.jpg"), Picture(), 80, {}));
    EXPECT_FALSE(platform::WriteTiffFile(Path("no/folder.tif"), Picture(), {}));
    EXPECT_FALSE(platform::WriteJpegFile(Path("null.jpg"), QImage(), 80, {}));
    // A refused null image must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("null.jpg"))));
}

TEST_F(ProfileFiles, TheMonitorProfileIsSrgbUntilOneIsChosen)
{
    const std::vector<std::uint8_t> srgb = ColourProfile::ForColourSpace(platform::kColourSpaceSrgb).Bytes();
    EXPECT_EQ(ColourProfiles::OpenMonitorProfile().Bytes(), srgb);

    const std::string apple = Path("monitor.icc");
    const std::vector<std::uint8_t> appleBytes = ColourProfile::ForColourSpace(platform::kColourSpaceAppleRgb).Bytes();
    {
        // The inner block closes the file, and so flushes it, before the profile is loaded from
        // that path.
        QFile file(QString::fromStdString(apple));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(appleBytes.data()), static_cast<qint64>(appleBytes.size()));
    }
    ColourProfiles::SetMonitorProfilePath(apple);
    EXPECT_EQ(ColourProfiles::OpenMonitorProfile().Description(), u"Apple RGB");
    // An embedded profile equal to the monitor's is named by the monitor's path,
    // so callers see that no conversion is needed.
    EXPECT_EQ(ColourProfiles::ProfileFilePath(appleBytes), apple);

    // Nothing was written under this name; a monitor profile that cannot be loaded falls back to
    // sRGB instead of a null profile.
    ColourProfiles::SetMonitorProfilePath(Path("unreadable.icc"));
    EXPECT_EQ(ColourProfiles::OpenMonitorProfile().Bytes(), srgb);
}

TEST_F(ProfileFiles, EmbeddedProfilesGetAFileOfTheirOwn)
{
    const std::vector<std::uint8_t> adobe = ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    const std::string path = ColourProfiles::ProfileFilePath(adobe);
    ASSERT_FALSE(path.empty());
    // Asking again with the same bytes must give the same path, so equal profiles can be compared
    // by path.
    EXPECT_EQ(ColourProfiles::ProfileFilePath(adobe), path);
    EXPECT_EQ(ColourProfile::FromFile(path).Bytes(), adobe);
    EXPECT_TRUE(ColourProfiles::ProfileFilePath({}).empty());
}

TEST_F(ProfileFiles, TheColourSpaceProfilesAreInstalledInTheColourFolder)
{
    // The test does not create this folder itself, so the install must succeed without one
    // prepared for it.
    ColourProfiles::SetColourDirectory(Path("color"));
    ASSERT_TRUE(ColourProfiles::InstallColourSpaceProfiles());
    for (const int space :
         {platform::kColourSpaceSrgb, platform::kColourSpaceAdobeRgb, platform::kColourSpaceAppleRgb}) {
        const QString file = QString::fromStdString(Path("color/"))
                             + QString::fromUtf16(ColourProfiles::ColourSpaceProfileFileName(space));
        // Loading the file proves more than its existence: it has to parse as a profile.
        EXPECT_FALSE(ColourProfile::FromFile(file.toStdString()).IsNull()) << space;
    }
}

TEST(ColourProfiles, ConversionRefusesWhatItCannotConvert)
{
    const ColourProfile srgb = ColourProfile::ForColourSpace(platform::kColourSpaceSrgb);
    // A palette image whose pixels are valid indices, so its format is the only reason for
    // refusal. The other two calls likewise have one fault each: a null image and a null source
    // profile.
    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorCount(2);
    indexed.fill(0);
    EXPECT_TRUE(ColourProfiles::Convert(QImage(), srgb, srgb).isNull());
    EXPECT_TRUE(ColourProfiles::Convert(indexed, srgb, srgb).isNull());
    EXPECT_TRUE(ColourProfiles::Convert(QImage(2, 2, QImage::Format_RGB32), ColourProfile(), srgb).isNull());
}

}  // namespace
