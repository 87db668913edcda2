/*
 * Fills one summary record from an image file by several independent routes, and extracts the
 * embedded thumbnail. The path and memory overloads of ReadExifSummary differ only in how they
 * open the reader; both end in FillExifSummaryFromExifDll, which zeroes the record and then reads
 * field by field. The listing route parses a JPEG directly and hands other kinds to that same
 * reader. The imaging-library and bitmap routes do not zero the record but write over what the
 * caller passes in. Results are bool or small integer codes, with 0 as success for the integers.
 */
#include "common/ExifSummary.h"

#include "common/CFLPolyImagePro.h"
#include "common/DibConversion.h"
#include "common/ExifFields.h"
#include "common/ImageExifInfo.h"
#include "platform/images/ExifReader.h"
#include "platform/images/JpegExifFields.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

using platform::ExifReader;
using platform::ExifShort;
using platform::ExifText;

namespace {

// Memory exhausted while loading a bitmap and while reading its items have separate codes, so a
// caller can tell from the result whether the record may already be partly filled.
constexpr int kSummaryFailed = 6;
constexpr int kSummaryNoMemory = 3;
constexpr int kSummaryNoMemoryForItems = 10;

const char* CommentCodeName(int code)
{
    switch (code) {
    case platform::kExifCommentAscii:
        return "ASCII";
    case platform::kExifCommentJis:
        return "JIS";
    case platform::kExifCommentUnicode:
        return "Unicode";
    default:
        return "Undefined";
    }
}

// A text that cannot be read leaves its field alone. N is deduced from the field, so the copy is
// bounded by the real array size.
template <std::size_t N>
void ReadTextInto(const ExifReader& reader, ExifText which, char (&field)[N])
{
    std::string text;
    if (reader.GetText(which, &text) == ExifReader::kOk)
        CopyToField(field, text);
}

// The resolution as a whole number of dots per inch, taken as a signed 16-bit
// number the way the stored texts always showed it.
void ReadResolution(int status, const platform::ExifRational& value, std::uint32_t (&rational)[2],
                    char (&text)[256])
{
    if (status != ExifReader::kOk)
        return;
    rational[0] = value.numerator;
    rational[1] = value.denominator;
    // The division drops the fraction, so 725/10 gives "72(dpi)"; a zero denominator gives 0
    // instead of dividing. The 16-bit cast shows in large values: 40000/1 is stored as
    // "-25536(dpi)". The rational keeps the unreduced pair in either case.
    const auto dpi = static_cast<std::int16_t>(value.denominator ? value.numerator / value.denominator : 0);
    std::snprintf(text, sizeof text, "%d(dpi)", dpi);
}

std::string FileNameOf(const char* path)
{
    // A null path becomes an empty name, since std::string must not be built from a null pointer.
    const std::string text = path ? path : "";
    const std::size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The version's text and, only with a version, the colour space as the
// version reads it.
void WriteExifVersion(const char* version, bool hasColorSpace, std::uint16_t colorSpace, EXIF_SUMMARY_INFO* out)
{
    if (!version) {
        CopyToField(out->exifVersionText, "Exif Version is Unknown");
        return;
    }
    // "0221" gives 221, split into 2 and 21 for "Exif Version 2.21"; %02d keeps the zero in a
    // minor number such as 2.01. Characters that are not digits give "0.00". The version has no
    // NUL, so it is read as four characters and never as a C string.
    const int number = ExifVersionNumber(version);
    std::snprintf(out->exifVersionText, sizeof out->exifVersionText, "Exif Version %d.%02d",
                  number < 0 ? 0 : number / 100, number < 0 ? 0 : number % 100);
    if (hasColorSpace)
        out->colorSpace = AdjustExifColorSpace(colorSpace, version);
}

void CopyOptional(char (&field)[256], const std::optional<std::string>& text)
{
    if (text)
        CopyToField(field, *text);
}

}  // namespace

namespace {

// Runs the steps the ReadExifSummary overloads share; `open` receives the fresh reader and returns
// its status. The null checks stand first in the condition so that `open` never sees a null path.
// If opening fails the record is untouched, but after a failure inside the fill it is already
// zeroed and may be partly written.
template <typename Open>
bool ReadSummaryWith(const char* path, EXIF_SUMMARY_INFO* out, Open open)
{
    try {
        ExifReader reader;
        if (!path || !out || open(reader) != ExifReader::kOk)
            return false;
        return FillExifSummaryFromExifDll(reader, path, out) == 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

bool ReadExifSummary(const char* path, EXIF_SUMMARY_INFO* out)
{
    return ReadSummaryWith(path, out, [path](ExifReader& reader) { return reader.Open(path); });
}

bool ReadExifSummary(const gfx::SourceFile& source, EXIF_SUMMARY_INFO* out)
{
    // The path serves only to name the file in the record; the reader gets its content from
    // `source`. The pointer is used within this one expression, so it holds even if Path() returns
    // a temporary.
    return ReadSummaryWith(source.Path().c_str(), out, [&source](ExifReader& reader) { return reader.Open(source); });
}

bool ReadListingExifSummary(const gfx::SourceFile& source, EXIF_SUMMARY_INFO* out)
{
    if (!out)
        return false;
    const platform::JpegExifFields fields = platform::JpegExifFields::Read(source.Data(), source.Size());
    // This comes before the record is zeroed because ReadExifSummary handles the record itself. A
    // JPEG without Exif data, by contrast, returns false with a zeroed record.
    if (!fields.jpeg)
        return ReadExifSummary(source, out);
    *out = EXIF_SUMMARY_INFO{};
    if (!fields.hasExif)
        return false;
    out->width = fields.frameWidth;
    out->height = fields.frameHeight;
    // Only 2 by 2 sampling counts as 4:2:0; every other pair, 1 by 1 included, is recorded as
    // 4:2:2.
    out->sizeType = fields.samplingH == 2 && fields.samplingV == 2 ? platform::kExifSizeTypeJpeg420
                                                                    : platform::kExifSizeTypeJpeg422;
    CopyToField(out->sizeTypeName, ExifSizeTypeName(out->sizeType));
    CopyToField(out->fileName, FileNameOf(source.Path().c_str()));
    CopyToField(out->dateTimeOriginal, fields.dateTimeOriginal);
    CopyToField(out->make, fields.make);
    WriteExifVersion(fields.hasExifVersion ? fields.exifVersion : nullptr, fields.hasColorSpace, fields.colorSpace,
                     out);
    return true;
}

int FillExifSummaryFromExifDll(const ExifReader& reader, const char* path, EXIF_SUMMARY_INFO* out)
{
    *out = EXIF_SUMMARY_INFO{};
    // The size type is the one required value. Everything read after it is optional, and a failed
    // read leaves the zeros from the line above.
    if (reader.GetImageSizeType(&out->width, &out->height, &out->sizeType) != ExifReader::kOk)
        return kSummaryFailed;
    CopyToField(out->sizeTypeName, ExifSizeTypeName(out->sizeType));
    // Read into locals first, so the four thumbnail fields are set together or stay zero.
    int width = 0;
    int height = 0;
    int type = 0;
    if (reader.GetThumbnailSizeType(&width, &height, &type) == ExifReader::kOk) {
        out->thumbnailWidth = width;
        out->thumbnailHeight = height;
        out->thumbnailSizeType = type;
        CopyToField(out->thumbnailSizeTypeName, ExifSizeTypeName(type));
    }
    CopyToField(out->fileName, FileNameOf(path));
    ReadTextInto(reader, ExifText::DateTimeOriginal, out->dateTimeOriginal);
    ReadTextInto(reader, ExifText::DateTimeDigitized, out->dateTimeDigitized);
    ReadTextInto(reader, ExifText::ImageDescription, out->description);
    std::string comment;
    int code = 0;
    if (reader.GetUserComment(&comment, &code) == ExifReader::kOk) {
        CopyToField(out->userComment, comment);
        out->userCommentCode = code;
        CopyToField(out->userCommentCodeName, CommentCodeName(code));
    }
    ReadTextInto(reader, ExifText::Artist, out->artist);
    ReadTextInto(reader, ExifText::Copyright1, out->copyright1);
    ReadTextInto(reader, ExifText::Copyright2, out->copyright2);
    ReadTextInto(reader, ExifText::Make, out->make);
    ReadTextInto(reader, ExifText::Model, out->model);

    // One variable serves both directions. ReadResolution takes it by reference and reads it only
    // after the getter in the first argument has filled it, so the order in which arguments are
    // evaluated does not matter. Passing it by value would break that.
    platform::ExifRational resolution;
    ReadResolution(reader.GetXResolution(&resolution), resolution, out->xResolution, out->xResolutionText);
    ReadResolution(reader.GetYResolution(&resolution), resolution, out->yResolution, out->yResolutionText);

    char version[4] = {};
    const bool hasVersion = reader.GetExifVersion(version) == ExifReader::kOk;
    std::uint16_t colorSpace = 0;
    // Without a version the colour space is not even read, and the record's stays 0, because its
    // meaning depends on the version.
    const bool hasColorSpace = hasVersion && reader.GetShort(ExifShort::ColorSpace, &colorSpace) == ExifReader::kOk;
    WriteExifVersion(hasVersion ? version : nullptr, hasColorSpace, colorSpace, out);
    return 0;
}

int ReadExifSummaryWithPolyImage(const char* path, EXIF_SUMMARY_INFO* out)
{
    // The library fills a separate structure, so the caller's record is untouched when the call
    // fails. Optional texts that are absent leave their fields as they were.
    ImageExifInfo info;
    CFLPolyImagePro library;
    if (library.GetImageFileInfo(path, &info, 0) != 0)
        return kSummaryFailed;
    out->sizeType = info.sizeType;
    CopyToField(out->sizeTypeName, info.sizeTypeName);
    out->width = info.width;
    out->height = info.height;
    CopyOptional(out->description, info.description);
    CopyOptional(out->artist, info.artist);
    CopyOptional(out->make, info.make);
    CopyOptional(out->model, info.model);
    CopyOptional(out->copyright1, info.copyright);
    // These copies take raw bytes, with the length set by the destination field; the two
    // structures must therefore agree on the sizes of these arrays.
    std::memcpy(out->xResolution, info.xResolution, sizeof out->xResolution);
    std::memcpy(out->yResolution, info.yResolution, sizeof out->yResolution);
    // Here the source sets the length. The rest of the field keeps what the caller passed in,
    // which is why the record should arrive zeroed.
    std::memcpy(out->exifVersionText, info.exifVersion, sizeof info.exifVersion);
    std::memcpy(out->dateTimeOriginal, info.dateTimeOriginal, sizeof out->dateTimeOriginal);
    std::memcpy(out->dateTimeDigitized, info.dateTimeDigitized, sizeof out->dateTimeDigitized);
    out->colorSpace = info.colorSpace;
    return 0;
}

int ReadExifSummaryWithGdiplus(const char* path, EXIF_SUMMARY_INFO* out)
{
    if (!path)
        return 0;
    std::unique_ptr<gfx::Bitmap> bitmap;
    try {
        bitmap = gfx::Bitmap::FromFile(path);
    } catch (const std::bad_alloc&) {
        return kSummaryNoMemory;
    }
    // The format is judged before any field is written, so the 6 and -1 results leave the record
    // as it was.
    switch (bitmap->GetRawFormat()) {
    case gfx::RawFormat::Bmp:
    case gfx::RawFormat::MemoryBmp:
    case gfx::RawFormat::Jpeg:
    case gfx::RawFormat::Tiff:
    case gfx::RawFormat::Png:
        out->sizeType = 0;
        break;
    case gfx::RawFormat::Unknown:
        return kSummaryFailed;
    default:
        return -1;
    }
    try {
        // Items may come in any order, and each writes its own field. The typed readers leave the
        // field alone when an item has another type or too few bytes, so one odd item does not
        // spoil the rest.
        for (const gfx::PropertyItem& item : bitmap->PropertyItems()) {
            std::string text;
            switch (item.tag) {
            case 256:
                PropertyShortOrLong(item, &out->width);
                break;
            case 257:
                PropertyShortOrLong(item, &out->height);
                break;
            case 270:
            case 271:
            case 272:
            case 315:
            case 33432:
                if (PropertyAscii(item, &text))
                    CopyToField(item.tag == 270   ? out->description
                                : item.tag == 271 ? out->make
                                : item.tag == 272 ? out->model
                                : item.tag == 315 ? out->artist
                                                  : out->copyright1,
                                text);
                break;
            case 282:
                PropertyRational(item, out->xResolution);
                break;
            case 283:
                PropertyRational(item, out->yResolution);
                break;
            case 0x9000:
                // Stores the bare four characters, such as "0220", not the "Exif Version 2.20"
                // wording of WriteExifVersion. The item has no NUL, so one is added.
                if (PropertyUndefined4(item, out->exifVersionText))
                    out->exifVersionText[4] = '\0';
                break;
            case 36867:
            case 36868:
                // A date in Exif form, "YYYY:MM:DD HH:MM:SS", is 19 characters and a NUL, exactly
                // the size of the record's date fields. Other lengths are ignored.
                if (item.value.size() == 20 && PropertyAscii(item, &text))
                    CopyToField(item.tag == 36867 ? out->dateTimeOriginal : out->dateTimeDigitized, text);
                break;
            case 40961:
                // The value is stored as found, without the version-dependent adjustment the
                // reader routes apply.
                PropertyShort(item, &out->colorSpace);
                break;
            default:
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        // Fields from items handled before this point stay in the record.
        return kSummaryNoMemoryForItems;
    }
    return 0;
}

// `*out` is cleared before anything can fail, so every later failure leaves it null. A thumbnail
// that cannot be converted counts as a failure too.
int ExiftoolReadThumbnail(const char* path, PackedDib* out)
{
    if (!out)
        return 1;
    *out = nullptr;
    try {
        ExifReader reader;
        if (!path || reader.Open(path) != ExifReader::kOk)
            return 1;
        *out = ImageToDib(reader.Thumbnail(), 24);
        return *out ? 0 : 1;
    } catch (const std::bad_alloc&) {
        return 1;
    }
}
