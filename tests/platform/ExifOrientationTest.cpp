#include "platform/images/ExifOrientation.h"

#include "support/ExifTestPicture.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::ExifOrientation;
using Bytes = std::vector<std::uint8_t>;

// A TIFF file's start in the byte order given: its header and a main
// directory of one entry, the orientation tag of the type and value given.
Bytes TiffWithOrientation(bool bigEndian, std::uint16_t type, std::uint32_t value)
{
    Bytes bytes;
    const auto u16 = [&](std::uint16_t v) {
        if (bigEndian)
            bytes.insert(bytes.end(), {std::uint8_t(v >> 8), std::uint8_t(v & 0xFF)});
        else
            bytes.insert(bytes.end(), {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)});
    };
    const auto u32 = [&](std::uint32_t v) {
        const std::uint16_t high = std::uint16_t(v >> 16);
        const std::uint16_t low = std::uint16_t(v & 0xFFFF);
        u16(bigEndian ? high : low);
        u16(bigEndian ? low : high);
    };
    const std::uint8_t order = bigEndian ? 'M' : 'I';
    bytes.insert(bytes.end(), {order, order});
    u16(42);
    u32(8);
    u16(1);
    u16(0x0112);
    u16(type);
    u32(1);
    if (type == 3) {
        u16(std::uint16_t(value));
        u16(0);
    } else {
        u32(value);
    }
    u32(0);
    return bytes;
}

Bytes FileBytes(const std::string& path)
{
    const std::string bytes = testfiles::ReadFile(path);
    return Bytes(bytes.begin(), bytes.end());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    testfiles::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Where the JPEG's scan starts: its SOS marker.
std::size_t StartOfScan(const Bytes& bytes)
{
    for (std::size_t at = 2; at + 1 < bytes.size(); ++at) {
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xDA)
            return at;
    }
    return bytes.size();
}

// A JPEG of some size with an Exif segment (and its preview) that gives the
// orientation; `padding` bytes of an APP2 segment ahead of it make a head
// longer than the first read of the file.
Bytes ExifJpeg(const QTemporaryDir& folder, std::uint16_t orientation, std::size_t padding)
{
    const std::string path = (folder.path() + "/photo.jpg").toStdString();
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x ^ y) & 255));
    }
    ExifTestValues values;
    values.orientation = orientation;
    values.thumbnail = true;
    if (!WriteExifTestJpeg(path, picture, values))
        return {};
    Bytes bytes = FileBytes(path);
    Bytes pad;
    for (std::size_t left = padding; left > 0;) {
        const std::size_t body = std::min<std::size_t>(left, 60000);
        pad.insert(pad.end(), {0xFF, 0xE2, std::uint8_t((body + 2) >> 8), std::uint8_t((body + 2) & 0xFF)});
        pad.insert(pad.end(), body, 0x5A);
        left -= body;
    }
    bytes.insert(bytes.begin() + 2, pad.begin(), pad.end());
    return bytes;
}

// The file's orientation comes from its head: a JPEG whose scan is cut away
// reads as the whole file, also with a head longer than one read, and a
// file cut anywhere reads as the same bytes in memory do.
TEST(ExifOrientationTest, AJpegFileIsReadUpToItsScan)
{
    QTemporaryDir folder;
    const std::string path = (folder.path() + "/read.jpg").toStdString();
    for (const std::size_t padding : {std::size_t{0}, std::size_t{200000}}) {
        for (const std::uint16_t orientation : {3, 6, 8}) {
            SCOPED_TRACE(testing::Message() << "padding " << padding << ", orientation " << orientation);
            const Bytes whole = ExifJpeg(folder, orientation, padding);
            ASSERT_FALSE(whole.empty());
            const std::size_t scan = StartOfScan(whole);
            ASSERT_LT(scan + 1000, whole.size()) << "the scan follows the head";
            WriteBytes(path, whole);
            EXPECT_EQ(ExifOrientation::ReadFile(path), orientation);
            WriteBytes(path, Bytes(whole.begin(), whole.begin() + long(scan) + 4));
            EXPECT_EQ(ExifOrientation::ReadFile(path), orientation) << "the scan cut away";
        }
    }
    const Bytes whole = ExifJpeg(folder, 6, 70000);
    const std::size_t scan = StartOfScan(whole);
    for (std::size_t size = 0; size <= scan + 8; size += size < 200 ? 1 : 997) {
        const Bytes cut(whole.begin(), whole.begin() + long(size));
        WriteBytes(path, cut);
        ASSERT_EQ(ExifOrientation::ReadFile(path), ExifOrientation::Read(cut.data(), cut.size())) << size;
    }
}

// A TIFF file is read as its own Exif directory; only the eight values Exif
// defines count, a long is not cut to its low half, and what is no JPEG or
// TIFF is taken as stored.
TEST(ExifOrientationTest, TiffFilesAreReadByTheSameRule)
{
    const struct {
        const char* what;
        Bytes bytes;
        int orientation;
    } rows[] = {
        {"little-endian short", TiffWithOrientation(false, 3, 6), 6},
        {"big-endian short", TiffWithOrientation(true, 3, 8), 8},
        {"a long", TiffWithOrientation(false, 4, 3), 3},
        {"a long beyond 16 bits", TiffWithOrientation(true, 4, 0x10006), 1},
        {"zero", TiffWithOrientation(false, 3, 0), 1},
        {"nine", TiffWithOrientation(false, 3, 9), 1},
        {"a text", TiffWithOrientation(false, 2, 6), 1},
        {"no picture", Bytes{'x', 'y', 'z'}, 1},
        {"nothing", Bytes{}, 1},
    };
    QTemporaryDir folder;
    const std::string path = (folder.path() + "/read.tif").toStdString();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ExifOrientation::Read(row.bytes.data(), row.bytes.size()), row.orientation);
        WriteBytes(path, row.bytes);
        EXPECT_EQ(ExifOrientation::ReadFile(path), row.orientation) << "the file read by seeks";
        // Cut anywhere, never read beyond its end.
        for (std::size_t size = 0; size < row.bytes.size(); ++size) {
            const Bytes cut(row.bytes.begin(), row.bytes.begin() + static_cast<long>(size));
            const int read = ExifOrientation::Read(cut.data(), cut.size());
            EXPECT_TRUE(read == 1 || read == row.orientation) << size;
            WriteBytes(path, cut);
            EXPECT_EQ(ExifOrientation::ReadFile(path), read) << size;
        }
    }
    EXPECT_EQ(ExifOrientation::ReadFile("/no/such/photo.jpg"), ExifOrientation::kAsStored);
}

// The main directory where TIFF writers often put it, after the strips of
// pixels (and an orientation of three shorts, its value out of line beyond
// them): found by seeks.
TEST(ExifOrientationTest, ATiffDirectoryAfterItsPixelsIsFound)
{
    constexpr std::uint32_t kPixels = 3'000'000;
    Bytes bytes = {'I', 'I', 42, 0};
    const auto u16 = [&](std::uint16_t v) { bytes.insert(bytes.end(), {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)}); };
    const auto u32 = [&](std::uint32_t v) {
        u16(std::uint16_t(v & 0xFFFF));
        u16(std::uint16_t(v >> 16));
    };
    const std::uint32_t directory = 8 + kPixels;
    u32(directory);
    bytes.resize(directory, 0x33);
    u16(1);
    u16(0x0112);
    u16(3);
    u32(3);
    u32(directory + 18);
    u32(0);
    u16(5);
    u16(1);
    u16(1);
    QTemporaryDir folder;
    const std::string path = (folder.path() + "/late.tif").toStdString();
    WriteBytes(path, bytes);
    EXPECT_EQ(ExifOrientation::Read(bytes.data(), bytes.size()), 5);
    EXPECT_EQ(ExifOrientation::ReadFile(path), 5);
    bytes.resize(bytes.size() - 4);
    WriteBytes(path, bytes);
    EXPECT_EQ(ExifOrientation::ReadFile(path), ExifOrientation::kAsStored) << "its value cut away";
}

}  // namespace
