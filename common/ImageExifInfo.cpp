/*
 * Fills an ImageExifInfo record from a picture, trying one reader after another. The constructors
 * go through Read, which asks ReadWithExifDll first and turns to ReadWithGdiplus when that answers
 * -1 or -2. ReadWithExifDll in turn hands a source that ExifReader cannot open to CFLPolyImagePro.
 * All routes write into the same fields, and a tag that is missing leaves a number, date or
 * version field as it was, so a record used for a second read can keep older values.
 */
#include "common/ImageExifInfo.h"

#include "common/CFLPolyImagePro.h"
#include "common/ExifFields.h"
#include "platform/images/ExifOrientation.h"
#include "platform/images/ExifReader.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"

#include <cstring>
#include <new>

using platform::ExifReader;
using platform::ExifShort;
using platform::ExifText;

namespace {

// Any answer but kOk gives nullopt, so a missing tag stays distinct from one whose text is empty.
std::optional<std::string> ReadText(const ExifReader& reader, ExifText which)
{
    std::string text;
    if (reader.GetText(which, &text) != ExifReader::kOk)
        return std::nullopt;
    return text;
}

// The array reference accepts only 20-character fields: the 19 characters of "2024:05:17 08:30:00"
// and a terminator. A failed read leaves the field as it was.
void ReadDate(const ExifReader& reader, ExifText which, char (&field)[20])
{
    std::string text;
    if (reader.GetText(which, &text) == ExifReader::kOk)
        CopyToField(field, text);
}

// The -1 for other formats lies outside the fileKind values, since 0 already means kUnknown.
int FileKindOf(gfx::RawFormat format)
{
    switch (format) {
    case gfx::RawFormat::Bmp:
    case gfx::RawFormat::MemoryBmp:
        return ImageExifInfo::kBmp;
    case gfx::RawFormat::Jpeg:
        return ImageExifInfo::kJpeg;
    case gfx::RawFormat::Tiff:
        return ImageExifInfo::kTiff;
    case gfx::RawFormat::Png:
        return ImageExifInfo::kPng;
    default:
        return -1;
    }
}

}  // namespace

ImageExifInfo::ImageExifInfo(const char* path)
{
    if (path)
        Read(gfx::SourceFile(path));
}

ImageExifInfo::ImageExifInfo(const gfx::SourceFile& source)
{
    Read(source);
}

void ImageExifInfo::Read(const gfx::SourceFile& source)
{
    // After -1 the bitmap route runs on a record that already has its orientation; when it
    // succeeds it sets the orientation again from the same bytes.
    const int result = ReadWithExifDll(source);
    if (result == -1 || result == -2)
        ReadWithGdiplus(source);
}

int ImageExifInfo::ReadWithExifDll(const char* path)
{
    ExifReader reader;
    if (!path || reader.Open(path) != ExifReader::kOk) {
        CFLPolyImagePro library;
        return library.GetImageFileInfo(path, this, 0) == 0 ? 0 : -2;
    }
    // Stored before FillFromExif, so the orientation is there even when no size type is found and
    // the answer is -1.
    exifOrientation = static_cast<std::uint16_t>(platform::ExifOrientation::ReadFile(path));
    return FillFromExif(reader);
}

int ImageExifInfo::ReadWithExifDll(const gfx::SourceFile& source)
{
    ExifReader reader;
    if (reader.Open(source) != ExifReader::kOk) {
        CFLPolyImagePro library;
        return library.GetImageFileInfo(source, this, 0) == 0 ? 0 : -2;
    }
    exifOrientation = static_cast<std::uint16_t>(platform::ExifOrientation::Read(source.Data(), source.Size()));
    return FillFromExif(reader);
}

int ImageExifInfo::FillFromExif(const ExifReader& reader)
{
    int type = 0;
    // Without a size type no tag is read; the -1 makes Read try the bitmap route.
    if (reader.GetImageSizeType(&width, &height, &type) != ExifReader::kOk)
        return -1;
    // Types 1 and 2 are JPEG, 3 to 6 TIFF. Any other number is reset to 0, so sizeType and
    // sizeTypeName never show a type that fileKind does not cover.
    if (type == 1 || type == 2)
        fileKind = kExifJpeg;
    else if (type >= 3 && type <= 6)
        fileKind = kExifTiff;
    else {
        fileKind = kUnknown;
        type = 0;
    }
    sizeType = type;
    CopyToField(sizeTypeName, ExifSizeTypeName(type));

    ReadDate(reader, ExifText::DateTime, dateTime);
    ReadDate(reader, ExifText::DateTimeOriginal, dateTimeOriginal);
    ReadDate(reader, ExifText::DateTimeDigitized, dateTimeDigitized);
    description = ReadText(reader, ExifText::ImageDescription);
    make = ReadText(reader, ExifText::Make);
    model = ReadText(reader, ExifText::Model);
    artist = ReadText(reader, ExifText::Artist);
    copyright = ReadText(reader, ExifText::Copyright1);
    // One variable serves both resolutions, so each pair is copied only after its own successful
    // read. Index 0 is the numerator and 1 the denominator: 300/1 becomes {300, 1}.
    platform::ExifRational rational;
    if (reader.GetXResolution(&rational) == ExifReader::kOk) {
        xResolution[0] = rational.numerator;
        xResolution[1] = rational.denominator;
    }
    if (reader.GetYResolution(&rational) == ExifReader::kOk) {
        yResolution[0] = rational.numerator;
        yResolution[1] = rational.denominator;
    }
    reader.GetShort(ExifShort::ResolutionUnit, &resolutionUnit);
    reader.GetShort(ExifShort::ColorSpace, &colorSpace);
    // The adjustment needs both the colour space read just above and the version, so it comes last
    // and is left out when the version cannot be read.
    if (reader.GetExifVersion(exifVersion) == ExifReader::kOk)
        colorSpace = AdjustExifColorSpace(colorSpace, exifVersion);
    reader.GetFlashPixVersion(flashPixVersion);
    return 0;
}

int ImageExifInfo::ReadWithGdiplus(const char* path)
{
    if (!path)
        return -4;
    // This handler covers the making of the SourceFile; the overload it calls catches its own
    // shortage of memory.
    try {
        return ReadWithGdiplus(gfx::SourceFile(path));
    } catch (const std::bad_alloc&) {
        return -3;
    }
}

int ImageExifInfo::ReadWithGdiplus(const gfx::SourceFile& source)
{
    try {
        // The orientation is taken only after success, which keeps the record untouched for an
        // unknown format.
        const int result = FillFromBitmap(*gfx::Bitmap::FromSource(source));
        if (result == 0)
            exifOrientation = static_cast<std::uint16_t>(platform::ExifOrientation::Read(source.Data(), source.Size()));
        return result;
    } catch (const std::bad_alloc&) {
        return -3;
    }
}

int ImageExifInfo::FillFromBitmap(const gfx::Bitmap& bitmap)
{
    // Tested before the first write to the record, so -1 means nothing was changed.
    const int kind = FileKindOf(bitmap.GetRawFormat());
    if (kind < 0)
        return -1;
    fileKind = kind;
    // The items are taken in the bitmap's order; when a tag occurs twice, the later readable one
    // wins.
    for (const gfx::PropertyItem& item : bitmap.PropertyItems()) {
        std::string text;
        switch (item.tag) {
        case 256:
            PropertyShortOrLong(item, &width);
            break;
        case 257:
            PropertyShortOrLong(item, &height);
            break;
        case 270:
        case 271:
        case 272:
        case 315:
        case 33432: {
            if (!PropertyAscii(item, &text))
                break;
            std::optional<std::string>& field = item.tag == 270   ? description
                                                : item.tag == 271 ? make
                                                : item.tag == 272 ? model
                                                : item.tag == 315 ? artist
                                                                  : copyright;
            field = text;
            break;
        }
        case 282:
            PropertyRational(item, xResolution);
            break;
        case 283:
            PropertyRational(item, yResolution);
            break;
        case 296:
            PropertyShort(item, &resolutionUnit);
            break;
        case 306:
        case 36867:
        case 36868:
            // Only values of exactly 20 bytes are taken, which is the size of the date fields with
            // their terminator.
            if (item.value.size() == 20 && PropertyAscii(item, &text))
                CopyToField(item.tag == 306 ? dateTime : item.tag == 36867 ? dateTimeOriginal : dateTimeDigitized,
                            text);
            break;
        case 0x9000:
            PropertyUndefined4(item, exifVersion);
            break;
        case 40960:
            PropertyUndefined4(item, flashPixVersion);
            break;
        case 40961:
            PropertyShort(item, &colorSpace);
            break;
        default:
            break;
        }
    }
    return 0;
}
