#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class TiffByteSource;

// The few facts of a JPEG file that listing and turning a photo need, read
// straight from its bytes without an Exif library: the frame's size and
// sampling, and from the Exif segment (APP1) the orientation, the colour
// space, the camera make, the original date and the Exif version. Cheap
// enough for every photo of a folder.
//
// Bytes are never read beyond `size`: a damaged or hostile segment gives
// what could be read before the damage. Directories are read once each, so
// offsets that point back cannot loop, and each in one piece: a file read by
// seeks is read about once over a directory of any size, and a value only
// where the entry wanted points.
struct JpegExifFields {
    // The Exif tag of the orientation, for those that write it.
    static constexpr std::uint16_t kTagOrientation = 0x0112;

    // The bytes begin as a JPEG stream.
    bool jpeg = false;
    // The frame header's size and the first component's sampling; 0 when
    // no frame header precedes the scan.
    int frameWidth = 0;
    int frameHeight = 0;
    int samplingH = 0;
    int samplingV = 0;
    // An Exif segment whose main directory holds at least one tag.
    bool hasExif = false;
    // 1 to 8 as stored; 0 when not given or any other value.
    std::uint16_t orientation = 0;
    // As stored (1 sRGB, 0xFFFF uncalibrated); 0 when not given.
    std::uint16_t colorSpace = 0;
    bool hasColorSpace = false;
    // The most of a text value read: what the photo's record keeps of it.
    static constexpr std::size_t kMaxMakeBytes = 256;
    static constexpr std::size_t kMaxDateTimeBytes = 20;
    // Texts up to their first NUL and at most the bytes above; empty when
    // not given. Of a tag given twice, the first.
    std::string make;
    std::string dateTimeOriginal;
    // The four version characters, such as "0230".
    char exifVersion[4] = {};
    bool hasExifVersion = false;

    static JpegExifFields Read(const std::uint8_t* data, std::size_t size);
    // The same Exif fields of a TIFF file, whose own main directory holds
    // them; `jpeg` stays false and the frame's size and sampling 0.
    static JpegExifFields ReadTiff(const std::uint8_t* data, std::size_t size);
    static JpegExifFields ReadTiff(const TiffByteSource& source);
};

}  // namespace platform
