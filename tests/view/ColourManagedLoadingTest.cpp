/*
 * Checks that pictures are converted between colour spaces on loading, against expected colours
 * worked out here from the colour space definitions and not with the profile code under test. The
 * fixture writes single-colour JPEGs with or without an embedded profile or Exif data, sets the
 * preferences, loads the file and compares its middle pixel. Three choices decide the outcome: the
 * file's own colour space, the preferences, and whether the picture is meant for output, screen or
 * monitor. Profile folders and preferences are shared state, so each test starts from the values
 * that SetUp stores.
 */
#include "view/imaging/ImagingHelpers.h"

#include "common/Preferences.h"
#include "common/TestSettings.h"
#include "platform/ColourProfile.h"
#include "platform/ColourProfiles.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/gfx/Bitmap.h"
#include "support/ExifTestPicture.h"
#include "view/imaging/ItemImagingService.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using gfx::Bitmap;
using gfx::PixelFormat;
using platform::ColourProfile;
using platform::ColourProfiles;

namespace {

// The colour spaces from their published definitions: the primaries' matrices
// to and from CIE XYZ (D65) and the transfer curves.
using Matrix = std::array<std::array<double, 3>, 3>;
using Rgb = std::array<double, 3>;

// Row-major, giving X, Y and Z from linear red, green and blue. Each row adds up to the white
// point: X is 0.5767 + 0.1856 + 0.1882 = 0.9505. The sRGB matrix adds up to the same white, so
// greys stay grey without a separate white point adaptation.
constexpr Matrix kAdobeToXyz{{{0.5767309, 0.1855540, 0.1881852},
                              {0.2973769, 0.6273491, 0.0752741},
                              {0.0270343, 0.0706872, 0.9911085}}};
// The inverse of the matrix above, and the two have to be changed together. Its green row equals
// that of kXyzToSrgb, so linear green is the same in both spaces.
constexpr Matrix kXyzToAdobe{{{2.0413690, -0.5649464, -0.3446944},
                              {-0.9692660, 1.8760108, 0.0415560},
                              {0.0134474, -0.1183897, 1.0154096}}};
constexpr Matrix kSrgbToXyz{{{0.4124564, 0.3575761, 0.1804375},
                             {0.2126729, 0.7151522, 0.0721750},
                             {0.0193339, 0.1191920, 0.9503041}}};
constexpr Matrix kXyzToSrgb{{{3.2404542, -1.5371385, -0.4985314},
                             {-0.9692660, 1.8760108, 0.0415560},
                             {0.0556434, -0.2040259, 1.0572252}}};
// This is 2.19921875, the exact exponent of Adobe RGB, not a rounded 2.2.
constexpr double kAdobeGamma = 563.0 / 256.0;

Rgb Times(const Matrix& m, const Rgb& v)
{
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

// A straight line near black and a power curve above it. Level 128 is 0.502 encoded and comes out
// as about 0.216 linear. The input is expected in 0 to 1, as a level divided by 255 is.
double SrgbToLinear(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double l)
{
    // A colour outside sRGB leaves the matrix below 0 or above 1, so it is cut to the range before
    // encoding.
    l = std::clamp(l, 0.0, 1.0);
    return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

// Rounds to the nearest level instead of cutting off, so 0.5 becomes 127.5 and then 128. The clamp
// keeps each value within a byte, and qRgb makes the pixel opaque.
QRgb ToPixel(const Rgb& encoded)
{
    const auto level = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return qRgb(level(encoded[0]), level(encoded[1]), level(encoded[2]));
}

// Decodes, changes space through XYZ and encodes again, since the matrices hold for linear light
// alone. For (128, 64, 32), red is 0.220 linear, becomes 0.288 in sRGB and is encoded as 146.
QRgb AdobeToSrgb(QRgb adobe)
{
    Rgb linear{std::pow(qRed(adobe) / 255.0, kAdobeGamma), std::pow(qGreen(adobe) / 255.0, kAdobeGamma),
               std::pow(qBlue(adobe) / 255.0, kAdobeGamma)};
    const Rgb srgb = Times(kXyzToSrgb, Times(kAdobeToXyz, linear));
    return ToPixel({LinearToSrgb(srgb[0]), LinearToSrgb(srgb[1]), LinearToSrgb(srgb[2])});
}

QRgb SrgbToAdobe(QRgb srgb)
{
    Rgb linear{SrgbToLinear(qRed(srgb) / 255.0), SrgbToLinear(qGreen(srgb) / 255.0),
               SrgbToLinear(qBlue(srgb) / 255.0)};
    const Rgb adobe = Times(kXyzToAdobe, Times(kSrgbToXyz, linear));
    // The clamp has to come first: a value slightly below 0 raised to a fractional power would be
    // NaN.
    const auto encode = [](double l) { return std::pow(std::clamp(l, 0.0, 1.0), 1 / kAdobeGamma); };
    return ToPixel({encode(adobe[0]), encode(adobe[1]), encode(adobe[2])});
}

constexpr QRgb kAdobeColour = qRgb(128, 64, 32);
constexpr QRgb kExifPictureColour = qRgb(30, 60, 90);  // as WriteExifTestJpeg paints it
// In levels per channel. It leaves room for JPEG loss and for rounding in the profile transforms,
// while staying well below the shift from 128 to 146 that a conversion makes in red.
constexpr int kTolerance = 3;

::testing::AssertionResult Near(QRgb actual, QRgb expected)
{
    // Channels are judged one by one, so an expected red of 146 accepts 143 to 149. Alpha isn't
    // compared.
    if (std::abs(qRed(actual) - qRed(expected)) <= kTolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= kTolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << qRed(actual) << ", " << qGreen(actual) << ", " << qBlue(actual)
                                         << ") is not near (" << qRed(expected) << ", " << qGreen(expected) << ", "
                                         << qBlue(expected) << ")";
}

// Tests the reference arithmetic itself, as the loading tests below rely on it. The second check
// goes there and back, which would fail if a matrix didn't fit its inverse.
TEST(ColourArithmetic, TheStandardsGiveTheExpectedMidColours)
{
    // Adobe RGB's wider green makes its mid orange a little redder in sRGB.
    EXPECT_TRUE(Near(AdobeToSrgb(kAdobeColour), qRgb(146, 62, 23)));
    EXPECT_TRUE(Near(SrgbToAdobe(AdobeToSrgb(kAdobeColour)), kAdobeColour));
}

class ColourManagedLoadingTest : public TestSettings {
protected:
    // The base class comes first because the preferences need its settings store. The colour
    // directory must be set before the profiles are installed, so that they land in the temporary
    // folder and not in a real one. The defaults are conversion on, sRGB as the working space and
    // untagged files left alone.
    void SetUp() override
    {
        TestSettings::SetUp();
        ASSERT_TRUE(folder_.isValid());
        ColourProfiles::SetColourDirectory(Path("color"));
        ASSERT_TRUE(ColourProfiles::InstallColourSpaceProfiles());
        ColourProfiles::SetMonitorProfilePath({});
        Preferences(1, 1, 0);
    }
    // These paths are static and outlive the fixture, so they are cleared before the temporary
    // folder they point into is removed.
    void TearDown() override
    {
        ColourProfiles::SetColourDirectory({});
        ColourProfiles::SetMonitorProfilePath({});
        TestSettings::TearDown();
    }

    // The assertions end this helper but not the test that called it; a failed setting is still
    // reported as a failure.
    static void Preferences(int conversion, int space, int noProfile)
    {
        ASSERT_TRUE(SetCmsConversion(conversion));
        ASSERT_TRUE(SetColorSpace(space));
        ASSERT_TRUE(SetColorSpaceNoProfile(noProfile));
    }

    std::string Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)).toStdString(); }

    // Space 0 means no embedded profile. The pixels are written as given and the profile is merely
    // attached, so the same colour can be declared to be in different spaces. One flat colour at
    // quality 100 keeps the JPEG loss small.
    std::string Jpeg(const char* name, QRgb colour, int space)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = Path(name);
        const std::vector<std::uint8_t> profile =
            space ? ColourProfile::ForColourSpace(space).Bytes() : std::vector<std::uint8_t>{};
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 100, profile));
        return path;
    }

    // A one-channel JPEG, as a grey camera or scanner writes it.
    std::string GreyJpeg(const char* name, int level)
    {
        QImage image(24, 16, QImage::Format_Grayscale8);
        image.fill(QColor(level, level, level));
        const std::string path = Path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG", 100));
        return path;
    }

    // The colour can't be chosen here: WriteExifTestJpeg paints its own, which is why the
    // expectations use kExifPictureColour.
    std::string ExifJpeg(const char* name, std::uint16_t colorSpace, const char* version)
    {
        ExifTestValues values;
        values.colorSpace = colorSpace;
        values.version = version;
        const std::string path = Path(name);
        EXPECT_TRUE(WriteExifTestJpeg(path, values));
        return path;
    }

    // The pictures are one flat colour, so a single pixel stands for the whole; for 24 x 16 it is
    // (12, 8).
    static QRgb Middle(const Bitmap& bitmap)
    {
        return bitmap.Image().pixel(bitmap.Width() / 2, bitmap.Height() / 2);
    }

    // Deletes its contents when the fixture is destroyed, which is after TearDown has run.
    QTemporaryDir folder_;
};

// The true argument asks for the picture for output, which is the case that is colour managed.
TEST_F(ColourManagedLoadingTest, AnEmbeddedAdobeProfileIsConvertedIntoTheWorkingSpace)
{
    const std::string path = Jpeg("adobe.jpg", kAdobeColour, platform::kColourSpaceAdobeRgb);
    const auto loaded = LoadBitmapColorManaged(path.c_str(), true);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(Near(Middle(*loaded), AdobeToSrgb(kAdobeColour)));
    EXPECT_EQ(loaded->GetPixelFormat(), PixelFormat::Rgb24);
    // A saved copy is tagged with the space its pixels are in now.
    EXPECT_EQ(loaded->IccProfile(), ColourProfile::ForColourSpace(platform::kColourSpaceSrgb).Bytes());
}

// The inputs are the file's Exif data and two preferences; the last two fields say which source
// space is assumed and whether a conversion is expected to apply.
struct UntaggedCase {
    const char* name;
    std::uint16_t exifColourSpace;  // 0: no Exif data
    const char* exifVersion;
    int workingSpace;
    int noProfile;
    bool adobeSource;  // else sRGB
    bool converted;
};

TEST_F(ColourManagedLoadingTest, FilesWithoutProfileTakeTheirExifColourSpaceOrThePreference)
{
    // The value 0xFFFF means Adobe RGB with Exif version "0230" but nothing with "0220", so that
    // file falls back to the preference, which is 0 here. The last two rows differ in that
    // preference alone: 0 leaves the pixels, 1 takes them as sRGB.
    const UntaggedCase cases[] = {
        {"Exif uncalibrated is Adobe RGB", 0xFFFF, "0230", 1, 0, true, true},
        {"Exif sRGB into Adobe RGB", 1, "0230", 2, 0, false, true},
        {"Exif sRGB into sRGB changes nothing", 1, "0230", 1, 0, false, true},
        {"uncalibrated in an old Exif version counts as no colour space", 0xFFFF, "0220", 1, 0, false, false},
        {"no Exif, no conversion unless asked", 0, "", 2, 0, false, false},
        {"no Exif taken as sRGB when asked", 0, "", 2, 1, false, true},
    };
    for (const UntaggedCase& c : cases) {
        Preferences(1, c.workingSpace, c.noProfile);
        const std::string path = c.exifColourSpace ? ExifJpeg("exif.jpg", c.exifColourSpace, c.exifVersion)
                                                   : Jpeg("plain.jpg", kExifPictureColour, 0);
        const auto loaded = LoadBitmapColorManaged(path.c_str(), true);
        ASSERT_TRUE(loaded) << c.name;
        // Stays the expected colour for unconverted files and also for sRGB into sRGB, which is
        // marked as converted but matches neither branch below.
        QRgb expected = kExifPictureColour;
        if (c.converted && c.adobeSource)
            expected = AdobeToSrgb(kExifPictureColour);
        else if (c.converted && c.workingSpace == 2)
            expected = SrgbToAdobe(kExifPictureColour);
        EXPECT_TRUE(Near(Middle(*loaded), expected)) << c.name;
        // The comparison with the plainly decoded file is exact, so a needless conversion that
        // moves a level by 1 is caught although Near would accept it.
        EXPECT_EQ(Middle(*loaded) != Middle(*Bitmap::FromFile(path)), expected != kExifPictureColour) << c.name;
    }
}

// A picture whose source profile has the working space's contents is left as
// decoded, whichever file the profile came from; any other is converted.
TEST_F(ColourManagedLoadingTest, OnlyAProfileThatDiffersFromTheWorkingSpaceIsConverted)
{
    struct Case {
        const char* name;
        int embedded;  // 0: untagged, taken as sRGB by the preference
        int workingSpace;
        bool converted;
    };
    const Case cases[] = {
        {"untagged sRGB into sRGB", 0, platform::kColourSpaceSrgb, false},
        {"embedded sRGB into sRGB", platform::kColourSpaceSrgb, platform::kColourSpaceSrgb, false},
        {"embedded Adobe RGB into Adobe RGB", platform::kColourSpaceAdobeRgb, platform::kColourSpaceAdobeRgb, false},
        {"untagged sRGB into Adobe RGB", 0, platform::kColourSpaceAdobeRgb, true},
        {"embedded Adobe RGB into sRGB", platform::kColourSpaceAdobeRgb, platform::kColourSpaceSrgb, true},
    };
    for (const Case& c : cases) {
        Preferences(1, c.workingSpace, 1);
        const std::string path = Jpeg("photo.jpg", kAdobeColour, c.embedded);
        const QRgb asStored = Middle(*Bitmap::FromFile(path));
        // The counter runs on across tests, so just the difference over one load means something.
        // It shows that a matching profile builds no transform at all, which equal pixels alone
        // wouldn't prove.
        const long long before = ColourProfiles::TransformsBuilt();
        const auto loaded = LoadBitmapColorManaged(path.c_str(), true);
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_EQ(ColourProfiles::TransformsBuilt() - before, c.converted ? 1 : 0) << c.name;
        EXPECT_EQ(Middle(*loaded) != asStored, c.converted) << c.name;
        // Either way the pixels are in the working space, and say so.
        EXPECT_EQ(loaded->IccProfile(), ColourProfile::ForColourSpace(c.workingSpace).Bytes()) << c.name;
    }
}

TEST(ColourProfileContents, ProfilesAreTheSameByTheirContentsNotTheirFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<std::uint8_t> srgb = ColourProfile::ForColourSpace(platform::kColourSpaceSrgb).Bytes();
    const QString copy = folder.filePath("renamed.icc");
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(srgb.data()), static_cast<qint64>(srgb.size()));
    // Closed before the profile is read back, so that buffered bytes are in the file.
    file.close();

    const ColourProfile builtIn = ColourProfile::ForColourSpace(platform::kColourSpaceSrgb);
    EXPECT_TRUE(ColourProfiles::SameProfile(ColourProfile::FromFile(copy.toStdString()), builtIn));
    EXPECT_FALSE(
        ColourProfiles::SameProfile(ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb), builtIn));
    // Two empty profiles have equal contents but don't count as the same, so two missing profiles
    // can't pass for a match.
    EXPECT_FALSE(ColourProfiles::SameProfile(ColourProfile(), ColourProfile()));
}

TEST_F(ColourManagedLoadingTest, WithoutColourManagementTheFileIsTakenAsItIs)
{
    const std::string adobe = Jpeg("adobe.jpg", kAdobeColour, platform::kColourSpaceAdobeRgb);
    const QRgb asStored = Middle(*Bitmap::FromFile(adobe));
    // Either setting turned off is enough: no conversion with a working space chosen, or
    // conversion on with working space 0. The embedded Adobe profile is then ignored.
    for (const auto& [conversion, space] : {std::pair{0, 1}, std::pair{1, 0}}) {
        Preferences(conversion, space, 1);
        const auto loaded = LoadBitmapColorManaged(adobe.c_str(), true);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(Middle(*loaded), asStored);
    }

    // The screen copy is drawn in the working pixel format, whatever the
    // preferences.
    Preferences(1, 1, 1);
    // All preferences ask for management here, and still the false argument leaves the colours as
    // stored.
    const auto screen = LoadBitmapColorManaged(adobe.c_str(), false);
    ASSERT_TRUE(screen);
    EXPECT_EQ(Middle(*screen), asStored);
    const std::string grey = GreyJpeg("grey.jpg", 90);
    const auto greyScreen = LoadBitmapColorManaged(grey.c_str(), false);
    ASSERT_TRUE(greyScreen);
    EXPECT_EQ(greyScreen->GetPixelFormat(), PixelFormat::Rgb555);

    // A null path and a missing file both give an empty pointer, so callers have to test the
    // result before using it.
    EXPECT_FALSE(LoadBitmapColorManaged(nullptr, true));
    EXPECT_FALSE(LoadBitmapColorManaged(Path("missing.jpg").c_str(), true));
    EXPECT_FALSE(LoadBitmapColorManaged(Path("missing.jpg").c_str(), false));
}

// The grey file loads as Indexed8. SepiaBitmap gets the address of the shared pointer, so the
// caller's pointer can end up with a bitmap of another format, and callers must read the format
// again afterwards.
TEST_F(ColourManagedLoadingTest, SepiaOnAGreyPhotoForOutputGivesAColouredArgbPicture)
{
    const std::string grey = GreyJpeg("grey.jpg", 120);
    std::shared_ptr<Bitmap> output = LoadBitmapColorManaged(grey.c_str(), true);
    ASSERT_TRUE(output);
    ASSERT_EQ(output->GetPixelFormat(), PixelFormat::Indexed8);

    ASSERT_TRUE(SepiaBitmap(&output, 0, 0));
    EXPECT_EQ(output->GetPixelFormat(), PixelFormat::Argb32);
    const QRgb tinted = Middle(*output);
    // The grey photo has equal red and blue, so more red than blue shows that the tint was
    // applied.
    EXPECT_GT(qRed(tinted), qBlue(tinted));
}

// With an empty monitor path the picture is converted as for an sRGB monitor. The embedded profile
// is the source and the monitor's profile the target.
TEST_F(ColourManagedLoadingTest, TheMonitorCopyIsConvertedFromTheEmbeddedProfile)
{
    const std::string adobe = Jpeg("adobe.jpg", kAdobeColour, platform::kColourSpaceAdobeRgb);
    const auto onSrgbMonitor = LoadBitmapForMonitor(adobe.c_str());
    ASSERT_TRUE(onSrgbMonitor);
    EXPECT_TRUE(Near(Middle(*onSrgbMonitor), AdobeToSrgb(kAdobeColour)));
    EXPECT_EQ(onSrgbMonitor->GetPixelFormat(), PixelFormat::Rgb24);

    // A monitor with the picture's own profile needs no conversion.
    const QRgb asStored = Middle(*Bitmap::FromFile(adobe));
    // Points to a profile that SetUp installed into the temporary folder. Source and target then
    // match, so the pixels must be exactly the stored ones.
    ColourProfiles::SetMonitorProfilePath(Path("color/AdobeRGB1998.icc"));
    const auto onAdobeMonitor = LoadBitmapForMonitor(adobe.c_str());
    ASSERT_TRUE(onAdobeMonitor);
    EXPECT_EQ(Middle(*onAdobeMonitor), asStored);

    // The Adobe monitor profile is still set here, yet a file without a profile isn't converted,
    // since nothing tells which space it is in.
    const std::string plain = Jpeg("plain.jpg", kAdobeColour, 0);
    const auto untagged = LoadBitmapForMonitor(plain.c_str());
    ASSERT_TRUE(untagged);
    EXPECT_EQ(Middle(*untagged), Middle(*Bitmap::FromFile(plain)));
    EXPECT_FALSE(LoadBitmapForMonitor(Path("missing.jpg").c_str()));
}

// The service must give the same results as the free functions: managed colours for output and
// stored colours for the screen.
TEST_F(ColourManagedLoadingTest, TheItemServiceLoadsFramesAndMeasuresThroughTheHelpers)
{
    ItemImagingService service;
    const std::string adobe = Jpeg("adobe.jpg", kAdobeColour, platform::kColourSpaceAdobeRgb);
    const std::shared_ptr<Bitmap> output = service.LoadBitmapColorManaged(adobe, true);
    ASSERT_TRUE(output);
    EXPECT_TRUE(Near(Middle(*output), AdobeToSrgb(kAdobeColour)));
    const std::shared_ptr<Bitmap> screen = service.LoadBitmapColorManaged(adobe, false);
    ASSERT_TRUE(screen);
    EXPECT_EQ(Middle(*screen), Middle(*Bitmap::FromFile(adobe)));

    Bitmap picture(254, 127, PixelFormat::Rgb24);
    // With no resolution in the picture, 96 dots per inch are assumed: 254 x 2540 / 96 = 6720.4,
    // giving 6720, and 127 pixels give 3360 hundredths of a millimetre.
    picture.Image().setDotsPerMeterX(0);
    picture.Image().setDotsPerMeterY(0);
    FlSize size;
    ASSERT_TRUE(service.GetImageSizeInHiMetric(picture, &size));
    EXPECT_EQ(size, (FlSize{6720, 3360}));

    // A frame file that doesn't exist gives an empty result, as a missing picture does.
    EXPECT_FALSE(service.DecodeFrameFile(Path("missing.dnf"), FlRect{0, 0, 29700, 21000}, false));
}

}  // namespace
