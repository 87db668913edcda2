#pragma once

namespace gfx {

// The pixel layouts a bitmap can have, named after what the imaging code asks
// of them. For a bitmap read from a file this is the file's own layout, which
// may be richer than what the decoded image holds.
enum class PixelFormat {
    Undefined,
    Indexed1,
    Indexed4,
    Indexed8,
    Gray16,
    Rgb555,
    Rgb565,
    Argb1555,
    Rgb24,
    Rgb32,
    Argb32,
    Pargb32,
    Rgb48,
    Argb64,
    Pargb64,
    Cmyk32,
};

// Bits per pixel of the layout; 0 for Undefined.
int PixelFormatBits(PixelFormat format);
bool PixelFormatHasAlpha(PixelFormat format);
bool PixelFormatIsIndexed(PixelFormat format);

}  // namespace gfx
