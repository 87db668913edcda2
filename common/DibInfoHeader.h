#pragma once

#include <cstdint>

// The 40-byte header at the start of every packed DIB, little-endian, followed
// by the colour table and the pixel rows.
struct DibInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;  // positive: bottom-up rows; negative: top-down
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(DibInfoHeader) == 40);

// The 12-byte header of the oldest DIBs; its colour table has 3-byte entries.
struct DibCoreHeader {
    std::uint32_t bcSize = 12;
    std::uint16_t bcWidth = 0;
    std::uint16_t bcHeight = 0;
    std::uint16_t bcPlanes = 1;
    std::uint16_t bcBitCount = 0;
};
static_assert(sizeof(DibCoreHeader) == 12);

inline constexpr std::uint32_t kDibCompressionRgb = 0;
inline constexpr std::uint32_t kDibCompressionBitFields = 3;
