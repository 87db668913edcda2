#pragma once

#include "platform/gfx/PixelFormat.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

// What an image file says about itself before its pixels are decoded: its
// kind, the layout of its pixels, its colour model and its embedded ICC
// profile. JPEG and TIFF are read with their own libraries, which tell more
// than Qt's decoders do; every other kind is asked of Qt.
enum class RawFormat { Unknown, MemoryBmp, Bmp, Jpeg, Tiff, Png, Gif, Other };

struct SourceFileInfo {
    RawFormat rawFormat = RawFormat::Unknown;
    PixelFormat pixelFormat = PixelFormat::Undefined;
    bool cmyk = false;
    bool ycck = false;
    std::vector<std::uint8_t> iccProfile;
};

// A file that cannot be opened or is of no known kind gives RawFormat::Unknown
// and nothing else. Kinds that only Qt reads are decoded to be described; the
// picture is then handed to `decoded` when given, so that it is not decoded
// twice.
SourceFileInfo ReadSourceFileInfo(const std::string& path, QImage* decoded = nullptr);

}  // namespace gfx
