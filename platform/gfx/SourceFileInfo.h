#pragma once

#include "platform/gfx/PixelFormat.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace gfx {

// What an image file says about itself before its pixels are decoded: its
// kind, size, the layout of its pixels, its colour model and its embedded ICC
// profile. JPEG and TIFF are read with their own libraries, which tell more
// than Qt's decoders do; every other kind is asked of Qt.
enum class RawFormat { Unknown, MemoryBmp, Bmp, Jpeg, Tiff, Png, Gif, Other };

struct SourceFileInfo {
    RawFormat rawFormat = RawFormat::Unknown;
    // 0 when the header gives a size no picture here can have.
    int width = 0;
    int height = 0;
    PixelFormat pixelFormat = PixelFormat::Undefined;
    bool cmyk = false;
    bool ycck = false;
    bool tiffYcbcr = false;  // a TIFF whose samples are stored as YCbCr
    std::vector<std::uint8_t> iccProfile;
};

// Reads a file's bytes. Bytes of no known kind give RawFormat::Unknown and
// nothing else. Kinds that only Qt reads are decoded to be described; the
// picture is then handed to `decoded` when given, so that it is not decoded
// twice.
SourceFileInfo ReadSourceFileInfo(const QByteArray& bytes, QImage* decoded = nullptr);

}  // namespace gfx
