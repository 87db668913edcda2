#pragma once

#include "common/ExifSummaryInfo.h"
#include "common/PackedDib.h"

namespace gfx {
class SourceFile;
}

namespace platform {
class ExifReader;
}

// The three ways of filling an EXIF_SUMMARY_INFO, tried by the callers in
// this order: the Exif reader, the imaging library, the bitmap's property
// items. Each leaves the fields it cannot read as they were.

// Opens the file with the Exif reader; true, with the record filled, when it
// has an Exif size type. The file is closed again on every path; exhausted
// memory gives false.
bool ReadExifSummary(const char* path, EXIF_SUMMARY_INFO* out);
// The same from a file read already.
bool ReadExifSummary(const gfx::SourceFile& source, EXIF_SUMMARY_INFO* out);

// What a photo listing keeps of the summary (file name, size and size type,
// original date, make, Exif version and colour space), as ReadExifSummary
// gives them; a JPEG's are read from its own segments without the Exif
// library, any other kind's through ReadExifSummary. The other fields are
// left zero.
bool ReadListingExifSummary(const gfx::SourceFile& source, EXIF_SUMMARY_INFO* out);

// Fills the record (zeroed first) from a reader opened on `path`; 0, or 6
// when the size type cannot be read. Exhausted memory is left to the caller,
// whose reader it is.
int FillExifSummaryFromExifDll(const platform::ExifReader& reader, const char* path, EXIF_SUMMARY_INFO* out);

// 0, or 6 when the imaging library gives no file information.
int ReadExifSummaryWithPolyImage(const char* path, EXIF_SUMMARY_INFO* out);

// 0 (also for a file without property items or a NULL path); 6 when the file
// cannot be decoded; 3 when memory is exhausted loading it, 10 reading its
// property items; -1 for a format other than BMP, JPEG, TIFF and PNG, with
// the record untouched.
int ReadExifSummaryWithGdiplus(const char* path, EXIF_SUMMARY_INFO* out);

// The file's embedded Exif thumbnail as a new 24-bit DIB in `*out`, which the
// caller frees: 0; 1 when the file has no readable thumbnail or memory is
// exhausted (`*out` NULL).
int ExiftoolReadThumbnail(const char* path, PackedDib* out);
