#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writers of pictures with an embedded ICC profile (none when `iccProfile` is
// empty). The resolution is the image's own. The pixels are written as 8-bit
// RGB; a TIFF keeps the alpha channel of an image that has one. False when the
// image is null or the file cannot be written; a failed write leaves no file.
bool WriteJpegFile(const std::string& path, const QImage& image, int quality,
                   const std::vector<std::uint8_t>& iccProfile);
bool WriteTiffFile(const std::string& path, const QImage& image, const std::vector<std::uint8_t>& iccProfile);
// A picture in a format without profile ("bmp", "png"), as the image
// library writes it; a failed write leaves no file.
bool WritePlainImageFile(const std::string& path, const QImage& image, const char* format);

}  // namespace platform
