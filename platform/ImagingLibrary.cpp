/*
 * Identifies, decodes and saves picture files, choosing between Qt and libtiff by the file's
 * signature or the requested type. Reading gathers the size, the type and, for JPEG and TIFF, the
 * Exif fields. Saving goes through a temporary file: pixels first, then Exif, then a read-back
 * with ReadFileInfo, and only then does Commit replace the target. A failure at any of these steps
 * returns false and leaves the target as it was.
 */
#include "platform/ImagingLibrary.h"

#include "platform/ExifPropertyItems.h"
#include "platform/ExifReader.h"
#include "platform/ImageCodecSupport.h"
#include "platform/ImageFileWriters.h"
#include "platform/ReplacingFile.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <tiffio.h>

namespace platform {

namespace {

using gfx::PropertyItem;

QString ToQString(const std::string& path)
{
    return QString::fromStdString(path);
}

bool ReadTiffInfo(const std::string& path, ImagingFileInfo* out)
{
    SilenceTiffMessages();
    // The m in the mode turns off memory mapping of the file.
    TIFF* tiff = TIFFOpen(path.c_str(), "rm");
    if (!tiff)
        return false;
    // TIFFGetField leaves a variable alone when the tag is absent, so these starting values
    // decide: a missing size stays 0 and is refused below, a missing photometric counts as RGB.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t photometric = PHOTOMETRIC_RGB;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFClose(tiff);
    // A size beyond int is no picture any decoder here could hold.
    constexpr std::uint32_t kLargestSide = std::numeric_limits<int>::max();
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
        return false;
    // Only YCbCr is told apart; greyscale, palette and other kinds are reported as TiffRgb too.
    out->type = photometric == PHOTOMETRIC_YCBCR ? ImagingFileType::TiffYcc : ImagingFileType::TiffRgb;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    return true;
}

bool ReadQtInfo(const std::string& path, ImagingFileInfo* out)
{
    QImageReader reader(ToQString(path));
    const QByteArray kind = reader.format();
    if (kind == "jpeg")
        out->type = ImagingFileType::Jpeg;
    else if (kind == "png")
        out->type = ImagingFileType::Png;
    else if (kind == "bmp")
        out->type = ImagingFileType::Bmp;
    else
        return false;
    // An unknown size comes back as an invalid QSize and fails the last test. By then out is
    // already partly filled, which is why ReadFileInfo passes a local.
    const QSize size = reader.size();
    out->width = size.width();
    out->height = size.height();
    return size.isValid() && !size.isEmpty();
}

bool IsTiff(const std::string& path)
{
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray magic = file.read(4);
    // The length is given because the signatures contain a zero byte, at which a plain string
    // conversion would stop. A file shorter than four bytes matches neither.
    return magic == QByteArray("II*\0", 4) || magic == QByteArray("MM\0*", 4);
}

double RationalValue(const ExifRational& rational)
{
    // A zero denominator gives 0, which SetResolution and ExifPropertyItems take as no resolution.
    // The numerator becomes double before dividing, so 7201/100 is 72.01 and not 72.
    return rational.denominator == 0 ? 0.0 : double(rational.numerator) / rational.denominator;
}

// The Exif fields of a JPEG or TIFF file; false when it has none.
bool ReadExif(const std::string& path, bool tiff, ImagingExif* out)
{
    ExifReader reader;
    int width = 0;
    int height = 0;
    int sizeType = 0;
    // GetImageSizeType is called for its result code only; the sizes are dropped. A TIFF must also
    // have an Exif directory, since its ordinary tags alone do not count as Exif here.
    if (reader.Open(path) != ExifReader::kOk || reader.GetImageSizeType(&width, &height, &sizeType) != ExifReader::kOk
        || (tiff && !reader.HasExifDirectory()))
        return false;
    // Collected in a local and moved out at the end, so a false return leaves the caller's fields
    // alone.
    ImagingExif exif;
    std::uint16_t value = 0;
    if (reader.GetShort(ExifShort::ColorSpace, &value) == ExifReader::kOk)
        exif.colorSpace = value;
    char version[4] = {};
    // The four characters carry no terminating zero, hence the explicit length.
    if (reader.GetExifVersion(version) == ExifReader::kOk)
        exif.version.assign(version, 4);
    const std::pair<ExifText, std::string*> texts[] = {
        {ExifText::DateTime, &exif.dateTime},       {ExifText::DateTimeOriginal, &exif.dateTimeOriginal},
        {ExifText::DateTimeDigitized, &exif.dateTimeDigitized},
        {ExifText::ImageDescription, &exif.description},
        {ExifText::Make, &exif.make},               {ExifText::Model, &exif.model},
        {ExifText::Artist, &exif.artist},           {ExifText::Copyright1, &exif.copyright},
    };
    // The results are ignored: one unreadable text does not make the whole read fail.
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

PropertyItem ShortItem(std::uint32_t tag, std::uint16_t value)
{
    PropertyItem item{tag, gfx::kPropertyTypeShort, std::vector<std::uint8_t>(2)};
    // The bytes are stored in the machine's own order, as in RationalItem.
    std::memcpy(item.value.data(), &value, 2);
    return item;
}

PropertyItem AsciiItem(std::uint32_t tag, const std::string& text)
{
    PropertyItem item{tag, gfx::kPropertyTypeAscii, std::vector<std::uint8_t>(text.begin(), text.end())};
    // The terminating zero belongs to the value, so a five-letter text gives six bytes.
    item.value.push_back(0);
    return item;
}

PropertyItem RationalItem(std::uint32_t tag, double value)
{
    // Thousandths only while the numerator can hold them; a larger value is
    // kept whole rather than wrapped.
    constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
    // 96 is stored as 96/1 and 72.5 as 72500/1000. 5000000.5 would need a numerator beyond 32
    // bits, so it is rounded to 5000001/1. The value must not be negative, because the numerator
    // is unsigned; ExifPropertyItems passes only values above 0.
    const std::uint32_t denominator = value == std::floor(value) || value * 1000 > kLargest ? 1 : 1000;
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
    // A version of any other length is left out rather than padded.
    if (exif.version.size() == 4)
        items.push_back({36864, gfx::kPropertyTypeUndefined, {exif.version.begin(), exif.version.end()}});
    const std::pair<std::uint32_t, const std::string*> texts[] = {
        {306, &exif.dateTime}, {36867, &exif.dateTimeOriginal}, {36868, &exif.dateTimeDigitized},
        {270, &exif.description}, {271, &exif.make}, {272, &exif.model}, {315, &exif.artist},
        {33432, &exif.copyright},
    };
    for (const auto& [tag, text] : texts) {
        // An empty text means the field is absent, so it gets no item instead of a lone zero byte.
        if (!text->empty())
            items.push_back(AsciiItem(tag, *text));
    }
    // Both resolutions and their unit are written together or not at all, as one without the
    // others could not be interpreted.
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
    constexpr double kInchesPerMetre = 39.37007874015748;
    if (exif.xResolution <= 0 || exif.yResolution <= 0)
        return;
    // Any unit but centimetre is taken as inch. 300 per inch becomes 11811 dots per metre, and so
    // does 118.11 per centimetre.
    const double perMetre = exif.resolutionUnit == kUnitCentimetre ? 100.0 : kInchesPerMetre;
    image->setDotsPerMeterX(static_cast<int>(std::lround(exif.xResolution * perMetre)));
    image->setDotsPerMeterY(static_cast<int>(std::lround(exif.yResolution * perMetre)));
}

// Whatever libtiff reads, as 8-bit RGBA with the top row first.
QImage DecodeTiffRgba(const std::string& path)
{
    SilenceTiffMessages();
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return {};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // The limit is asked with the unsigned sizes first, so a refused size reaches neither the
    // casts to int nor the allocation.
    QImage image = ExceedsImageAllocationLimit(width, height, 4)
                       ? QImage()
                       : QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    // libtiff fills one packed block of width x height pixels, so a line with padding would shift
    // every following row. The final 0 tells it to carry on after a read error instead of
    // stopping.
    if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(width) * 4
        || !TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<std::uint32_t*>(image.bits()),
                                      ORIENTATION_TOPLEFT, 0)) {
        TIFFClose(tiff);
        return {};
    }
    TIFFClose(tiff);
    return image;
}

bool WriteWithQt(const std::string& path, const QImage& image, const char* kind,
                 const std::vector<std::uint8_t>& iccProfile)
{
    // setColorSpace acts on this copy, so the caller's image keeps its own colour space. A failed
    // write is not cleaned up here, because the ReplacingFile in Save removes the temporary file.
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
    case ImagingFileType::TiffYcc:
        return WriteTiffFile(path, image, iccProfile);
    case ImagingFileType::Png:
        return WriteWithQt(path, image, "png", iccProfile);
    case ImagingFileType::Bmp:
        // The profile is dropped for BMP: an empty one is passed on whatever the caller gave.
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
    // Filled locally, so the caller's structure changes only on success. Missing Exif is not a
    // failure; it just leaves hasExif false.
    ImagingFileInfo info;
    const bool known = IsTiff(path) ? ReadTiffInfo(path, &info) : ReadQtInfo(path, &info);
    if (!known)
        return false;
    const bool tiff = info.type == ImagingFileType::TiffRgb || info.type == ImagingFileType::TiffYcc;
    if (tiff || info.type == ImagingFileType::Jpeg)
        info.hasExif = ReadExif(path, tiff, &info.exif);
    *out = std::move(info);
    return true;
}

QImage ImagingLibrary::Decode(const std::string& path, ImagingExif* exif, bool* hasExif)
{
    QImageReader reader(ToQString(path));
    // Keeps the pixels as stored; an orientation noted in the file is not applied.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    // libtiff is the second try, for TIFF files that Qt cannot read.
    if (image.isNull() && IsTiff(path))
        image = DecodeTiffRgba(path);
    if (image.isNull())
        return {};
    ImagingExif fields;
    // Runs only after the pixels were decoded, so a failed decode leaves both outputs untouched.
    // When nothing is found, fields is still at its defaults, and those overwrite whatever the
    // caller's structure held.
    const bool found = ReadExif(path, IsTiff(path), &fields);
    if (hasExif)
        *hasExif = found;
    if (exif)
        *exif = std::move(fields);
    // Callers get one of two 32-bit formats, whatever the file held.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool ImagingLibrary::Save(const std::string& path, const QImage& image, ImagingFileType type, int jpegQuality,
                          const std::vector<std::uint8_t>& iccProfile, const ImagingExif* exif)
{
    if (image.isNull())
        return false;
    // The resolution is set on a copy and before writing, because the writers take it from the
    // image.
    QImage pixels = image;
    if (exif)
        SetResolution(*exif, &pixels);
    // Each return below without a Commit lets the destructor remove the temporary file.
    ReplacingFile file(path);
    if (!WritePixels(file.WritePath(), pixels, type, jpegQuality, iccProfile))
        return false;
    const bool takesExif = type == ImagingFileType::Jpeg || type == ImagingFileType::TiffRgb
                           || type == ImagingFileType::TiffYcc;
    // Must follow WritePixels, which creates the file the fields are added to. Exif that cannot be
    // written fails the save instead of being dropped silently.
    if (takesExif && exif && !WriteExifPropertyItems(file.WritePath(), ExifPropertyItems(*exif)))
        return false;
    ImagingFileInfo written;
    // Commit stands last in the chain, so the target is replaced only when the new file reads back
    // with the expected width and height.
    return ReadFileInfo(file.WritePath(), &written) && written.width == image.width()
           && written.height == image.height() && file.Commit();
}

}  // namespace platform
