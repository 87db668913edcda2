#include "platform/images/ExifOrientation.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ExifOrientation::Read(row.bytes.data(), row.bytes.size()), row.orientation);
        // Cut anywhere, never read beyond its end.
        for (std::size_t size = 0; size < row.bytes.size(); ++size) {
            const Bytes cut(row.bytes.begin(), row.bytes.begin() + static_cast<long>(size));
            const int read = ExifOrientation::Read(cut.data(), cut.size());
            EXPECT_TRUE(read == 1 || read == row.orientation) << size;
        }
    }
    EXPECT_EQ(ExifOrientation::ReadFile("/no/such/photo.jpg"), ExifOrientation::kAsStored);
}

}  // namespace
