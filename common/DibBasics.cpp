/*
 * Works out where the parts of a packed DIB lie and flattens 32-bit DIBs onto white. GetDibBits
 * finds the rows by adding GetDibColorTableSize to the header's own size. CompositeDib32OnWhite
 * uses it on both blocks, with GetDibRowBytes for the padded 24-bit rows, and is the only function
 * here that allocates.
 */
#include "common/DibBasics.h"

#include <cstddef>
#include <cstring>
#include <limits>

using platform::MemoryHandle;
using platform::MovableMemory;

std::uint16_t GetDibColorTableSize(const DibInfoHeader* header)
{
    if (!header)
        return 0;
    std::uint32_t bytes = 0;
    if (header->biSize == sizeof(DibCoreHeader)) {
        // The core header has its bit count at offset 10, where the 40-byte header holds the upper
        // half of biHeight, so biBitCount cannot be used.
        std::uint16_t bitCount = 0;
        std::memcpy(&bitCount, reinterpret_cast<const std::uint8_t*>(header) + offsetof(DibCoreHeader, bcBitCount),
                    sizeof bitCount);
        if (bitCount <= 8)
            bytes = 3u << bitCount;
        return static_cast<std::uint16_t>(bytes);
    }
    // A stated colour count wins over the depth: 16 colours take 64 bytes, as does a 4-bit DIB
    // with count 0 (4 << 4).
    if (header->biClrUsed != 0)
        bytes = header->biClrUsed * 4;
    else if (header->biBitCount <= 8)
        bytes = 4u << header->biBitCount;
    if (header->biCompression == kDibCompressionBitFields)
        bytes += 12;
    return static_cast<std::uint16_t>(bytes);
}

std::uint8_t* GetDibBits(DibInfoHeader* header)
{
    if (!header)
        return nullptr;
    return reinterpret_cast<std::uint8_t*>(header) + header->biSize + GetDibColorTableSize(header);
}

const std::uint8_t* GetDibBits(const DibInfoHeader* header)
{
    return GetDibBits(const_cast<DibInfoHeader*>(header));
}

std::int64_t GetDibRowBytes(std::int64_t bitsPerRow)
{
    // Three 24-bit pixels are 72 bits: (72 + 31) >> 3 is 12, so 9 bytes of pixels get 3 of
    // padding.
    return ((bitsPerRow + 31) >> 3) & ~std::int64_t{3};
}

MemoryHandle CompositeDib32OnWhite(const DibInfoHeader* source)
{
    const std::int64_t w = source ? source->biWidth : 0;
    const std::int64_t h = source ? source->biHeight : 0;
    if (w < 0 || h < 0)
        return nullptr;
    if (source && source->biBitCount != 32)
        return nullptr;

    const std::int64_t rowBytes = GetDibRowBytes(w * 24);
    const std::uint64_t total = sizeof(DibInfoHeader) + static_cast<std::uint64_t>(rowBytes) * h;
    if (total > std::numeric_limits<std::size_t>::max())
        return nullptr;
    const MemoryHandle result = MovableMemory::Allocate(static_cast<std::size_t>(total));
    auto* out = static_cast<DibInfoHeader*>(MovableMemory::Lock(result));
    if (!out) {
        MovableMemory::Free(result);
        return nullptr;
    }
    *out = DibInfoHeader{};
    out->biWidth = static_cast<std::int32_t>(w);
    out->biHeight = static_cast<std::int32_t>(h);
    out->biBitCount = 24;

    const std::uint8_t* srcBits = GetDibBits(source);
    std::uint8_t* dstBits = GetDibBits(out);
    for (std::int64_t y = 0; y < h; ++y) {
        // Rows of 32-bit pixels are multiples of four bytes already, so the source needs no
        // padding.
        const std::uint8_t* src = srcBits + y * w * 4;
        std::uint8_t* dst = dstBits + y * rowBytes;
        for (std::int64_t x = 0; x < w; ++x, src += 4, dst += 3) {
            const unsigned alpha = src[3];
            // 65025 is 255 * 255, so this is 255 - alpha * (255 - colour) / 255 in one division.
            // Alpha 0 gives 255, alpha 255 the colour itself, and black at alpha 128 gives 32385 /
            // 255 = 127.
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<std::uint8_t>((65025u - alpha * (255u - src[c])) / 255u);
        }
    }
    MovableMemory::Unlock(result);
    return result;
}
