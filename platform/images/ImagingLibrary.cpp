/*
 * Reads, decodes and saves picture files together with their Exif fields. The path overloads load
 * a SourceFile and hand it on, so header facts, pixels and Exif come from the same bytes. Saving
 * goes the other way: the fields set the picture's resolution, the pixels are encoded to a working
 * path, the fields are added as property items, and the result is read back before it is
 * committed. Failures come back as false or a null image.
 */
#include "platform/images/ImagingLibrary.h"

#include "platform/Units.h"
#include "platform/images/ExifPropertyItems.h"
#include "platform/images/ExifReader.h"
#include "platform/gfx/SourceFile.h"
#include "platform/images/ImageCodecSupport.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/RealToInt.h"
#include "platform/files/ReplacingFile.h"
#include "platform/images/TiffInMemory.h"

#include <QColorSpace>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

using gfx::PropertyItem;

QString ToQString(const std::string& path)
{
    return QString::fromStdString(path);
}

bool IsTiff(const gfx::SourceFile& source)
{
    return source.Info().rawFormat == gfx::RawFormat::Tiff;
}

// A zero denominator gives 0, which SetResolution and ExifPropertyItems treat as no resolution.
double RationalValue(const ExifRational& rational)
{
    return rational.denominator == 0 ? 0.0 : double(rational.numerator) / rational.denominator;
}

// The Exif fields of a JPEG or TIFF file; false when it has none.
bool ReadExif(const gfx::SourceFile& source, ImagingExif* out)
{
    ExifReader reader;
    int width = 0;
    int height = 0;
    int sizeType = 0;
    const bool tiff = IsTiff(source);
    // Ordinary tags alone do not count for a TIFF, since every TIFF has them; it needs an Exif
    // directory. On this path `out` is left untouched.
    if (reader.Open(source) != ExifReader::kOk || reader.GetImageSizeType(&width, &height, &sizeType) != ExifReader::kOk
        || (tiff && !reader.HasExifDirectory()))
        return false;
    ImagingExif exif;
    std::uint16_t value = 0;
    if (reader.GetShort(ExifShort::ColorSpace, &value) == ExifReader::kOk)
        exif.colorSpace = value;
    char version[4] = {};
    if (reader.GetExifVersion(version) == ExifReader::kOk)
        exif.version.assign(version, 4);
    const std::pair<ExifText, std::string*> texts[] = {
        {ExifText::DateTime, &exif.dateTime},       {ExifText::DateTimeOriginal, &exif.dateTimeOriginal},
        {ExifText::DateTimeDigitized, &exif.dateTimeDigitized},
        {ExifText::ImageDescription, &exif.description},
        {ExifText::Make, &exif.make},               {ExifText::Model, &exif.model},
        {ExifText::Artist, &exif.artist},           {ExifText::Copyright1, &exif.copyright},
    };
    // The results can be ignored: a getter that finds nothing leaves its field at the default.
    for (const auto& [which, field] : texts)
        reader.GetText(which, field);
    ExifRational rational;
    if (reader.GetXResolution(&rational) == ExifReader::kOk)
        exif.xResolution = RationalValue(rational);
    if (reader.GetYResolution(&rational) == ExifReader::kOk)
        exif.yResolution = RationalValue(rational);
    reader.GetShort(ExifShort::ResolutionUnit, &exif.resolutionUnit);
    *out = std::move(exif);
    return true;
}

// The two bytes are stored in the machine's own order.
PropertyItem ShortItem(std::uint32_t tag, std::uint16_t value)
{
    PropertyItem item{tag, gfx::kPropertyTypeShort, std::vector<std::uint8_t>(2)};
    std::memcpy(item.value.data(), &value, 2);
    return item;
}

PropertyItem AsciiItem(std::uint32_t tag, const std::string& text)
{
    PropertyItem item{tag, gfx::kPropertyTypeAscii, std::vector<std::uint8_t>(text.begin(), text.end())};
    // The closing NUL is part of the value, so "abc" is stored as four bytes.
    item.value.push_back(0);
    return item;
}

// Expects a value above zero, which ExifPropertyItems checks before calling.
PropertyItem RationalItem(std::uint32_t tag, double value)
{
    // Thousandths only while the numerator can hold them; a larger value is
    // kept whole rather than wrapped.
    constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
    // 300 becomes 300/1 and 72.5 becomes 72500/1000. 5000000.5 would need a numerator of
    // 5000000500, beyond 32 bits, so it is rounded to 5000001/1.
    const std::uint32_t denominator = value == std::floor(value) || value * 1000 > kLargest ? 1 : 1000;
    // The bound is applied before the cast, because converting a double too large for the integer
    // type is undefined.
    const auto numerator = static_cast<std::uint32_t>(std::min(std::round(value * denominator), kLargest));
    PropertyItem item{tag, gfx::kPropertyTypeRational, std::vector<std::uint8_t>(8)};
    std::memcpy(item.value.data(), &numerator, 4);
    std::memcpy(item.value.data() + 4, &denominator, 4);
    return item;
}

std::vector<PropertyItem> ExifPropertyItems(const ImagingExif& exif)
{
    std::vector<PropertyItem> items;
    if (exif.colorSpace)
        items.push_back(ShortItem(40961, *exif.colorSpace));
    // The version is exactly four characters without a NUL; any other length is left out instead
    // of being padded or cut.
    if (exif.version.size() == 4)
        items.push_back({36864, gfx::kPropertyTypeUndefined, {exif.version.begin(), exif.version.end()}});
    const std::pair<std::uint32_t, const std::string*> texts[] = {
        {306, &exif.dateTime}, {36867, &exif.dateTimeOriginal}, {36868, &exif.dateTimeDigitized},
        {270, &exif.description}, {271, &exif.make}, {272, &exif.model}, {315, &exif.artist},
        {33432, &exif.copyright},
    };
    for (const auto& [tag, text] : texts) {
        if (!text->empty())
            items.push_back(AsciiItem(tag, *text));
    }
    // The two resolutions and their unit go in together or not at all, as a unit or a single
    // direction says nothing alone.
    if (exif.xResolution > 0 && exif.yResolution > 0) {
        items.push_back(RationalItem(282, exif.xResolution));
        items.push_back(RationalItem(283, exif.yResolution));
        items.push_back(ShortItem(296, exif.resolutionUnit));
    }
    return items;
}

// The file's own resolution (JFIF density, TIFF tags) follows the Exif one.
void SetResolution(const ImagingExif& exif, QImage* image)
{
    constexpr std::uint16_t kUnitCentimetre = 3;
    if (exif.xResolution <= 0 || exif.yResolution <= 0)
        return;
    // Any unit other than centimetres counts as inches. 300 per inch gives about 11811 dots per
    // metre, and so does 118.11 per centimetre.
    const double perMetre = exif.resolutionUnit == kUnitCentimetre ? 100.0 : kInchesPerMetre;
    image->setDotsPerMeterX(ClampTruncToInt(std::round(exif.xResolution * perMetre)));
    image->setDotsPerMeterY(ClampTruncToInt(std::round(exif.yResolution * perMetre)));
}

// Whatever libtiff reads, as 8-bit RGBA with the top row first.
QImage DecodeTiffRgba(const gfx::SourceFile& source)
{
    const int width = source.Info().width;
    const int height = source.Info().height;
    const TiffInMemory tiff(source.Data(), source.Size());
    // The size limit is tested before the QImage is made, so a header claiming a huge picture
    // costs no memory.
    if (!tiff.Get() || width <= 0 || height <= 0
        || ExceedsImageAllocationLimit(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), 4))
        return {};
    QImage image(width, height, QImage::Format_RGBA8888);
    // libtiff fills one unbroken raster, so the rows must follow each other without padding. The
    // final 0 lets it carry on past damaged data instead of stopping at the first error.
    if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(width) * 4
        || !TIFFReadRGBAImageOriented(tiff.Get(), static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                      reinterpret_cast<std::uint32_t*>(image.bits()), ORIENTATION_TOPLEFT, 0))
        return {};
    return image;
}

bool WriteWithQt(const std::string& path, const QImage& image, const char* kind,
                 const std::vector<std::uint8_t>& iccProfile)
{
    // The profile is attached to a copy, which leaves the caller's image as it is. setColorSpace
    // only labels the pixels and converts nothing; with an empty profile the image keeps the
    // colour space it came with.
    QImage copy = image;
    if (!iccProfile.empty())
        copy.setColorSpace(QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(iccProfile.data()), static_cast<qsizetype>(iccProfile.size()))));
    QImageWriter writer(ToQString(path), kind);
    return writer.write(copy);
}

bool WritePixels(const std::string& path, const QImage& image, ImagingFileType type, int jpegQuality,
                 const std::vector<std::uint8_t>& iccProfile)
{
    switch (type) {
    case ImagingFileType::Jpeg:
        return WriteJpegFile(path, image, jpegQuality, iccProfile);
    case ImagingFileType::TiffRgb:
    // Both TIFF kinds take the same writer, which stores RGB samples, so a picture saved as
    // TiffYcc is read back as RGB.
    case ImagingFileType::TiffYcc:
        return WriteTiffFile(path, image, iccProfile);
    case ImagingFileType::Png:
        return WriteWithQt(path, image, "png", iccProfile);
    case ImagingFileType::Bmp:
        // The profile is dropped for BMP, and the pixels are brought to 32 bits with alpha or 24
        // bits without.
        return WriteWithQt(path, image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                                : QImage::Format_RGB888),
                           "bmp", {});
    case ImagingFileType::Unknown:
        break;
    }
    return false;
}

}  // namespace

bool ImagingLibrary::ReadFileInfo(const std::string& path, ImagingFileInfo* out)
{
    return ReadFileInfo(gfx::SourceFile(path), out);
}

// `out` is assigned only on success. An unknown format or a size that is not positive gives false,
// whereas missing Exif data only leaves `hasExif` false.
bool ImagingLibrary::ReadFileInfo(const gfx::SourceFile& source, ImagingFileInfo* out)
{
    const gfx::SourceFileInfo& facts = source.Info();
    ImagingFileInfo info;
    switch (facts.rawFormat) {
    case gfx::RawFormat::Jpeg:
        info.type = ImagingFileType::Jpeg;
        break;
    case gfx::RawFormat::Png:
        info.type = ImagingFileType::Png;
        break;
    case gfx::RawFormat::Bmp:
        info.type = ImagingFileType::Bmp;
        break;
    case gfx::RawFormat::Tiff:
        info.type = facts.tiffYcbcr ? ImagingFileType::TiffYcc : ImagingFileType::TiffRgb;
        break;
    default:
        return false;
    }
    if (facts.width <= 0 || facts.height <= 0)
        return false;
    info.width = facts.width;
    info.height = facts.height;
    if (info.type == ImagingFileType::Jpeg || IsTiff(source))
        info.hasExif = ReadExif(source, &info.exif);
    *out = std::move(info);
    return true;
}

QImage ImagingLibrary::Decode(const std::string& path, ImagingExif* exif, bool* hasExif)
{
    return Decode(gfx::SourceFile(path), exif, hasExif);
}

QImage ImagingLibrary::Decode(const gfx::SourceFile& source, ImagingExif* exif, bool* hasExif)
{
    QImage image = source.Decode();
    // libtiff is the second attempt, for TIFF files that the source's own decoder gives up on.
    if (image.isNull() && IsTiff(source))
        image = DecodeTiffRgba(source);
    if (image.isNull())
        return {};
    ImagingExif fields;
    // Asked for every format; ExifReader refuses anything but JPEG and TIFF, so a PNG simply has
    // none. `exif` then receives default fields, while a failed decode returns earlier and leaves
    // both outputs alone.
    const bool found = ReadExif(source, &fields);
    if (hasExif)
        *hasExif = found;
    if (exif)
        *exif = std::move(fields);
    // Callers get one of two 32-bit formats. A picture from DecodeTiffRgba always arrives as
    // ARGB32, since its RGBA buffer has an alpha channel even when the file has none.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool ImagingLibrary::Save(const std::string& path, const QImage& image, ImagingFileType type, int jpegQuality,
                          const std::vector<std::uint8_t>& iccProfile, const ImagingExif* exif)
{
    if (image.isNull())
        return false;
    // QImage shares its pixels until written to, so setting the resolution here does not reach the
    // caller's image.
    QImage pixels = image;
    if (exif)
        SetResolution(*exif, &pixels);
    ReplacingFile file(path);
    if (!WritePixels(file.WritePath(), pixels, type, jpegQuality, iccProfile))
        return false;
    const bool takesExif = type == ImagingFileType::Jpeg || type == ImagingFileType::TiffRgb
                           || type == ImagingFileType::TiffYcc;
    // This has to follow the pixels, because the items are put into a finished file. For PNG and
    // BMP `exif` affects the resolution only.
    if (takesExif && exif && !WriteExifPropertyItems(file.WritePath(), ExifPropertyItems(*exif)))
        return false;
    ImagingFileInfo written;
    // The order of the conditions matters: Commit comes last, so it is reached only when the
    // written file can be read again and has the width and height of the image.
    return ReadFileInfo(file.WritePath(), &written) && written.width == image.width()
           && written.height == image.height() && file.Commit();
}

}  // namespace platform
