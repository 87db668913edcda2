/*
 * Moves pictures between files and packed DIBs through ImagingLibrary, and copies Exif data
 * between the library's struct and the program's record. Loading goes from file to QImage to DIB,
 * and for the bitmap loaders on to gfx::Bitmap; saving goes the other way. The class holds no
 * data, so what links a load to a later save is the record the caller passes to both:
 * GetImageFileInfo notes the source's kind in it, and SaveDibAsSource picks the file type from
 * that. Path overloads wrap the path in a gfx::SourceFile and hand over to their neighbour.
 */
#include "common/CFLPolyImagePro.h"

#include "common/DibConversion.h"
#include "common/ExifFields.h"
#include "common/IccProfileBuffer.h"
#include "common/ImageExifInfo.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/SourceFile.h"
#include "platform/images/ImagingLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

using platform::ImagingExif;
using platform::ImagingFileInfo;
using platform::ImagingFileType;
using platform::ImagingLibrary;

namespace {

constexpr std::size_t kMaxMakeModel = 128;
constexpr std::size_t kMakeModelCut = 127;

int FileKindOfType(ImagingFileType type)
{
    switch (type) {
    case ImagingFileType::Bmp:
        return ImageExifInfo::kBmp;
    case ImagingFileType::Jpeg:
        return ImageExifInfo::kJpeg;
    case ImagingFileType::Png:
        return ImageExifInfo::kPng;
    case ImagingFileType::TiffRgb:
    case ImagingFileType::TiffYcc:
        return ImageExifInfo::kTiff;
    case ImagingFileType::Unknown:
        break;
    }
    return ImageExifInfo::kUnknown;
}

// Leaves *out as it was for a code that is not listed. No code leads to Unknown, so a save can
// never ask for it.
bool TypeOfCode(int fileType, ImagingFileType* out)
{
    switch (fileType) {
    case CFLPolyImagePro::kFileTypeBmp:
        *out = ImagingFileType::Bmp;
        return true;
    case CFLPolyImagePro::kFileTypeJpeg:
        *out = ImagingFileType::Jpeg;
        return true;
    case CFLPolyImagePro::kFileTypePng:
        *out = ImagingFileType::Png;
        return true;
    case CFLPolyImagePro::kFileTypeTiffRgb:
        *out = ImagingFileType::TiffRgb;
        return true;
    case CFLPolyImagePro::kFileTypeTiffYcc:
        *out = ImagingFileType::TiffYcc;
        return true;
    default:
        return false;
    }
}

// The longest text that fits is 19 characters, as in "2024:05:01 12:30:00", which leaves the last
// byte as the NUL. A longer text is dropped whole, not cut, and the field stays all zero.
void CopyDate(const std::string& text, char (&field)[20])
{
    std::memset(field, 0, sizeof field);
    if (text.size() < sizeof field)
        std::memcpy(field, text.data(), text.size());
}

// The length is bounded by the field, so 20 characters without a NUL are still read within it.
std::string DateText(const char (&field)[20])
{
    return std::string(field, strnlen(field, sizeof field));
}

void CutText(std::optional<std::string>& text)
{
    if (text && text->size() > kMaxMakeModel)
        text->resize(kMakeModelCut);
}

// Stores the value as a fraction in hundredths, dropping further decimals: 72.5 becomes 7250/100
// and 118.1102 becomes 11811/100. Zero, negative and NaN values give 0/0, which WriteExifInfo
// takes as no resolution.
void ReadResolution(double value, std::uint32_t (&out)[2])
{
    constexpr double kLargestNumerator = std::numeric_limits<std::uint32_t>::max();
    if (value > 0) {
        // Clamped before the cast, because converting a double beyond the range of the integer
        // type is undefined.
        out[0] = static_cast<std::uint32_t>(std::min(value * 100, kLargestNumerator));
        out[1] = 100;
    } else {
        out[0] = 0;
        out[1] = 0;
    }
}

// The DIB stays the caller's and is locked only while it is converted. A failed lock gives a null
// image, which SaveDib answers as kRefused.
QImage ImageOfDib(PackedDib dib)
{
    const std::size_t bytes = platform::MovableMemory::Size(dib);
    const auto* header = static_cast<const DibInfoHeader*>(platform::MovableMemory::Lock(dib));
    if (!header)
        return {};
    QImage image = DibToImage(header, bytes);
    platform::MovableMemory::Unlock(dib);
    return image;
}

}  // namespace

int CFLPolyImagePro::GetImageFileInfo(const char* path, ImageExifInfo* info, int option)
{
    if (!path)
        return kBadArgument;
    // Covers building the SourceFile as well, which happens before the other overload's own
    // handler is in force.
    try {
        return GetImageFileInfo(gfx::SourceFile(path), info, option);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

int CFLPolyImagePro::GetImageFileInfo(const gfx::SourceFile& source, ImageExifInfo* info, int)
{
    try {
        ImagingFileInfo facts;
        if (!info || !ImagingLibrary::ReadFileInfo(source, &facts))
            return -1;
        info->width = facts.width;
        info->height = facts.height;
        info->fileKind = FileKindOfType(facts.type);
        // Cleared before the Exif test, so a reused record does not keep an old size type;
        // FileTypeOfRecord would prefer that to the new kind.
        info->sizeType = 0;
        if (!facts.hasExif)
            return -1;
        ReadExifInfo(&facts.exif, info);
        // With Exif data the plain kind gives way to the Exif one. Both TIFF forms share
        // kExifTiff, so only sizeType, 3 or 5, still tells YCC from RGB when the picture is saved.
        // PNG and BMP keep their plain kind and size type 0.
        if (facts.type == ImagingFileType::Jpeg) {
            info->fileKind = ImageExifInfo::kExifJpeg;
            info->sizeType = 1;
            CopyToField(info->sizeTypeName, "Exif JPEG");
        } else if (facts.type == ImagingFileType::TiffYcc) {
            info->fileKind = ImageExifInfo::kExifTiff;
            info->sizeType = 3;
            CopyToField(info->sizeTypeName, "Exif TIFF(YCC)");
        } else if (facts.type == ImagingFileType::TiffRgb) {
            info->fileKind = ImageExifInfo::kExifTiff;
            info->sizeType = 5;
            CopyToField(info->sizeTypeName, "Exif TIFF(RGB)");
        }
        return 0;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

PackedDib CFLPolyImagePro::LoadDib(const char* path, ImageExifInfo* info)
{
    if (!path)
        return nullptr;
    try {
        return LoadDib(gfx::SourceFile(path), info);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The caller owns the DIB and frees it with MovableMemory::Free. The record gains Exif fields
// only: ReadExifInfo sets no fileKind or sizeType, so SaveDibAsSource needs a record that went
// through GetImageFileInfo or got its kind elsewhere.
PackedDib CFLPolyImagePro::LoadDib(const gfx::SourceFile& source, ImageExifInfo* info)
{
    try {
        ImagingExif exif;
        bool hasExif = false;
        const QImage image = ImagingLibrary::Decode(source, &exif, &hasExif);
        if (image.isNull())
            return nullptr;
        if (info && hasExif)
            ReadExifInfo(&exif, info);
        // The bit count also tells BitmapOfDib later whether there is alpha.
        return ImageToDib(image, image.hasAlphaChannel() ? 32 : 24);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<gfx::Bitmap> CFLPolyImagePro::LoadBitmap(const char* path, ImageExifInfo* info)
{
    return BitmapOfDib(LoadDib(path, info));
}

std::unique_ptr<gfx::Bitmap> CFLPolyImagePro::LoadBitmap(const gfx::SourceFile& source, ImageExifInfo* info)
{
    return BitmapOfDib(LoadDib(source, info));
}

// Takes over the DIB and frees it, also when the conversion gives nothing, so LoadBitmap can pass
// on LoadDib's result directly, NULL included.
std::unique_ptr<gfx::Bitmap> CFLPolyImagePro::BitmapOfDib(PackedDib dib)
{
    if (!dib)
        return nullptr;
    const auto* header = static_cast<const DibInfoHeader*>(platform::MovableMemory::Lock(dib));
    const bool alpha = header && header->biBitCount == 32;
    platform::MovableMemory::Unlock(dib);
    std::unique_ptr<gfx::Bitmap> bitmap;
    // Caught here and not further out, so that the Free below is still reached.
    try {
        bitmap = DibToGdiplusBitmap(dib, alpha ? gfx::PixelFormat::Argb32 : gfx::PixelFormat::Rgb24);
    } catch (const std::bad_alloc&) {
        // Answered as NULL once the DIB is freed.
    }
    platform::MovableMemory::Free(dib);
    return bitmap;
}

// Does not free the DIB. The record is not const because WriteExifInfo may shorten its make and
// model.
int CFLPolyImagePro::SaveDib(PackedDib dib, const char* target, int fileType, ImageExifInfo* info,
                             IccProfileBuffer* profile)
{
    ImagingFileType type = ImagingFileType::Unknown;
    if (!dib || !target || !TypeOfCode(fileType, &type))
        return kBadArgument;
    try {
        const QImage image = ImageOfDib(dib);
        if (image.isNull())
            return kRefused;
        // A named empty vector, so that icc refers to something that lives until Save returns.
        const std::vector<std::uint8_t> noProfile;
        const std::vector<std::uint8_t>& icc = profile && profile->HoldsProfile() ? profile->bytes : noProfile;
        ImagingExif exif;
        // With size type 0 and a kind outside 1 to 4 the file gets no Exif data, even if the
        // record's text fields are filled.
        const bool withExif = info && (info->sizeType != 0 || (info->fileKind >= 1 && info->fileKind <= 4));
        if (withExif)
            WriteExifInfo(&exif, info);
        const bool written = ImagingLibrary::Save(target, image, type, ImagingLibrary::kDefaultJpegQuality, icc,
                                                  withExif ? &exif : nullptr);
        return written ? 0 : kNotWritten;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

// The size type decides first, because it is finer than the kind: 3 with kExifTiff gives the YCC
// code, while the kind alone would give RGB. Even size types are accepted too, though
// GetImageFileInfo sets only 1, 3 and 5.
int CFLPolyImagePro::FileTypeOfRecord(const ImageExifInfo& info)
{
    switch (info.sizeType) {
    case 1:
    case 2:
        return kFileTypeJpeg;
    case 3:
    case 4:
        return kFileTypeTiffYcc;
    case 5:
    case 6:
        return kFileTypeTiffRgb;
    default:
        break;
    }
    switch (info.fileKind) {
    case ImageExifInfo::kExifJpeg:
    case ImageExifInfo::kJpeg:
        return kFileTypeJpeg;
    case ImageExifInfo::kExifTiff:
    case ImageExifInfo::kTiff:
        // GetImageFileInfo gives kTiff to RGB and YCC files alike when they have no Exif data, so
        // both are written as RGB.
        return kFileTypeTiffRgb;
    case ImageExifInfo::kPng:
        return kFileTypePng;
    case ImageExifInfo::kBmp:
        return kFileTypeBmp;
    default:
        return kBadArgument;
    }
}

int CFLPolyImagePro::SaveDibAsSource(PackedDib dib, const char* target, ImageExifInfo* info,
                                     IccProfileBuffer* profile)
{
    if (!info)
        return kBadArgument;
    const int fileType = FileTypeOfRecord(*info);
    if (fileType == kBadArgument)
        return kBadArgument;
    return SaveDib(dib, target, fileType, info, profile);
}

int CFLPolyImagePro::SaveBitmap(const gfx::Bitmap* bitmap, const char* target, ImageExifInfo* info,
                                IccProfileBuffer* profile)
{
    // A 24-bit DIB has no room for alpha, so transparency is not kept. SaveDibAsSource leaves the
    // DIB alone, hence the Free below whatever the result.
    const PackedDib dib = GdiplusBitmapToDib(bitmap, 24);
    if (!dib)
        return kNoMemory;
    const int result = SaveDibAsSource(dib, target, info, profile);
    platform::MovableMemory::Free(dib);
    return result;
}

int CFLPolyImagePro::ReadExifInfo(const ImagingExif* exif, ImageExifInfo* info)
{
    if (!exif || !info)
        return 0;
    // 0xFFFF is Exif's value for an uncalibrated colour space.
    info->colorSpace = exif->colorSpace ? *exif->colorSpace : 0xFFFF;
    std::memset(info->exifVersion, 0, sizeof info->exifVersion);
    // The version is four characters without a NUL. A shorter one leaves zeros, for which
    // WriteExifInfo puts "0210".
    if (exif->version.size() >= 4)
        std::memcpy(info->exifVersion, exif->version.data(), 4);
    CopyDate(exif->dateTime, info->dateTime);
    CopyDate(exif->dateTimeOriginal, info->dateTimeOriginal);
    CopyDate(exif->dateTimeDigitized, info->dateTimeDigitized);
    info->description = exif->description;
    info->make = exif->make;
    info->model = exif->model;
    info->artist = exif->artist;
    info->copyright = exif->copyright;
    ReadResolution(exif->xResolution, info->xResolution);
    ReadResolution(exif->yResolution, info->yResolution);
    info->resolutionUnit = exif->resolutionUnit;
    return 1;
}

int CFLPolyImagePro::WriteExifInfo(ImagingExif* exif, ImageExifInfo* info)
{
    if (!exif || !info)
        return 0;
    // A record with 0 has no colour space set and is written with the value ReadExifInfo gives for
    // a missing one.
    exif->colorSpace = info->colorSpace == 0 ? std::uint16_t{0xFFFF} : info->colorSpace;
    exif->version = info->exifVersion[0] ? std::string(info->exifVersion, 4) : std::string("0210");
    exif->dateTime = DateText(info->dateTime);
    exif->dateTimeOriginal = DateText(info->dateTimeOriginal);
    exif->dateTimeDigitized = DateText(info->dateTimeDigitized);
    // Cut before the copies below, so the record and the file get the same text. An absent text
    // stays absent in the record and goes out empty.
    CutText(info->make);
    CutText(info->model);
    exif->make = info->make.value_or(std::string());
    exif->model = info->model.value_or(std::string());
    // Both denominators must be usable, which rules out dividing by zero; otherwise neither
    // resolution nor the unit is set. 7250/100 goes back to 72.5.
    if (info->xResolution[1] != 0 && info->yResolution[1] != 0) {
        exif->xResolution = double(info->xResolution[0]) / info->xResolution[1];
        exif->yResolution = double(info->yResolution[0]) / info->yResolution[1];
        exif->resolutionUnit = info->resolutionUnit;
    }
    return 1;
}
