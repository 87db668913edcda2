#pragma once

#include "common/PackedDib.h"

#include <memory>

class IccProfileBuffer;
class ImageExifInfo;

namespace gfx {
class Bitmap;
class SourceFile;
}

namespace platform {
struct ImagingExif;
}

// The imaging library as the image helpers use it: file kind and Exif data
// where the Exif reader cannot tell, decoding what the bitmap loader cannot,
// and writing an edited picture in the kind of its source with the source's
// colour profile and Exif data. Overloads taking a file read already take
// everything from its bytes. Exhausted memory gives each operation's failure
// (kNoMemory for the ones that answer a code).
class CFLPolyImagePro {
public:
    // File-type codes of the writers (the library's numbering).
    static constexpr int kFileTypeBmp = 2;
    static constexpr int kFileTypeJpeg = 4;
    static constexpr int kFileTypePng = 11;
    static constexpr int kFileTypeTiffRgb = 18;
    static constexpr int kFileTypeTiffYcc = 23;

    // Results of the writers besides 0.
    static constexpr int kBadArgument = -2;
    static constexpr int kNotWritten = -3;  // the file is missing or not whole after writing
    static constexpr int kRefused = -4;     // the DIB cannot be read
    static constexpr int kNoMemory = -5;

    virtual ~CFLPolyImagePro() = default;

    // 0 with the record filled; -2 for a NULL path; -1 when the library gives
    // no information or the file has no Exif data (the kind, width and height
    // are filled all the same when known); kNoMemory.
    int GetImageFileInfo(const char* path, ImageExifInfo* info, int option);
    int GetImageFileInfo(const gfx::SourceFile& source, ImageExifInfo* info, int option);

    // A new 24-bit DIB (32-bit when the picture has alpha), or NULL; the
    // record (may be NULL) receives the file's Exif fields when it has any.
    PackedDib LoadDib(const char* path, ImageExifInfo* info);
    PackedDib LoadDib(const gfx::SourceFile& source, ImageExifInfo* info);
    std::unique_ptr<gfx::Bitmap> LoadBitmap(const char* path, ImageExifInfo* info);
    std::unique_ptr<gfx::Bitmap> LoadBitmap(const gfx::SourceFile& source, ImageExifInfo* info);

    // Writes the DIB as a file of the type code: JPEG at quality 96, TIFF,
    // PNG or BMP, with the profile when the buffer holds one and the record's
    // Exif fields when it names an Exif size type or a JPEG or TIFF kind.
    // 0 only when the file was written whole; kBadArgument for NULL or an
    // unknown code; kRefused; kNotWritten; kNoMemory.
    int SaveDib(PackedDib dib, const char* target, int fileType, ImageExifInfo* info, IccProfileBuffer* profile);
    // As SaveDib in the kind the record names; kBadArgument when it names none.
    int SaveDibAsSource(PackedDib dib, const char* target, ImageExifInfo* info, IccProfileBuffer* profile);
    // As SaveDibAsSource for the bitmap in 24 bits; kNoMemory when it gives no DIB.
    int SaveBitmap(const gfx::Bitmap* bitmap, const char* target, ImageExifInfo* info, IccProfileBuffer* profile);

    // The type code a record names; kBadArgument when it names none.
    static int FileTypeOfRecord(const ImageExifInfo& info);

    // Fill the record from the library's Exif fields and back: 1, or 0 for a
    // NULL argument. Writing cuts a make or model longer than 128 characters
    // to 127 in the record itself.
    static int ReadExifInfo(const platform::ImagingExif* exif, ImageExifInfo* info);
    static int WriteExifInfo(platform::ImagingExif* exif, ImageExifInfo* info);

private:
    static std::unique_ptr<gfx::Bitmap> BitmapOfDib(PackedDib dib);
};
