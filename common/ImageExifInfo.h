#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gfx {
class Bitmap;
class SourceFile;
}

namespace platform {
class ExifReader;
}

// The kind, size type and Exif tags of a source file, kept while an edited
// copy is written so that the copy carries them.
class ImageExifInfo {
public:
    // fileKind values.
    static constexpr int kUnknown = 0;
    static constexpr int kExifJpeg = 1;
    static constexpr int kExifTiff = 2;
    static constexpr int kJpeg = 3;
    static constexpr int kTiff = 4;
    static constexpr int kPng = 5;
    static constexpr int kBmp = 6;

    ImageExifInfo() = default;
    // Reads the file at once: its Exif data, else what its bitmap says. The
    // file is read once, or not at all when it has been read already.
    explicit ImageExifInfo(const char* path);
    explicit ImageExifInfo(const gfx::SourceFile& source);
    virtual ~ImageExifInfo() = default;

    // 0; -1 when the file has no Exif size type; -2 when it cannot be opened
    // for Exif and the imaging library gave nothing either.
    int ReadWithExifDll(const char* path);
    int ReadWithExifDll(const gfx::SourceFile& source);
    // 0; -1 for an unknown format (the record untouched); -3 when memory is
    // exhausted; -4 for a NULL path.
    int ReadWithGdiplus(const char* path);
    int ReadWithGdiplus(const gfx::SourceFile& source);

    int fileKind = kUnknown;
    int sizeType = 0;
    char sizeTypeName[32] = {};
    int width = 0;
    int height = 0;
    std::optional<std::string> description;
    std::optional<std::string> make;
    std::optional<std::string> model;
    std::optional<std::string> artist;
    std::optional<std::string> copyright;
    // As ExifOrientation reads it, for every reader alike; 0 before a read.
    std::uint16_t exifOrientation = 0;
    std::uint32_t xResolution[2] = {};
    std::uint32_t yResolution[2] = {};
    std::uint16_t resolutionUnit = 0;
    char dateTime[20] = {};
    char exifVersion[4] = {};  // not terminated
    char flashPixVersion[4] = {};
    char dateTimeOriginal[20] = {};
    char dateTimeDigitized[20] = {};
    std::uint16_t colorSpace = 0;

private:
    void Read(const gfx::SourceFile& source);
    // 0, or -1 when the reader finds no Exif size type.
    int FillFromExif(const platform::ExifReader& reader);
    int FillFromBitmap(const gfx::Bitmap& bitmap);
};
