/*
 * Checks the conversions between packed DIBs, bitmaps and images at every supported depth, and the
 * refusal of blocks that cannot be read. A DibSpec describes a picture by a function from position
 * to raw value; MakeDib turns it into bytes, while ExpectedColour works out from the same
 * description what each pixel must look like. ExpectPixels then compares the converted image with
 * that, so the expectation does not depend on the code under test. Blocks made by MakeDib and by
 * the conversions are freed by the test.
 */
#include "common/DibConversion.h"

#include "common/DibBasics.h"
#include "platform/gfx/Bitmap.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using gfx::Bitmap;
using gfx::PixelFormat;
using platform::MovableMemory;

namespace {

// A packed DIB built byte by byte, as other programs hand them over.
struct DibSpec {
    int width = 5;
    int height = 3;  // negative: top-down
    std::uint16_t bits = 24;
    std::uint32_t compression = kDibCompressionRgb;
    // Copied to the header as it stands. With 0, ExpectedColour goes by the length of the palette
    // instead.
    std::uint32_t colorsUsed = 0;
    // Stored in little-endian order, an entry becomes the bytes blue, green, red and 0, which is
    // how a DIB table holds it.
    std::vector<std::uint32_t> palette;                  // 0x00RRGGBB entries
    // Rows are counted from the top for both signs of the height; MakeDib does the flipping.
    std::function<std::uint32_t(int x, int y)> value;    // index or packed pixel, y = 0 at the top
};

// The width is widened to 64 bits before it is multiplied, because one test uses a width of
// 0x7FFFFFFF.
int Stride(const DibSpec& layout)
{
    return static_cast<int>(GetDibRowBytes(static_cast<std::int64_t>(layout.width) * layout.bits));
}

// Values below 8 bits are OR-ed into the row, so the row must start as zeros and each pixel may be
// put only once.
void PutValue(std::uint8_t* row, int x, int bits, std::uint32_t value)
{
    switch (bits) {
    case 1:
        // The leftmost pixel is the highest bit. Pixel 10 lies in byte 1 and is shifted by 7 - 2 =
        // 5, giving the bit 0x20.
        row[x / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - x % 8));
        break;
    case 4:
        row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? (value & 0xF) << 4 : value & 0xF);
        break;
    default:
        // Copies the low bytes of the value. In little-endian order 0xRRGGBB is written as blue,
        // green, red, as 24-bit rows need it.
        std::memcpy(row + x * (bits / 8), &value, bits / 8);
        break;
    }
}

// Uses the real length of the palette and not colorsUsed, so a test can let the header and the
// block disagree.
std::size_t DibBytes(const DibSpec& layout)
{
    return 40 + layout.palette.size() * 4 + static_cast<std::size_t>(Stride(layout)) * std::abs(layout.height);
}

// Builds the block and returns it unlocked for the caller to free. A sizeChange below zero makes
// it shorter than the description needs; it then gets only as much of the header as fits, and no
// table or pixels, so nothing is written past its end.
PackedDib MakeDib(const DibSpec& layout, std::ptrdiff_t sizeChange = 0)
{
    const std::size_t bytes = DibBytes(layout) + sizeChange;
    const PackedDib dib = MovableMemory::Allocate(bytes);
    auto* block = static_cast<std::uint8_t*>(MovableMemory::Lock(dib));
    DibInfoHeader header;
    header.biWidth = layout.width;
    header.biHeight = layout.height;
    header.biBitCount = layout.bits;
    header.biCompression = layout.compression;
    header.biClrUsed = layout.colorsUsed;
    std::memcpy(block, &header, std::min(sizeof header, bytes));
    if (bytes >= DibBytes(layout)) {
        if (!layout.palette.empty())
            std::memcpy(block + 40, layout.palette.data(), layout.palette.size() * 4);
        std::uint8_t* rows = block + 40 + layout.palette.size() * 4;
        const int height = std::abs(layout.height);
        for (int y = 0; y < height; ++y) {
            // With a positive height the top row goes last: for height 3, y = 0 is written to row
            // 2 and y = 2 to row 0. With a negative height the order is kept.
            std::uint8_t* row = rows + (layout.height > 0 ? height - 1 - y : y) * Stride(layout);
            for (int x = 0; x < layout.width; ++x)
                PutValue(row, x, layout.bits, layout.value(x, y));
        }
    }
    MovableMemory::Unlock(dib);
    return dib;
}

// The colour a pixel of the described DIB stands for, as 0xAARRGGBB (alpha 255 unless
// the DIB has 32 bits).
QRgb ExpectedColour(const DibSpec& layout, int x, int y)
{
    const std::uint32_t value = layout.value(x, y);
    switch (layout.bits) {
    case 1:
    case 4:
    case 8: {
        const std::size_t entries = layout.colorsUsed ? layout.colorsUsed : layout.palette.size();
        // An index past the table takes the last entry, the same rule the conversions are tested
        // for.
        return 0xFF000000u | layout.palette[std::min<std::size_t>(value, entries - 1)];
    }
    case 16: {
        // Widens five bits to eight by repeating the top bits below: 16 becomes 128 | 4 = 132, and
        // 31 becomes 255, so full intensity stays full.
        const auto expand = [](std::uint32_t five) { return (five << 3) | (five >> 2); };
        return qRgb(expand((value >> 10) & 31), expand((value >> 5) & 31), expand(value & 31));
    }
    case 24:
        return 0xFF000000u | value;
    default:
        return value;
    }
}

// Makes a picture whose values change with both x and y, so that swapped rows, shifted pixels or
// exchanged channels show up as wrong colours.
DibSpec SpecOfDepth(std::uint16_t bits)
{
    DibSpec layout;
    layout.bits = bits;
    layout.width = 11;  // rows with padding at every depth
    layout.height = 4;
    if (bits <= 8) {
        for (int i = 0; i < (1 << bits); ++i)
            layout.palette.push_back(static_cast<std::uint32_t>((i * 37) % 256 << 16 | (255 - i) << 8 | (i * 11) % 256));
        // The remainder keeps each index inside the full table: at 4 bits, x = 10 and y = 3 give
        // 45 % 16 = 13. The depth is captured by value because the function outlives this call.
        layout.value = [bits](int x, int y) { return static_cast<std::uint32_t>((x * 3 + y * 5) % (1 << bits)); };
    } else if (bits == 16) {
        // The mask leaves 15 bits, five for each colour, and keeps the top bit clear.
        layout.value = [](int x, int y) { return static_cast<std::uint32_t>((x * 2111 + y * 997) & 0x7FFF); };
    } else if (bits == 24) {
        layout.value = [](int x, int y) { return static_cast<std::uint32_t>(x * 0x170B03 + y * 0x030517) & 0xFFFFFF; };
    } else {
        // Unsigned arithmetic may wrap here without harm. The top byte varies too, so alpha is
        // tested along with the colours.
        layout.value = [](int x, int y) { return static_cast<std::uint32_t>(x * 0x11170B03u + y * 0x2B030517u); };
    }
    return layout;
}

// A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
void ExpectPixels(const QImage& image, const DibSpec& layout, const char* what)
{
    ASSERT_EQ(image.width(), layout.width) << what;
    ASSERT_EQ(image.height(), std::abs(layout.height)) << what;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb expected = ExpectedColour(layout, x, y);
            // An image without alpha reports its pixels as opaque, so the alpha of a 32-bit
            // description is not expected from it.
            if (!image.hasAlphaChannel())
                expected |= 0xFF000000u;
            ASSERT_EQ(image.pixel(x, y), expected) << what << " at " << x << "," << y;
        }
}

QImage ImageOfDib(PackedDib dib)
{
    const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
    QImage image = DibToImage(header, MovableMemory::Size(dib));
    MovableMemory::Unlock(dib);
    return image;
}

TEST(DibConversion, EveryDepthGoesToABitmapAndBackWithItsPixels)
{
    for (const std::uint16_t bits : {1, 4, 8, 16, 24, 32}) {
        const DibSpec layout = SpecOfDepth(bits);
        const PackedDib dib = MakeDib(layout);
        // Only 32-bit DIBs carry alpha and need a format that keeps it. The shallower ones have
        // opaque colours that fit 24-bit RGB without loss.
        const PixelFormat format = bits == 32 ? PixelFormat::Argb32 : PixelFormat::Rgb24;
        const auto bitmap = DibToGdiplusBitmap(dib, format);
        ASSERT_NE(bitmap, nullptr) << bits << " bits";
        EXPECT_EQ(bitmap->GetPixelFormat(), format);
        ExpectPixels(bitmap->Image(), layout, "bitmap");

        const int backBits = bits == 32 ? 32 : 24;
        const PackedDib back = GdiplusBitmapToDib(bitmap.get(), backBits);
        ASSERT_NE(back, nullptr) << bits << " bits";
        // The colour table is gone by now, yet the colours must still equal those worked out from
        // the original indexes.
        ExpectPixels(ImageOfDib(back), layout, "DIB made from the bitmap");
        MovableMemory::Free(back);
        MovableMemory::Free(dib);
    }
}

TEST(DibConversion, BitmapsBecomeBottomUpDibsWithoutResolution)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(1, 2, 3, 4));
    // One pixel differs from the rest, so its place in the block shows whether the rows were
    // turned over.
    image.setPixel(0, 0, qRgba(10, 20, 30, 40));  // top left
    // A resolution is set on purpose: the DIB made from the bitmap must show 0 in its place.
    image.setDotsPerMeterX(11811);
    const Bitmap bitmap(image, PixelFormat::Argb32);
    for (const int bits : {24, 32}) {
        const PackedDib dib = GdiplusBitmapToDib(&bitmap, bits);
        ASSERT_NE(dib, nullptr);
        const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
        // Three pixels give 9 bytes padded to 12 at 24 bits, and exactly 12 at 32 bits.
        const int stride = static_cast<int>(GetDibRowBytes(3 * bits));
        EXPECT_EQ(header->biSize, 40u);
        EXPECT_EQ(header->biHeight, 2);
        EXPECT_EQ(header->biBitCount, bits);
        EXPECT_EQ(header->biSizeImage, static_cast<std::uint32_t>(2 * stride));
        EXPECT_EQ(header->biXPelsPerMeter, 0);
        EXPECT_EQ(header->biClrUsed, 0u);
        EXPECT_EQ(MovableMemory::Size(dib), 40u + 2 * stride);
        const std::uint8_t* topLeft = GetDibBits(header) + stride;  // the last row in memory
        EXPECT_EQ(topLeft[0], 30);
        EXPECT_EQ(topLeft[1], 20);
        EXPECT_EQ(topLeft[2], 10);
        if (bits == 32) {
            EXPECT_EQ(topLeft[3], 40);
        }
        MovableMemory::Unlock(dib);
        MovableMemory::Free(dib);
    }
    // Depths other than 24 and 32, a null bitmap and a bitmap without an image all give null.
    EXPECT_EQ(GdiplusBitmapToDib(&bitmap, 16), nullptr);
    EXPECT_EQ(GdiplusBitmapToDib(nullptr, 24), nullptr);
    const Bitmap empty(QImage(), PixelFormat::Rgb24);
    EXPECT_EQ(GdiplusBitmapToDib(&empty, 24), nullptr);
}

TEST(DibConversion, TopDownAndBottomUpGiveTheSameBitmap)
{
    for (const std::uint16_t bits : {4, 24}) {
        DibSpec layout = SpecOfDepth(bits);
        const PackedDib bottomUp = MakeDib(layout);
        // Only the sign changes. The value function still counts from the top, so both blocks
        // describe the same picture with their rows in opposite order.
        layout.height = -layout.height;
        const PackedDib topDown = MakeDib(layout);
        const auto a = DibToGdiplusBitmap(bottomUp, PixelFormat::Rgb24);
        const auto b = DibToGdiplusBitmap(topDown, PixelFormat::Rgb24);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->Image(), b->Image()) << bits << " bits";
        MovableMemory::Free(bottomUp);
        MovableMemory::Free(topDown);
    }
}

TEST(DibConversion, FourBitPixelsTakeTheHighNibbleFirst)
{
    DibSpec layout;
    layout.bits = 4;
    layout.width = 3;
    layout.height = 1;
    for (std::uint32_t i = 0; i < 16; ++i)
        layout.palette.push_back(i * 0x101010);
    const std::uint32_t indexes[] = {1, 2, 3};
    layout.value = [&](int x, int) { return indexes[x]; };
    const PackedDib dib = MakeDib(layout);
    {
        const auto* block = static_cast<const std::uint8_t*>(MovableMemory::Lock(dib));
        // The pixels start after the header and 16 entries of four bytes. Indexes 1 and 2 share
        // the byte 0x12; index 3 sits in the high half of 0x30, and the low half is padding.
        EXPECT_EQ(block[40 + 64], 0x12);
        EXPECT_EQ(block[40 + 65], 0x30);
        MovableMemory::Unlock(dib);
    }
    const auto bitmap = DibToGdiplusBitmap(dib, PixelFormat::Rgb24);
    ASSERT_NE(bitmap, nullptr);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(bitmap->Image().pixel(x, 0), 0xFF000000u | (indexes[x] * 0x101010));
    MovableMemory::Free(dib);
}

TEST(DibConversion, IndexesBeyondTheColourTableTakeItsLastEntry)
{
    struct Case {
        std::uint16_t bits;
        std::uint32_t colorsUsed;
        std::uint32_t index;
    };
    // The 4-bit row has three entries, and index 15 must take entry 2, which is 0x203042.
    const Case cases[] = {{1, 1, 1}, {4, 3, 15}, {8, 2, 200}};
    for (const Case& c : cases) {
        DibSpec layout;
        layout.bits = c.bits;
        layout.width = 2;
        layout.height = 1;
        layout.colorsUsed = c.colorsUsed;
        // The table has just as many entries as the header claims, so an index that was not
        // limited would read the pixel rows as colours.
        for (std::uint32_t i = 0; i < c.colorsUsed; ++i)
            layout.palette.push_back(0x203040 + i);
        layout.value = [&](int x, int) { return x == 0 ? 0 : c.index; };
        const PackedDib dib = MakeDib(layout);
        const auto bitmap = DibToGdiplusBitmap(dib, PixelFormat::Rgb24);
        ASSERT_NE(bitmap, nullptr) << c.bits << " bits";
        EXPECT_EQ(bitmap->Image().pixel(1, 0), 0xFF000000u | layout.palette.back()) << c.bits << " bits";
        MovableMemory::Free(dib);
    }
}

TEST(DibConversion, ThirtyTwoBitDibsKeepTheirAlpha)
{
    DibSpec layout;
    layout.bits = 32;
    layout.width = 2;
    layout.height = 1;
    // The first value has alpha 128 and must come back unchanged, that is, without its colours
    // being multiplied by alpha.
    layout.value = [](int x, int) { return x == 0 ? 0x80102030u : 0x00FFFFFFu; };
    const PackedDib dib = MakeDib(layout);
    const auto bitmap = DibToGdiplusBitmap(dib, PixelFormat::Argb32);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Image().pixel(0, 0), 0x80102030u);
    // Only the alpha is checked; what colour a fully transparent pixel keeps is left open.
    EXPECT_EQ(qAlpha(bitmap->Image().pixel(1, 0)), 0);
    MovableMemory::Free(dib);
}

TEST(DibConversion, EveryWorkingLayoutCanTakeTheResult)
{
    const DibSpec layout = SpecOfDepth(24);
    const PackedDib dib = MakeDib(layout);
    for (const PixelFormat format : {PixelFormat::Rgb555, PixelFormat::Rgb565, PixelFormat::Rgb32,
                                     PixelFormat::Pargb32, PixelFormat::Rgb48, PixelFormat::Argb64,
                                     PixelFormat::Pargb64}) {
        const auto bitmap = DibToGdiplusBitmap(dib, format);
        ASSERT_NE(bitmap, nullptr) << static_cast<int>(format);
        EXPECT_EQ(bitmap->GetPixelFormat(), format);
        // The image inside the bitmap has to use the storage that belongs to the requested format,
        // not merely report the format.
        EXPECT_EQ(bitmap->Image().format(), gfx::ImageFormatOf(format));
        EXPECT_EQ(bitmap->Width(), layout.width);
    }
    // Pixels are compared for the 48-bit format, which has more than eight bits a channel and so
    // holds 24-bit colours exactly.
    const auto wide = DibToGdiplusBitmap(dib, PixelFormat::Rgb48);
    ExpectPixels(wide->Image(), layout, "48-bit bitmap");
    // Formats the conversion cannot produce give null even though the DIB itself is readable.
    for (const PixelFormat format : {PixelFormat::Undefined, PixelFormat::Indexed8, PixelFormat::Cmyk32})
        EXPECT_EQ(DibToGdiplusBitmap(dib, format), nullptr) << static_cast<int>(format);
    MovableMemory::Free(dib);
}

TEST(DibConversion, RefusesDibsItCannotRead)
{
    // Each case starts from a readable 8-bit DIB and spoils one thing, by a change to the
    // description or to the block's size.
    struct Case {
        const char* name;
        std::function<void(DibSpec&)> change;
        std::ptrdiff_t sizeChange;
    };
    // The palette is resized along with the faulty field where needed, so the block stays as long
    // as its description says and only the named fault is left. At 2 bits PutValue copies nothing,
    // since 2 / 8 is 0.
    const Case cases[] = {
        {"2 bits per pixel", [](DibSpec& s) { s.bits = 2; s.palette.resize(4); }, 0},
        {"run-length compression", [](DibSpec& s) { s.compression = 1; }, 0},
        {"bit-field masks", [](DibSpec& s) { s.compression = kDibCompressionBitFields; }, 0},
        {"no width", [](DibSpec& s) { s.width = 0; }, 0},
        {"no height", [](DibSpec& s) { s.height = 0; }, 0},
        {"a block one byte short", [](DibSpec&) {}, -1},
        {"a colour table longer than 256 entries", [](DibSpec& s) { s.colorsUsed = 300; s.palette.resize(300); }, 0},
    };
    for (const Case& c : cases) {
        DibSpec layout = SpecOfDepth(8);
        c.change(layout);
        if (!layout.value)
            layout.value = [](int, int) { return 0u; };
        const PackedDib dib = MakeDib(layout, c.sizeChange);
        EXPECT_EQ(DibToGdiplusBitmap(dib, PixelFormat::Rgb24), nullptr) << c.name;
        EXPECT_TRUE(DibToDeviceBitmap(dib).isNull()) << c.name;
        MovableMemory::Free(dib);
    }
    const DibSpec small = SpecOfDepth(24);
    // The size is given as a difference to the full block, so this one comes out at 39 bytes, one
    // less than the header.
    const PackedDib header39 = MakeDib(small, 39 - static_cast<std::ptrdiff_t>(DibBytes(small)));
    EXPECT_EQ(MovableMemory::Size(header39), 39u);
    EXPECT_EQ(DibToGdiplusBitmap(header39, PixelFormat::Rgb24), nullptr);
    MovableMemory::Free(header39);
    // Only the header's first fields fit: nothing past the block is read.
    const PackedDib header12 = MakeDib(small, 12 - static_cast<std::ptrdiff_t>(DibBytes(small)));
    EXPECT_EQ(DibToGdiplusBitmap(header12, PixelFormat::Rgb24), nullptr);
    EXPECT_TRUE(DibToDeviceBitmap(header12).isNull());
    MovableMemory::Free(header12);
    DibSpec huge = SpecOfDepth(32);
    // A row would take 8,589,934,588 bytes, and that times 2,147,483,647 rows is more than a
    // signed 64-bit number holds. The size test must refuse this without being misled by an
    // overflow.
    huge.width = 0x7FFFFFFF;
    huge.height = 0x7FFFFFFF;
    // The block again has 40 bytes, enough for the header, so it is the dimensions that get it
    // refused.
    const PackedDib headerOnly = MakeDib(huge, 40 - static_cast<std::ptrdiff_t>(DibBytes(huge)));
    EXPECT_EQ(DibToGdiplusBitmap(headerOnly, PixelFormat::Rgb24), nullptr);
    MovableMemory::Free(headerOnly);
    EXPECT_EQ(DibToGdiplusBitmap(nullptr, PixelFormat::Rgb24), nullptr);
    EXPECT_TRUE(DibToDeviceBitmap(nullptr).isNull());
}

TEST(DibConversion, DeviceBitmapsShowTheDib)
{
    const DibSpec layout = SpecOfDepth(8);
    const PackedDib dib = MakeDib(layout);
    const QImage device = DibToDeviceBitmap(dib);
    // The 8-bit DIB becomes a 32-bit image without alpha, whatever depth it came with.
    EXPECT_EQ(device.format(), QImage::Format_RGB32);
    ExpectPixels(device, layout, "device bitmap");
    MovableMemory::Free(dib);
}

TEST(DibConversion, EmptyDibsTakeARoundedDepthAndTheDeviceResolution)
{
    struct Case {
        std::uint16_t bits;
        std::uint16_t depth;
        int entries;
    };
    // The depth asked for is rounded up to the next one a DIB can have: 0 becomes 1, 3 becomes 4,
    // 12 becomes 16 and 25 becomes 32. Up to 8 bits there is a table of 2 to the power of the
    // depth.
    const Case cases[] = {{0, 1, 2}, {3, 4, 16}, {8, 8, 256}, {12, 16, 0}, {24, 24, 0}, {25, 32, 0}};
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);  // 96 dpi
    device.setDotsPerMeterY(11811);  // 300 dpi
    for (const Case& c : cases) {
        const PackedDib dib = CreateScreenDpiDib(7, -5, c.bits, &device);
        ASSERT_NE(dib, nullptr) << c.bits;
        // For the 4-bit case 7 pixels are 28 bits and take 4 bytes a row, so the block has 40 + 64
        // + 5 * 4 = 124 bytes. The height counts without its sign.
        EXPECT_EQ(MovableMemory::Size(dib), 40u + 4 * c.entries + 5 * GetDibRowBytes(7 * c.depth)) << c.bits;
        const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
        EXPECT_EQ(header->biBitCount, c.depth);
        // The sign is kept in the header, so the DIB stays top-down.
        EXPECT_EQ(header->biHeight, -5);
        EXPECT_EQ(header->biSizeImage, 0u);
        // The resolution goes through whole dots per inch: 3780 per metre is 96 dpi, and 96 *
        // 10000 / 254 is 3779 after the fraction is dropped. It is therefore not a plain copy of
        // the device's value.
        EXPECT_EQ(header->biXPelsPerMeter, 3779);
        EXPECT_EQ(header->biYPelsPerMeter, 300 * 10000 / 254);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(header);
        // The colour table and the pixels both have to start as zeros.
        for (std::size_t i = 40; i < MovableMemory::Size(dib); ++i)
            ASSERT_EQ(bytes[i], 0) << c.bits << " bits, byte " << i;
        MovableMemory::Unlock(dib);
        MovableMemory::Free(dib);
    }
    // This width is one more than the largest signed 32-bit number, so the header could not hold
    // it.
    EXPECT_EQ(CreateScreenDpiDib(0x80000000u, 1, 24, &device), nullptr);
    // The smallest int has no positive counterpart of its own type, so the row count cannot be
    // found by negating it as an int.
    EXPECT_EQ(CreateScreenDpiDib(0x7FFFFFFFu, std::numeric_limits<int>::min(), 32, &device), nullptr);
}

}  // namespace
