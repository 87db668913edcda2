/*
 * Checks the arithmetic that finds rows, colour table and pixels inside a packed DIB, and the
 * blending of a 32-bit DIB over white into a new 24-bit one. The layout tests need only a header,
 * because they compare sizes and addresses without reading pixels. The blending tests build a
 * source block, lock it for the call and then inspect the returned block, which the test has to
 * free as well.
 */
#include "common/DibBasics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using platform::MemoryHandle;
using platform::MovableMemory;

namespace {

struct RowCase {
    std::int64_t bits;
    std::int64_t bytes;
};

TEST(DibBasics, RowBytesArePaddedToFour)
{
    // Rows are rounded up to whole groups of 32 bits. Five 24-bit pixels are 120 bits or 15 bytes
    // and take 16; 33 bits need a second group and take 8.
    const RowCase cases[] = {{1 * 24, 4}, {5 * 24, 16}, {8 * 1, 4}, {0, 0},
                             {32, 4},     {33, 8},      {3 * 32, 12}};
    for (const RowCase& c : cases)
        EXPECT_EQ(GetDibRowBytes(c.bits), c.bytes) << c.bits << " bits";
}

struct TableCase {
    const char* name;
    std::uint16_t bitCount;
    std::uint32_t colorsUsed;
    std::uint32_t compression;
    std::uint16_t tableBytes;
};

TEST(DibBasics, PixelsFollowTheColourTableAndMasks)
{
    // A table entry has four bytes, so 8 bits give 256 * 4 = 1024, or 16 * 4 = 64 when the header
    // says that 16 colours are used. Bit-field masks are three values of four bytes, counted here
    // as a table of 12.
    const TableCase cases[] = {
        {"1 bit", 1, 0, kDibCompressionRgb, 8},
        {"4 bits", 4, 0, kDibCompressionRgb, 64},
        {"8 bits", 8, 0, kDibCompressionRgb, 1024},
        {"8 bits, 16 colours used", 8, 16, kDibCompressionRgb, 64},
        {"24 bits", 24, 0, kDibCompressionRgb, 0},
        {"24 bits with masks", 24, 0, kDibCompressionBitFields, 12},
        {"16 bits with masks", 16, 0, kDibCompressionBitFields, 12},
        {"32 bits with masks", 32, 0, kDibCompressionBitFields, 12},
    };
    for (const TableCase& c : cases) {
        DibInfoHeader header;
        header.biBitCount = c.bitCount;
        header.biClrUsed = c.colorsUsed;
        header.biCompression = c.compression;
        EXPECT_EQ(GetDibColorTableSize(&header), c.tableBytes) << c.name;
        // No table or pixels follow this header in memory. That is fine because the result of
        // GetDibBits is only subtracted from the start and not read.
        const auto* start = reinterpret_cast<const std::uint8_t*>(&header);
        EXPECT_EQ(GetDibBits(&header) - start, 40 + c.tableBytes) << c.name;
    }
}

TEST(DibBasics, CoreHeaderHasThreeByteEntries)
{
    DibCoreHeader core;
    core.bcBitCount = 4;
    // The short header is passed under the type of the long one, so the functions must recognise
    // it by its content. Its 16 entries of three bytes make 48, after a header of 12.
    const auto* header = reinterpret_cast<const DibInfoHeader*>(&core);
    EXPECT_EQ(GetDibColorTableSize(header), 48);
    EXPECT_EQ(GetDibBits(header) - reinterpret_cast<const std::uint8_t*>(&core), 12 + 48);
}

TEST(DibBasics, NullHeaderHasNoBits)
{
    EXPECT_EQ(GetDibBits(static_cast<DibInfoHeader*>(nullptr)), nullptr);
}

// A bottom-up 32-bit DIB in a movable block, pixels given as BGRA rows.
MemoryHandle MakeDib32(int width, int height, const std::vector<std::array<std::uint8_t, 4>>& pixels,
                       std::uint32_t compression = kDibCompressionRgb)
{
    // Leaves room for three masks, whose bytes this helper does not fill in.
    const std::size_t masks = compression == kDibCompressionBitFields ? 12 : 0;
    const MemoryHandle block = MovableMemory::Allocate(40 + masks + pixels.size() * 4);
    auto* header = static_cast<DibInfoHeader*>(MovableMemory::Lock(block));
    *header = DibInfoHeader{};
    header->biWidth = width;
    header->biHeight = height;
    header->biBitCount = 32;
    header->biCompression = compression;
    // GetDibBits works from the header, so bit count and compression must be set before this call;
    // otherwise the pixels would land on the masks.
    std::memcpy(GetDibBits(header), pixels.data(), pixels.size() * 4);
    MovableMemory::Unlock(block);
    return block;
}

// Counts y in memory order, so y = 0 is the bottom row of a bottom-up DIB. Works for 24-bit DIBs
// only.
std::array<std::uint8_t, 3> PixelAt(const DibInfoHeader* dib, int x, int y)
{
    const std::uint8_t* p = GetDibBits(dib) + y * GetDibRowBytes(dib->biWidth * 24) + x * 3;
    return {p[0], p[1], p[2]};
}

struct BlendCase {
    std::array<std::uint8_t, 4> source;  // blue, green, red, alpha
    std::array<std::uint8_t, 3> expected;
};

TEST(DibBasics, CompositesOverWhite)
{
    // Each channel is (colour * alpha + 255 * (255 - alpha)) / 255. For blue 100 at alpha 200 that
    // is (20000 + 14025) / 255 = 133.4, stored as 133; green 0 gives 14025 / 255 = 55.
    const BlendCase cases[] = {
        {{10, 20, 30, 0}, {255, 255, 255}},    // transparent becomes white
        {{0, 0, 0, 128}, {127, 127, 127}},     // half over black
        {{10, 20, 30, 255}, {10, 20, 30}},     // opaque keeps its colour
        {{100, 0, 255, 200}, {133, 55, 255}},  // rounds down
        {{255, 255, 255, 77}, {255, 255, 255}},
    };
    std::vector<std::array<std::uint8_t, 4>> pixels;
    for (const BlendCase& c : cases)
        pixels.push_back(c.source);
    const int width = static_cast<int>(pixels.size());
    const MemoryHandle source = MakeDib32(width, 1, pixels);

    const MemoryHandle result =
        CompositeDib32OnWhite(static_cast<const DibInfoHeader*>(MovableMemory::Lock(source)));
    MovableMemory::Unlock(source);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(MovableMemory::Flags(result), 0u);  // handed over unlocked
    // Five pixels take 15 bytes, padded to 16, so the block has 56 bytes.
    EXPECT_EQ(MovableMemory::Size(result), 40u + GetDibRowBytes(width * 24));

    const auto* dib = static_cast<const DibInfoHeader*>(MovableMemory::Lock(result));
    EXPECT_EQ(dib->biSize, 40u);
    EXPECT_EQ(dib->biWidth, width);
    EXPECT_EQ(dib->biHeight, 1);
    EXPECT_EQ(dib->biPlanes, 1);
    EXPECT_EQ(dib->biBitCount, 24);
    EXPECT_EQ(dib->biCompression, kDibCompressionRgb);
    EXPECT_EQ(dib->biSizeImage, 0u);
    for (int x = 0; x < width; ++x)
        EXPECT_EQ(PixelAt(dib, x, 0), cases[x].expected) << "pixel " << x;
    const std::uint8_t* row = GetDibBits(dib);
    // The one padding byte, at index 15, must be zero.
    for (auto i = width * 3; i < GetDibRowBytes(width * 24); ++i)
        EXPECT_EQ(row[i], 0) << "padding byte " << i;
    MovableMemory::Free(result);
    MovableMemory::Free(source);
}

TEST(DibBasics, CompositeKeepsRowOrderAndReadsPastMasks)
{
    // Two rows: bottom row opaque red, top row transparent; the masks must
    // not be taken for pixels.
    const MemoryHandle source =
        MakeDib32(1, 2, {{0, 0, 255, 255}, {0, 0, 0, 0}}, kDibCompressionBitFields);
    const MemoryHandle result =
        CompositeDib32OnWhite(static_cast<const DibInfoHeader*>(MovableMemory::Lock(source)));
    ASSERT_NE(result, nullptr);
    const auto* dib = static_cast<const DibInfoHeader*>(MovableMemory::Lock(result));
    EXPECT_EQ(dib->biHeight, 2);
    // The first row in memory is still the red one. Had the 12 mask bytes been read as pixels, the
    // colours would be wrong.
    EXPECT_EQ(PixelAt(dib, 0, 0), (std::array<std::uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ(PixelAt(dib, 0, 1), (std::array<std::uint8_t, 3>{255, 255, 255}));
    MovableMemory::Free(result);
    MovableMemory::Free(source);
}

TEST(DibBasics, CompositeOfNullIsAnEmptyDib)
{
    // Null is not an error here: the answer is a bare header of 0 by 0 pixels, which still has to
    // be freed.
    const MemoryHandle result = CompositeDib32OnWhite(nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(MovableMemory::Size(result), 40u);
    const auto* dib = static_cast<const DibInfoHeader*>(MovableMemory::Lock(result));
    EXPECT_EQ(dib->biWidth, 0);
    EXPECT_EQ(dib->biHeight, 0);
    EXPECT_EQ(dib->biBitCount, 24);
    MovableMemory::Free(result);
}

TEST(DibBasics, CompositeRefusesWhatItCannotRead)
{
    // The header stands alone without pixels behind it, so each refusal has to come from the
    // fields before any pixel is read.
    DibInfoHeader header;
    header.biWidth = 2;
    header.biHeight = 2;
    for (std::uint16_t bits : {1, 8, 16, 24}) {
        header.biBitCount = bits;
        EXPECT_EQ(CompositeDib32OnWhite(&header), nullptr) << bits << " bits";
    }
    header.biBitCount = 32;
    header.biHeight = -2;
    EXPECT_EQ(CompositeDib32OnWhite(&header), nullptr) << "top-down";
    // The height is made valid again so that the width is the only reason left to refuse.
    header.biHeight = 2;
    header.biWidth = -1;
    EXPECT_EQ(CompositeDib32OnWhite(&header), nullptr) << "negative width";
}

}  // namespace
