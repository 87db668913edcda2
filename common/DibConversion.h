#pragma once

#include "common/DibInfoHeader.h"
#include "common/PackedDib.h"
#include "platform/gfx/PixelFormat.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

class QPaintDevice;

namespace gfx {
class Bitmap;
}

// Conversions between packed DIBs and bitmaps. None keeps state; the DIBs and
// bitmaps passed in stay the caller's and are never changed.

// The bytes a DIB needs: header, colour table and every padded row; -1 for a
// header that names no valid uncompressed DIB (width not positive, height 0,
// a bit count other than 1, 4, 8, 16, 24 or 32, a compression, a colour
// count above 256 or a header shorter than 40 bytes).
std::int64_t GetDibTotalBytes(const DibInfoHeader* header);

// The DIB in a block of `blockBytes` bytes as an image: top row first, the
// palette resolved (an index beyond the colour table takes its last entry),
// 16 bits read as 5-5-5, the fourth byte of 32 bits as alpha. A null image
// for a header refused by GetDibTotalBytes or a block shorter than it needs.
QImage DibToImage(const DibInfoHeader* header, std::size_t blockBytes);

// A new bottom-up DIB of 24 or 32 bits (alpha in the fourth byte) of the
// image, with biSizeImage set and no resolution; NULL for a null image, other
// bit counts or a lack of memory.
PackedDib ImageToDib(const QImage& image, int bits);

// A new bitmap of the DIB's size in `format`: every layout with a direct
// image form (16-bit 5-5-5 and 5-6-5, 24, 32 with or without alpha, 48 and
// 64 bits), not the palette ones. NULL for a refused DIB or format.
std::unique_ptr<gfx::Bitmap> DibToGdiplusBitmap(PackedDib dib, gfx::PixelFormat format);

// A new bottom-up DIB of 24 or 32 bits of the bitmap; NULL for NULL, a bitmap
// without pixels or other bit counts.
PackedDib GdiplusBitmapToDib(const gfx::Bitmap* bitmap, int bits);

// The DIB as an image ready to be drawn on the screen (32-bit RGB); a null
// image for NULL or a refused DIB. Shows the wait cursor while it works.
QImage DibToDeviceBitmap(PackedDib dib);

// A new zero-filled DIB with `bits` rounded up to a DIB depth, the height's
// sign kept, a zeroed colour table for the palette depths, and the
// resolution of `device` (of the primary screen when NULL; 0 without either)
// in pixels per metre. NULL when the size is too large or memory runs out.
PackedDib CreateScreenDpiDib(unsigned width, int height, std::uint16_t bits, const QPaintDevice* device);
