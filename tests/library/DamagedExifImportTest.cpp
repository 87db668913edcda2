// A photo's Exif orientation read once for all: the import, the folder
// listing and the information pane take the same value from every damaged
// Exif block, and the job's copy is turned upright exactly when that value
// asks for a turn.

#include "ImageStoreFixture.h"
#include "../storage/JobMgrFakes.h"
#include "common/ImageExifInfo.h"
#include "library/database/UprightImportCopy.h"
#include "platform/images/ExifOrientation.h"
#include "platform/images/JpegExifFields.h"
#include "support/ExifTestPicture.h"
#include "support/FileBytes.h"
#include "support/MarkedPicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A stored path, such as "Originals\\a.jpg", below a folder of this system.
std::string Native(const std::string& stored)
{
    std::string native = stored;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

// An Exif test photo's bytes with the places of its TIFF structure, for
// byte edits in the TIFF's own byte order.
class ExifBytes {
public:
    explicit ExifBytes(std::string file) : bytes(std::move(file))
    {
        const std::size_t exif = bytes.find(std::string("Exif\0\0", 6));
        if (exif == std::string::npos || exif < 4)
            return;
        app1 = exif - 4;
        tiff = exif + 6;
        bigEndian = bytes[tiff] == 'M';
        mainDirectory = tiff + U32(tiff + 4);
        const std::uint16_t count = U16(mainDirectory);
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::size_t entry = mainDirectory + 2 + std::size_t{i} * 12;
            if (U16(entry) == platform::JpegExifFields::kTagOrientation)
                orientationEntry = entry;
        }
        nextDirectoryLink = mainDirectory + 2 + std::size_t{count} * 12;
    }

    bool Found() const { return orientationEntry != 0; }

    std::uint16_t U16(std::size_t at) const
    {
        const auto b = [&](std::size_t k) { return std::uint16_t(std::uint8_t(bytes[at + k])); };
        return bigEndian ? std::uint16_t(b(0) << 8 | b(1)) : std::uint16_t(b(1) << 8 | b(0));
    }
    std::uint32_t U32(std::size_t at) const
    {
        return bigEndian ? std::uint32_t{U16(at)} << 16 | U16(at + 2) : std::uint32_t{U16(at + 2)} << 16 | U16(at);
    }
    void PutU16(std::size_t at, std::uint16_t value)
    {
        bytes[at + (bigEndian ? 0 : 1)] = char(value >> 8);
        bytes[at + (bigEndian ? 1 : 0)] = char(value & 0xFF);
    }
    void PutU32(std::size_t at, std::uint32_t value)
    {
        PutU16(at + (bigEndian ? 0 : 2), std::uint16_t(value >> 16));
        PutU16(at + (bigEndian ? 2 : 0), std::uint16_t(value & 0xFFFF));
    }
    // Ends the segment at `at`, its bytes from there on gone and its length
    // (big-endian whatever the TIFF's order) saying so: the picture after it
    // stays whole.
    void CutSegmentAt(std::size_t at)
    {
        const std::size_t length = std::size_t(std::uint8_t(bytes[app1 + 2])) << 8 | std::uint8_t(bytes[app1 + 3]);
        bytes.erase(at, app1 + 2 + length - at);
        const std::size_t cut = at - app1 - 2;
        bytes[app1 + 2] = char(cut >> 8);
        bytes[app1 + 3] = char(cut & 0xFF);
    }

    std::string bytes;
    std::size_t app1 = 0;
    std::size_t tiff = 0;
    bool bigEndian = false;
    std::size_t mainDirectory = 0;
    std::size_t orientationEntry = 0;
    std::size_t nextDirectoryLink = 0;
};

class DamagedExifImportTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        fs::create_directories(root_ / "photos");
        database_.SetFileLocator(&locator_);
        database_.SetProgressSink(&progress_);
    }

    FakeProgressSink progress_;
};

TEST_F(DamagedExifImportTest, EveryReaderTakesOneOrientationAndTheCopyIsUprightExactlyWhenItAsks)
{
    // A 64 x 48 camera photo stored a quarter turned (orientation 6).
    const std::string intact = (root_ / "intact.jpg").string();
    ASSERT_TRUE(WriteExifTestJpeg(intact, MarkedPicture(64, 48)));
    const ExifBytes original(testfiles::ReadFile(intact));
    ASSERT_TRUE(original.Found());

    struct Row {
        const char* what;
        std::function<void(ExifBytes*)> damage;
        int orientation;
    };
    const Row rows[] = {
        {"intact", [](ExifBytes*) {}, 6},
        // Readers that stop at a directory they cannot trust still read the
        // entries that lie within the segment.
        {"an entry count far beyond the segment", [](ExifBytes* e) { e->PutU16(e->mainDirectory, 0xFFFF); }, 6},
        {"an entry count of none", [](ExifBytes* e) { e->PutU16(e->mainDirectory, 0); }, 1},
        {"an entry of the main directory pointing far outside",
         [](ExifBytes* e) { e->PutU32(e->mainDirectory + 2 + 8, 0x7FFFFFF0u); }, 6},
        {"orientation 0", [](ExifBytes* e) { e->PutU16(e->orientationEntry + 8, 0); }, 1},
        {"orientation 9", [](ExifBytes* e) { e->PutU16(e->orientationEntry + 8, 9); }, 1},
        {"orientation 65535", [](ExifBytes* e) { e->PutU16(e->orientationEntry + 8, 0xFFFF); }, 1},
        {"orientation 3", [](ExifBytes* e) { e->PutU16(e->orientationEntry + 8, 3); }, 3},
        {"the orientation of an unknown type", [](ExifBytes* e) { e->PutU16(e->orientationEntry + 2, 99); }, 1},
        {"the directory chain loops back to the main directory",
         [](ExifBytes* e) { e->PutU32(e->nextDirectoryLink, std::uint32_t(e->mainDirectory - e->tiff)); }, 6},
        {"the main directory beyond the segment", [](ExifBytes* e) { e->PutU32(e->tiff + 4, 0xFFFFFF00u); }, 1},
        {"the segment cut short before the orientation", [](ExifBytes* e) { e->CutSegmentAt(e->orientationEntry); },
         1},
        {"the segment cut short inside the orientation",
         [](ExifBytes* e) { e->CutSegmentAt(e->orientationEntry + 9); }, 1},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ExifBytes damaged = original;
        row.damage(&damaged);
        const std::string source = (root_ / "photos" / ("photo" + std::to_string(index++) + ".jpg")).string();
        ASSERT_TRUE(testfiles::WriteFile(source, damaged.bytes));

        // The folder listing's reading, the information pane's, the import's.
        const auto* data = reinterpret_cast<const std::uint8_t*>(damaged.bytes.data());
        const int listed = platform::ExifOrientation::Of(platform::JpegExifFields::Read(data, damaged.bytes.size()));
        EXPECT_EQ(listed, row.orientation);
        EXPECT_EQ(ImageExifInfo(source.c_str()).exifOrientation, row.orientation);
        {
            const UprightImportCopy upright(source, (root_ / "staging").string());
            EXPECT_EQ(upright.Orientation(), row.orientation);
        }

        ImageInfoRecord* record = database_.ImportImage(source, 0, false);
        ASSERT_NE(record, nullptr) << database_.GetLastError();
        // Orientations 5 to 8 stand the landscape photo up.
        const QSize expected = row.orientation >= 5 ? QSize(48, 64) : QSize(64, 48);
        const QImage copy(QString::fromStdString((pending_ / Native(record->originalPath)).string()));
        EXPECT_EQ(copy.size(), expected);
        EXPECT_EQ(record->fileInfo.summary.width, expected.width());
        EXPECT_EQ(testfiles::ReadFile(source), damaged.bytes) << "the user's file is only read";
    }
}

}  // namespace
