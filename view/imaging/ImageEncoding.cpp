// The imaging helpers' encoders (declared in ImagingHelpers.h): picking an
// encoder by MIME type and writing a bitmap through it.
#include "view/imaging/ImagingHelpers.h"

#include "platform/images/ImageFileWriters.h"
#include "platform/files/ReplacingFile.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingInternals.h"

#include <cstring>
#include <string>
#include <string_view>

using gfx::Bitmap;
using namespace imaging;

namespace {

struct EncoderEntry {
    const char* mimeType;
    const char* format;
};

// The encoders in the order they are listed; an encoder's index identifies it.
constexpr EncoderEntry kEncoders[] = {
    {"image/bmp", "bmp"},
    {"image/jpeg", "jpeg"},
    {"image/tiff", "tiff"},
    {"image/png", "png"},
};

// Quality matters only for JPEG, where it must lie in 0 to 100: -1 is refused there but ignored
// for PNG. The colour profile is passed on for JPEG and TIFF only.
bool WriteWithEncoder(const EncoderEntry& encoder, const Bitmap& bitmap, const std::string& path, long quality)
{
    // A string_view makes the comparisons below go by characters; comparing the const char
    // pointers would compare addresses.
    const std::string_view format = encoder.format;
    if (format == "jpeg") {
        if (quality < 0 || quality > 100)
            return false;
        return platform::WriteJpegFile(path, bitmap.Image(), static_cast<int>(quality), bitmap.IccProfile());
    }
    if (format == "tiff")
        return platform::WriteTiffFile(path, bitmap.Image(), bitmap.IccProfile());
    return platform::WritePlainImageFile(path, bitmap.Image(), encoder.format);
}

}  // namespace

// Answers the position in kEncoders, 2 for image/tiff, or -1 without touching out. The match is
// exact, so image/JPEG is not found.
int GetEncoderClsid(const char* mimeType, ImageEncoderId* out)
{
    if (!mimeType || !out)
        return -1;
    for (int index = 0; index < int(std::size(kEncoders)); ++index) {
        if (std::strcmp(kEncoders[index].mimeType, mimeType) == 0) {
            out->index = index;
            return index;
        }
    }
    return -1;
}

bool SaveBitmapWithQuality(const gfx::Bitmap* bitmap, const char* path, const char* mimeType, long quality)
{
    ImageEncoderId encoder;
    // The lookup stands in this condition so that encoder.index is read below only after it has
    // been set.
    if (!Usable(bitmap) || !path || GetEncoderClsid(mimeType, &encoder) < 0)
        return false;
    return AnswerNoMemory([&] {
        platform::ReplacingFile file(path);
        // The order matters: Commit is reached only when there is a path to write to and the
        // encoder reported success, so a failed write is never committed.
        return !file.WritePath().empty()
               && WriteWithEncoder(kEncoders[encoder.index], *bitmap, file.WritePath(), quality) && file.Commit();
    });
}
