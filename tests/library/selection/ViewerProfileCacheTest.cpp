/*
 * Checks which colour profile a picture is given and how it is converted for the screen, using
 * JPEGs written with a chosen embedded profile and Exif colour space. The fixture points
 * ColourProfiles at its own folder and installs the standard profile files there before a cache is
 * used. One test walks a table of cases, comparing the tagged bitmap and the loaded picture with a
 * conversion done by hand; the other lets threads race for the first read of a profile. The colour
 * settings live outside the fixture, so each row sets them and TearDown sets both to 1.
 */
#include "library/selection/ViewerProfileCache.h"

#include "common/ColourProfileLibrary.h"
#include "common/Preferences.h"
#include "platform/ColourProfile.h"
#include "platform/ColourProfiles.h"
#include "platform/images/ImageFileWriters.h"

#include <QDir>
#include <QTemporaryDir>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using platform::ColourProfile;
using platform::ColourProfiles;

namespace {

// Stands for an absent tag both ways: MakePicture then writes none, and ExifColourSpace returns it
// when it finds none.
constexpr std::uint16_t kNoExif = 0;

// Colours far from grey, which a change of colour space moves.
QImage ColourfulPicture()
{
    // Red runs from 40 to 220 and green from 200 down to 60, while the remainder keeps blue below
    // 256, so no channel overflows.
    QImage picture(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(40 + x * 12, 200 - y * 20, (x * y * 7) % 256));
    return picture;
}

// Counts the reads of the standard profile files.
class CountingCache : public ViewerProfileCache {
public:
    // Atomic because the threads of the racing test may reach the read at the same time.
    std::atomic<int> reads{0};

protected:
    std::vector<std::uint8_t> ReadProfileFile(const std::string& path) override
    {
        ++reads;
        return ViewerProfileCache::ReadProfileFile(path);
    }
};

std::uint16_t ExifColourSpace(const gfx::Bitmap& bitmap)
{
    const gfx::PropertyItem* item = bitmap.FindPropertyItem(ViewerProfileCache::kExifColorSpaceTag);
    // The low byte comes first: the bytes 2 and 0 give 2, and 255 twice gives 65535. A value
    // shorter than two bytes counts as no tag.
    return item && item->value.size() >= 2 ? static_cast<std::uint16_t>(item->value[0] | (item->value[1] << 8))
                                           : kNoExif;
}

std::vector<std::uint8_t> IccOf(const gfx::Bitmap& bitmap)
{
    const gfx::PropertyItem* item = bitmap.FindPropertyItem(gfx::kPropertyTagIccProfile);
    return item ? item->value : std::vector<std::uint8_t>{};
}

}  // namespace

class ViewerProfileCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        colourFolder_ = QDir(dir_.path()).filePath(QStringLiteral("color")).toStdString();
        QDir().mkpath(QString::fromStdString(colourFolder_));
        // The folder must be set before the profiles are installed, as they are written into it.
        ColourProfiles::SetColourDirectory(colourFolder_);
        ASSERT_TRUE(ColourProfiles::InstallColourSpaceProfiles());
        ColourProfiles::SetMonitorProfilePath(std::string());
    }

    void TearDown() override
    {
        // These settings outlast the fixture, and the table test changes both.
        SetCmsConversion(1);
        SetColorSpaceNoProfile(1);
    }

    std::string StandardFile(int space) const
    {
        return QDir(QString::fromStdString(colourFolder_))
            .filePath(QString::fromUtf16(ProfileGetColourSpaceFileName(space)))
            .toStdString();
    }

    static std::vector<std::uint8_t> FileBytes(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        // EXPECT rather than ASSERT, since GoogleTest's fatal checks can only be used in functions
        // returning void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QByteArray bytes = file.readAll();
        return {bytes.begin(), bytes.end()};
    }

    // A JPEG with the profile of `embedded` (none for 0) and the Exif colour
    // space (none for kNoExif).
    std::string MakePicture(const std::string& name, std::uint16_t exifSpace, int embedded)
    {
        const std::string path = QDir(dir_.path()).filePath(QString::fromStdString(name)).toStdString();
        const std::vector<std::uint8_t> icc =
            embedded ? ColourProfile::ForColourSpace(embedded).Bytes() : std::vector<std::uint8_t>{};
        EXPECT_TRUE(platform::WriteJpegFile(path, ColourfulPicture(), 95, icc));
        if (exifSpace != kNoExif) {
            // The writer above takes only the profile, so the Exif tag is added to the finished
            // file in a second step.
            auto image = Exiv2::ImageFactory::open(path);
            image->readMetadata();
            image->exifData()["Exif.Photo.ColorSpace"] = exifSpace;
            image->writeMetadata();
        }
        return path;
    }

    QTemporaryDir dir_;
    std::string colourFolder_;
};

TEST_F(ViewerProfileCacheTest, ThePictureCarriesTheProfileOfItsColourSpaceAndIsConvertedForTheScreen)
{
    // Kept apart from the bytes of the standard file, so that the first row asks for the profile
    // that was in the picture itself.
    const std::vector<std::uint8_t> adobeEmbedded = ColourProfile::ForColourSpace(2).Bytes();
    const std::vector<std::uint8_t> srgbFile = FileBytes(StandardFile(1));
    const std::vector<std::uint8_t> adobeFile = FileBytes(StandardFile(2));
    ASSERT_FALSE(srgbFile.empty());
    ASSERT_FALSE(adobeFile.empty());
    const std::vector<std::uint8_t> none;
    // The rows refer to the vectors above instead of copying them, so those must outlive the
    // table.
    const struct {
        const char* what;
        std::uint16_t exif;
        int embedded;
        int conversion;
        int noProfileSpace;
        bool removeAdobeFile;
        const std::vector<std::uint8_t>& icc;
        std::uint16_t exifAfter;
    } rows[] = {
        {"an embedded profile wins over the Exif colour space", 1, 2, 1, 2, false, adobeEmbedded, kNoExif},
        {"uncalibrated is Adobe RGB", 65535, 0, 1, 2, false, adobeFile, kNoExif},
        {"1 is sRGB", 1, 0, 1, 2, false, srgbFile, kNoExif},
        {"another colour space keeps its own", 2, 0, 1, 2, false, none, 2},
        {"without a profile sRGB is assumed when so set", 2, 0, 1, 1, false, srgbFile, kNoExif},
        {"with colour management off the properties go", 1, 2, 0, 2, false, none, kNoExif},
        {"a missing standard file leaves the picture as it is", 65535, 0, 1, 2, true, none, 65535},
    };
    int count = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Installed again for each row, so that a row removing the Adobe RGB file cannot affect
        // one after it.
        ASSERT_TRUE(ColourProfiles::InstallColourSpaceProfiles());
        if (row.removeAdobeFile) {
            ASSERT_TRUE(QFile::remove(QString::fromStdString(StandardFile(2))));
        }
        SetCmsConversion(row.conversion);
        SetColorSpaceNoProfile(row.noProfileSpace);
        const std::string path = MakePicture("picture" + std::to_string(count++) + ".jpg", row.exif, row.embedded);

        // A new cache for each row: one that had already read the Adobe RGB file could still serve
        // it after its removal.
        ViewerProfileCache cache;
        const std::unique_ptr<gfx::Bitmap> bitmap = gfx::Bitmap::FromFile(path);
        ASSERT_FALSE(bitmap->DecodeFailed());
        cache.TagImageColorProfile(*bitmap, path);
        EXPECT_EQ(IccOf(*bitmap), row.icc);
        // The tag disappears where a profile was attached or colour management is off. In the last
        // row no profile could be read, so 65535 stays.
        EXPECT_EQ(ExifColourSpace(*bitmap), row.exifAfter);

        // Decoded afresh from the file, so the tagging of the other bitmap has no part in the
        // expected picture.
        const QImage decoded = gfx::Bitmap::FromFile(path)->Image();
        const QImage expected =
            row.icc.empty() ? decoded
                            : ColourProfiles::Convert(decoded, ColourProfile::FromBytes(row.icc),
                                                      ColourProfiles::OpenMonitorProfile());
        ASSERT_FALSE(expected.isNull());
        const QImage shown = cache.LoadForScreen(path);
        EXPECT_EQ(shown, expected);
        // The conversion is not a no-op for these pictures.
        if (row.icc == adobeFile || row.icc == adobeEmbedded) {
            EXPECT_NE(shown, decoded);
        }
    }
}

TEST_F(ViewerProfileCacheTest, ThreadsRacingTheFirstUseReadTheFileOnce)
{
    CountingCache cache;
    constexpr int kThreads = 8;
    // Holds each thread until all eight have arrived, so that their first requests overlap as
    // closely as possible.
    std::latch start(kThreads);
    std::vector<const gfx::PropertyItem*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes its own element of a vector that is already full size, so no lock
            // is needed.
            seen[static_cast<std::size_t>(i)] = cache.GetStandardProfileProperty(1);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(cache.reads.load(), 1);
    for (const gfx::PropertyItem* item : seen) {
        ASSERT_TRUE(item != nullptr);
        // The same address for all threads shows that they share one stored item instead of
        // getting a copy each.
        EXPECT_EQ(item, seen.front());
        // The argument is not the colour space number: 1 gives the file of space 2, and 2 gives
        // nothing, as the last check shows.
        EXPECT_EQ(item->value, FileBytes(StandardFile(2)));
    }
    EXPECT_EQ(cache.GetStandardProfileProperty(2), nullptr);
}
