#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class SourceFile;
}

namespace platform {

// The kinds of files the imaging library tells apart and writes.
enum class ImagingFileType { Unknown, Bmp, Jpeg, Png, TiffRgb, TiffYcc };

// The Exif fields the imaging library reads from a file and writes into one.
struct ImagingExif {
    std::optional<std::uint16_t> colorSpace;
    std::string version;  // four characters such as "0220"; empty when unknown
    std::string dateTime;
    std::string dateTimeOriginal;
    std::string dateTimeDigitized;
    std::string description;
    std::string make;
    std::string model;
    std::string artist;
    std::string copyright;
    double xResolution = 0;  // 0 when unknown
    double yResolution = 0;
    std::uint16_t resolutionUnit = 0;
};

struct ImagingFileInfo {
    ImagingFileType type = ImagingFileType::Unknown;
    int width = 0;
    int height = 0;
    bool hasExif = false;
    ImagingExif exif;
};

// Reads what an image file is, decodes the pictures the bitmap loader cannot
// (CMYK, odd bit depths and layouts of TIFF files) and writes an edited
// picture in the kind of its source, with a colour profile and Exif data.
// Built on Qt's image IO, libjpeg, libtiff and exiv2. Nothing here throws but
// std::bad_alloc, which is left to the caller's boundary.
class ImagingLibrary {
public:
    static constexpr int kDefaultJpegQuality = 96;

    // False, with `out` untouched, for a file that is missing or of no kind
    // the library reads. A file read already is taken from its bytes.
    static bool ReadFileInfo(const std::string& path, ImagingFileInfo* out);
    static bool ReadFileInfo(const gfx::SourceFile& source, ImagingFileInfo* out);

    // The picture as 32-bit RGB, with alpha when it has any; a null image when
    // no decoder reads it. `exif` (may be NULL) receives the file's Exif
    // fields and `hasExif` (may be NULL) whether it has any.
    static QImage Decode(const std::string& path, ImagingExif* exif, bool* hasExif);
    static QImage Decode(const gfx::SourceFile& source, ImagingExif* exif, bool* hasExif);

    // Writes the picture as a file of the type: JPEG of the quality, TIFF
    // (RGB samples for either type), PNG or BMP. The profile (none when
    // empty) is embedded in JPEG, TIFF and PNG files; the Exif fields (may be
    // NULL) in JPEG and TIFF files. True only when the file was written whole
    // and reads back as a picture of the image's size; a failed write leaves
    // no file behind.
    static bool Save(const std::string& path, const QImage& image, ImagingFileType type, int jpegQuality,
                     const std::vector<std::uint8_t>& iccProfile, const ImagingExif* exif);
};

}  // namespace platform
