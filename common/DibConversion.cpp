/*
 * Converts between packed DIB blocks, QImage and gfx::Bitmap, with QImage as the form in the
 * middle. GetDibTotalBytes validates a header and works out the bytes it needs; DibToImage
 * compares that with the block before it reads a pixel, then takes the palette or the direct path.
 * ImageToDib goes the other way and shares AllocateDib with CreateScreenDpiDib. Functions that
 * take a block lock it, convert and unlock it, and the images they make hold their own pixels, so
 * nothing points into the block afterwards.
 */
#include "common/DibConversion.h"

#include "common/DibBasics.h"
#include "platform/gfx/Bitmap.h"
#include "platform/system/Screen.h"

#include <QPaintDevice>

#include <cstdlib>
#include <cstring>
#include <limits>

using platform::MovableMemory;

namespace {

// Both the row computation and the allocation keep to this limit, so byte counts fit a signed
// 32-bit number.
constexpr std::int64_t kMaxBlockBytes = std::numeric_limits<std::int32_t>::max();

bool IsDibDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The width is 64 bits wide so that width * bits cannot overflow for a 32-bit width.
std::int64_t Stride(std::int64_t width, int bits)
{
    return GetDibRowBytes(width * bits);
}

// Bytes of `rows` rows of `stride` bytes; -1 beyond what a block can hold.
std::int64_t RowsBytes(std::int64_t rows, std::int64_t stride)
{
    // Dividing the limit avoids a product that could overflow: with a stride of 12, up to
    // 178956970 rows pass. A stride of 0 gives 0 bytes.
    return stride > 0 && rows > kMaxBlockBytes / stride ? -1 : rows * stride;
}

// A new zero-filled block of `bytes` bytes holding the header; NULL when it
// cannot be had.
PackedDib AllocateDib(std::int64_t bytes, const DibInfoHeader& header)
{
    // The lower bound guarantees room for the header copied in below.
    if (bytes < static_cast<std::int64_t>(sizeof(DibInfoHeader)) || bytes > kMaxBlockBytes)
        return nullptr;
    const PackedDib dib = MovableMemory::Allocate(static_cast<std::size_t>(bytes));
    void* address = MovableMemory::Lock(dib);
    if (!address) {
        MovableMemory::Free(dib);
        return nullptr;
    }
    std::memcpy(address, &header, sizeof header);
    MovableMemory::Unlock(dib);
    return dib;
}

QImage PaletteRowsToImage(const DibInfoHeader* header, const std::uint8_t* bits, std::int64_t stride, int height,
                          bool bottomUp)
{
    const int depth = header->biBitCount;
    const auto* table = reinterpret_cast<const std::uint8_t*>(header) + header->biSize;
    // A count of 0 stands for the full palette of the depth, such as 16 entries for 4 bits.
    // GetDibTotalBytes has already refused counts above 256.
    const int entries = header->biClrUsed != 0 ? static_cast<int>(header->biClrUsed) : 1 << depth;
    const int width = header->biWidth;
    QImage image(width, height, QImage::Format_BGR888);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        // Bottom-up DIBs store the last row first: for a height of 10, image row 0 comes from
        // stored row 9.
        const std::uint8_t* row = bits + (bottomUp ? height - 1 - y : y) * stride;
        std::uint8_t* out = image.scanLine(y);
        for (int x = 0; x < width; ++x, out += 3) {
            int index = 0;
            // The leftmost pixel sits in the highest bits. At 1 bit, x = 10 is bit 5 of byte 1; at
            // 4 bits, even x takes the upper half of the byte.
            if (depth == 1)
                index = (row[x / 8] >> (7 - x % 8)) & 1;
            else if (depth == 4)
                index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
            else
                index = row[x];
            // A damaged file may hold indexes beyond its colour table.
            const std::uint8_t* entry = table + 4 * std::min(index, entries - 1);
            // Entries are blue, green, red and an unused byte; the first three already have the
            // order of Format_BGR888.
            std::memcpy(out, entry, 3);
        }
    }
    return image;
}

QImage DirectRowsToImage(const DibInfoHeader* header, const std::uint8_t* bits, std::int64_t stride, int height,
                         bool bottomUp)
{
    const int depth = header->biBitCount;
    // Each format has the DIB's own pixel layout in little-endian memory, so whole rows can be
    // copied without touching single pixels.
    const QImage::Format format = depth == 16   ? QImage::Format_RGB555
                                  : depth == 24 ? QImage::Format_BGR888
                                                : QImage::Format_ARGB32;
    const int width = header->biWidth;
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    // Pixel bytes only, without the DIB's row padding.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (depth / 8);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bits + (bottomUp ? height - 1 - y : y) * stride, rowBytes);
    return image;
}

}  // namespace

std::int64_t GetDibTotalBytes(const DibInfoHeader* header)
{
    // Reads the full 40 bytes, so callers must first make sure the block holds that many.
    if (!header || header->biSize < sizeof(DibInfoHeader) || header->biCompression != kDibCompressionRgb)
        return -1;
    if (header->biWidth <= 0 || header->biHeight == 0 || !IsDibDepth(header->biBitCount) || header->biClrUsed > 256)
        return -1;
    // Widened before taking the absolute value, because the lowest 32-bit height has no positive
    // 32-bit counterpart.
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(header->biHeight));
    const std::int64_t rows = RowsBytes(height, Stride(header->biWidth, header->biBitCount));
    // A 3 x 2 DIB of 24 bits needs 40 + 0 + 2 * 12 = 64 bytes.
    return rows < 0 ? -1 : header->biSize + GetDibColorTableSize(header) + rows;
}

QImage DibToImage(const DibInfoHeader* header, std::size_t blockBytes)
{
    // Has to come before GetDibTotalBytes, which reads the header; that call also refuses a NULL
    // header.
    if (blockBytes < sizeof(DibInfoHeader))
        return {};
    const std::int64_t needed = GetDibTotalBytes(header);
    if (needed < 0 || static_cast<std::uint64_t>(needed) > blockBytes)
        return {};
    const bool bottomUp = header->biHeight > 0;
    const std::int64_t rows = std::llabs(static_cast<std::int64_t>(header->biHeight));
    if (rows > std::numeric_limits<int>::max())
        return {};
    const int height = static_cast<int>(rows);
    const std::int64_t stride = Stride(header->biWidth, header->biBitCount);
    const std::uint8_t* bits = GetDibBits(header);
    return header->biBitCount <= 8 ? PaletteRowsToImage(header, bits, stride, height, bottomUp)
                                   : DirectRowsToImage(header, bits, stride, height, bottomUp);
}

PackedDib ImageToDib(const QImage& image, int bits)
{
    if (image.isNull() || (bits != 24 && bits != 32))
        return nullptr;
    const int width = image.width();
    const int height = image.height();
    const std::int64_t stride = Stride(width, bits);
    const std::int64_t rowsBytes = RowsBytes(height, stride);
    if (rowsBytes < 0)
        return nullptr;
    DibInfoHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = static_cast<std::uint16_t>(bits);
    header.biSizeImage = static_cast<std::uint32_t>(rowsBytes);

    // Converted before the block is allocated, so a failure here leaves nothing to free.
    const QImage rows = bits == 24 ? image.convertToFormat(QImage::Format_BGR888)
                                   : image.convertToFormat(QImage::Format_ARGB32);
    if (rows.isNull())
        return nullptr;
    const PackedDib dib = AllocateDib(sizeof header + rowsBytes, header);
    auto* out = static_cast<DibInfoHeader*>(MovableMemory::Lock(dib));
    if (!out)
        return nullptr;
    // GetDibBits relies on the header AllocateDib has already copied into the block.
    std::uint8_t* target = GetDibBits(out);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (bits / 8);
    // The top image row goes to the end of the block, matching the positive height. The copy
    // leaves out the padding, which keeps the zeros of the new block.
    for (int y = 0; y < height; ++y)
        std::memcpy(target + (height - 1 - y) * stride, rows.constScanLine(y), rowBytes);
    MovableMemory::Unlock(dib);
    return dib;
}

std::unique_ptr<gfx::Bitmap> DibToGdiplusBitmap(PackedDib dib, gfx::PixelFormat format)
{
    // The format is judged before the block is locked, so refusing it needs no unlock.
    const QImage::Format target = gfx::ImageFormatOf(format);
    if (target == QImage::Format_Invalid || gfx::PixelFormatIsIndexed(format))
        return nullptr;
    const std::size_t size = MovableMemory::Size(dib);
    const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
    if (!header)
        return nullptr;
    QImage image = DibToImage(header, size);
    // Unlocked before the result is tested, so failure and success both release the block.
    MovableMemory::Unlock(dib);
    if (image.isNull())
        return nullptr;
    image = image.convertToFormat(target);
    if (image.isNull())
        return nullptr;
    return std::make_unique<gfx::Bitmap>(std::move(image), format);
}

PackedDib GdiplusBitmapToDib(const gfx::Bitmap* bitmap, int bits)
{
    if (!bitmap || bitmap->DecodeFailed())
        return nullptr;
    return ImageToDib(bitmap->Image(), bits);
}

QImage DibToDeviceBitmap(PackedDib dib)
{
    // The wait cursor lasts as long as this object, that is until the function returns.
    const platform::WaitCursor wait;
    QImage image;
    const std::size_t size = MovableMemory::Size(dib);
    if (const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib))) {
        // The conversion drops the alpha, and a refused DIB stays a null image through it.
        image = DibToImage(header, size).convertToFormat(QImage::Format_RGB32);
        MovableMemory::Unlock(dib);
    }
    return image;
}

PackedDib CreateScreenDpiDib(unsigned width, int height, std::uint16_t bits, const QPaintDevice* device)
{
    // Rounds up to the next DIB depth: 15 becomes 16, and everything above 24 becomes 32.
    const int depth = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : bits <= 16 ? 16 : bits <= 24 ? 24 : 32;
    if (width > static_cast<unsigned>(std::numeric_limits<std::int32_t>::max()))
        return nullptr;
    int dpiX = 0;
    int dpiY = 0;
    if (device) {
        dpiX = device->logicalDpiX();
        dpiY = device->logicalDpiY();
    } else {
        platform::GetScreenLogicalDpi(&dpiX, &dpiY);
    }
    DibInfoHeader header;
    header.biWidth = static_cast<std::int32_t>(width);
    header.biHeight = height;
    header.biBitCount = static_cast<std::uint16_t>(depth);
    // An inch is 254 tenths of a millimetre, so 96 dpi gives 960000 / 254 = 3779 pixels per metre.
    // Multiplying first keeps the precision that integer division would lose.
    header.biXPelsPerMeter = dpiX * 10000 / 254;
    header.biYPelsPerMeter = dpiY * 10000 / 254;
    // biClrUsed stays 0, so GetDibColorTableSize arrives at the same table size, 1024 bytes for 8
    // bits, and GetDibBits finds the rows right after it.
    const std::int64_t entries = depth <= 8 ? std::int64_t{1} << depth : 0;
    // The sign of the height only tells the row order, so the size uses its absolute value.
    const std::int64_t rowsBytes = RowsBytes(std::llabs(static_cast<std::int64_t>(height)), Stride(width, depth));
    if (rowsBytes < 0)
        return nullptr;
    return AllocateDib(sizeof header + 4 * entries + rowsBytes, header);
}
