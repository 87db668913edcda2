#pragma once

#include "platform/gfx/Bitmap.h"

#include <string>
#include <vector>

namespace gfx {
class SourceFile;
}

namespace platform {

// Reads and writes the Exif data of image files as property items. exiv2's
// exceptions never leave here; exhausted memory is thrown as std::bad_alloc
// for the caller's boundary to answer.

// Writes property items as the Exif data of a JPEG or TIFF file that the
// program has just written, replacing the Exif data it holds. Tags that
// describe the file's own layout (size, samples, compression, strips, the
// embedded thumbnail's place) and the ICC profile are left to the file's
// writer and skipped, as are tags exiv2 cannot place. False when the file
// cannot be read or written.
bool WriteExifPropertyItems(const std::string& path, const std::vector<gfx::PropertyItem>& items);

// The file's Exif and TIFF tags as property items: those of the main picture,
// its Exif and GPS directories; empty when there are none or the file cannot
// be read. The file's own bytes when it has been read already.
std::vector<gfx::PropertyItem> ReadExifPropertyItems(const std::string& path);
std::vector<gfx::PropertyItem> ReadExifPropertyItems(const gfx::SourceFile& source);

}  // namespace platform
