/*
 * Holds a decoded picture together with its source layout, resolution and metadata. The From
 * functions all end in Load, which differs for them only in the size to reduce towards, the way a
 * JPEG is fitted to it and whether Exif data is read. Load reports failure through a null image,
 * not through a null pointer. The colour profile is kept among the property items, so the
 * functions that set and remove items act on it as well.
 */
#include "platform/gfx/Bitmap.h"

#include "platform/Units.h"
#include "platform/images/ExifPropertyItems.h"
#include "platform/gfx/SourceFile.h"
#include "platform/images/JpegFileDecoder.h"
#include "platform/RealToInt.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Qt keeps a resolution as whole dots per metre, which moves a whole dpi by
// up to half a dot per metre; such a resolution is answered as the whole dpi
// it stands for.
double DotsPerInch(int dotsPerMetre)
{
    const double dpi = dotsPerMetre / kInchesPerMetre;
    const double whole = std::round(dpi);
    // 72 dpi is stored as 2835 dots per metre, which is 72.009 dpi; 72 dpi is 2834.65 dots, within
    // half a dot of 2835, so 72 is answered. A value further from a whole dpi is returned as it
    // is, and 0 stays 0.
    return whole > 0 && std::abs(whole * kInchesPerMetre - dotsPerMetre) <= 0.5 ? whole : dpi;
}

}  // namespace

int PixelFormatBits(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Undefined:
        return 0;
    case PixelFormat::Indexed1:
        return 1;
    case PixelFormat::Indexed4:
        return 4;
    case PixelFormat::Indexed8:
        return 8;
    case PixelFormat::Gray16:
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
    case PixelFormat::Argb1555:
        return 16;
    case PixelFormat::Rgb24:
        return 24;
    case PixelFormat::Rgb32:
    case PixelFormat::Argb32:
    case PixelFormat::Pargb32:
    case PixelFormat::Cmyk32:
        return 32;
    case PixelFormat::Rgb48:
        return 48;
    case PixelFormat::Argb64:
    case PixelFormat::Pargb64:
        return 64;
    }
    // Reached only by a value that is none of the enumerators.
    return 0;
}

bool PixelFormatHasAlpha(PixelFormat format)
{
    return format == PixelFormat::Argb1555 || format == PixelFormat::Argb32 || format == PixelFormat::Pargb32
           || format == PixelFormat::Argb64 || format == PixelFormat::Pargb64;
}

bool PixelFormatIsIndexed(PixelFormat format)
{
    return format == PixelFormat::Indexed1 || format == PixelFormat::Indexed4 || format == PixelFormat::Indexed8;
}

// The image may use more bits than PixelFormatBits tells: 1-bit and 4-bit indexed layouts take a
// byte a pixel, Argb1555 takes 32 bits and Rgb48 takes 64. Code that walks the pixels must go by
// the image's format, not by the layout.
QImage::Format ImageFormatOf(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Indexed1:
    case PixelFormat::Indexed4:
    case PixelFormat::Indexed8:
        return QImage::Format_Indexed8;
    case PixelFormat::Gray16:
        return QImage::Format_Grayscale16;
    case PixelFormat::Rgb555:
        return QImage::Format_RGB555;
    case PixelFormat::Rgb565:
        return QImage::Format_RGB16;
    case PixelFormat::Argb1555:
    case PixelFormat::Argb32:
        return QImage::Format_ARGB32;
    case PixelFormat::Rgb24:
        return QImage::Format_BGR888;
    case PixelFormat::Rgb32:
        return QImage::Format_RGB32;
    case PixelFormat::Pargb32:
        return QImage::Format_ARGB32_Premultiplied;
    case PixelFormat::Rgb48:
        return QImage::Format_RGBX64;
    case PixelFormat::Argb64:
        return QImage::Format_RGBA64;
    case PixelFormat::Pargb64:
        return QImage::Format_RGBA64_Premultiplied;
    case PixelFormat::Undefined:
    case PixelFormat::Cmyk32:
        return QImage::Format_Invalid;
    }
    return QImage::Format_Invalid;
}

Bitmap::Bitmap(int width, int height, PixelFormat format)
    : format_(format)
{
    const QImage::Format imageFormat = ImageFormatOf(format);
    // Leaves the image null, which is what DecodeFailed tests; the requested layout is kept all
    // the same.
    if (imageFormat == QImage::Format_Invalid || width <= 0 || height <= 0)
        return;
    image_ = QImage(width, height, imageFormat);
    if (image_.isNull())
        return;
    // An indexed image starts without a colour table. The table gets as many entries as the layout
    // can address, 1 << 4 = 16 for Indexed4, and the pixels all point to entry 0.
    if (imageFormat == QImage::Format_Indexed8) {
        image_.setColorCount(1 << PixelFormatBits(format));
        image_.fill(0);
    } else {
        image_.fill(Qt::transparent);
    }
}

// The layout is taken at the caller's word and not compared with the image's format. The raw
// format stays MemoryBmp.
Bitmap::Bitmap(QImage image, PixelFormat format)
    : image_(std::move(image))
    , format_(format)
{
}

std::unique_ptr<Bitmap> Bitmap::FromFile(const std::string& path)
{
    return FromSource(SourceFile(path));
}

std::unique_ptr<Bitmap> Bitmap::FromFileReduced(const std::string& path, int targetWidth, int targetHeight,
                                                Metadata metadata)
{
    return FromSourceReduced(SourceFile(path), targetWidth, targetHeight, metadata);
}

std::unique_ptr<Bitmap> Bitmap::FromSource(const SourceFile& source)
{
    // The invalid size switches reduction off in Load, so the fit given here has no effect.
    return Load(source, QSize(), JpegFit::Towards);
}

std::unique_ptr<Bitmap> Bitmap::FromSourceReduced(const SourceFile& source, int targetWidth, int targetHeight,
                                                  Metadata metadata)
{
    // A negative side would make the size invalid and Load would decode in full; raising it to 1
    // keeps the reduction on.
    return Load(source, QSize(std::max(targetWidth, 1), std::max(targetHeight, 1)), JpegFit::Towards, metadata);
}

std::unique_ptr<Bitmap> Bitmap::FromSourceCoveringBox(const SourceFile& source, int boxWidth, int boxHeight,
                                                      Metadata metadata)
{
    return Load(source, QSize(std::max(boxWidth, 1), std::max(boxHeight, 1)), JpegFit::CoverBox, metadata);
}

std::unique_ptr<Bitmap> Bitmap::FromSourceAtLeast(const SourceFile& source, int minimumWidth, int minimumHeight)
{
    return Load(source, QSize(std::max(minimumWidth, 1), std::max(minimumHeight, 1)), JpegFit::AtLeast);
}

// Loads in a fixed order: raw format, pixels, then layout and metadata. A bitmap that fails on the
// way keeps only what was set before, so it can still tell its raw format while its layout stays
// Undefined.
std::unique_ptr<Bitmap> Bitmap::Load(const SourceFile& source, QSize reduceTowards, JpegFit fit, Metadata metadata)
{
    // The default constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Bitmap> bitmap(new Bitmap);
    const SourceFileInfo& info = source.Info();
    bitmap->rawFormat_ = info.rawFormat;
    if (info.rawFormat == RawFormat::Unknown)
        return bitmap;
    // CMYK and YCCK JPEGs are decoded in full whatever size was asked for, like files of other
    // kinds.
    const bool reducible = info.rawFormat == RawFormat::Jpeg && !info.cmyk && !info.ycck;
    if (reducible && reduceTowards.isValid()) {
        const auto decode = fit == JpegFit::CoverBox  ? platform::DecodeJpegCoveringBox
                            : fit == JpegFit::AtLeast ? platform::DecodeJpegAtLeast
                                                      : platform::DecodeJpegReduced;
        bitmap->image_ = decode(source.Data(), source.Size(), reduceTowards.width(), reduceTowards.height(),
                                &bitmap->sourceSize_);
        if (bitmap->image_.isNull()) {
            // Clears whatever size the decoder may have left, so that SourceWidth and SourceHeight
            // answer 0 for a failed bitmap.
            bitmap->sourceSize_ = QSize();
            return bitmap;
        }
    } else {
        bitmap->image_ = source.Decode();
    }
    if (bitmap->image_.isNull())
        return bitmap;
    // Describes the file's pixels; the decoded image may hold them in another format.
    bitmap->format_ = info.pixelFormat;
    bitmap->cmyk_ = info.cmyk;
    bitmap->ycck_ = info.ycck;
    if (metadata == kWithMetadata)
        bitmap->properties_ = platform::ReadExifPropertyItems(source);
    // Must follow the Exif items, whose assignment replaces the whole list. The profile found with
    // the file takes the place of an item with the same tag, and it is kept for kPixelsOnly too.
    if (!info.iccProfile.empty())
        bitmap->SetPropertyItem({kPropertyTagIccProfile, kPropertyTypeByte, info.iccProfile});
    return bitmap;
}

// The limit is in megabytes and holds for every QImageReader in the process. The picture named
// below takes 16000 * 16000 * 8 = 2,048,000,000 bytes, about 1953 of them.
void Bitmap::RaiseImageAllocationLimit()
{
    // Enough for a 16-bit RGBA picture of 16000 x 16000 pixels.
    QImageReader::setAllocationLimit(2048);
}

double Bitmap::HorizontalResolution() const
{
    return DotsPerInch(image_.dotsPerMeterX());
}

double Bitmap::VerticalResolution() const
{
    return DotsPerInch(image_.dotsPerMeterY());
}

// Rounded first because the conversion truncates. 300 dpi becomes 11811 dots per metre and is read
// back as 300; a fractional dpi may come back slightly changed.
void Bitmap::SetResolution(double dpiX, double dpiY)
{
    image_.setDotsPerMeterX(ClampTruncToInt(std::round(dpiX * kInchesPerMetre)));
    image_.setDotsPerMeterY(ClampTruncToInt(std::round(dpiY * kInchesPerMetre)));
}

// The pointer leads into the item list, so setting or removing any item can invalidate it.
const PropertyItem* Bitmap::FindPropertyItem(std::uint32_t tag) const
{
    const auto found = std::find_if(properties_.begin(), properties_.end(),
                                    [tag](const PropertyItem& item) { return item.tag == tag; });
    return found == properties_.end() ? nullptr : &*found;
}

// A replaced item moves to the end of the list. Taking the item by value allows a copy of one of
// the bitmap's own items to be passed, as removing the old one does not touch it.
void Bitmap::SetPropertyItem(PropertyItem item)
{
    RemovePropertyItem(item.tag);
    properties_.push_back(std::move(item));
}

void Bitmap::RemovePropertyItem(std::uint32_t tag)
{
    std::erase_if(properties_, [tag](const PropertyItem& item) { return item.tag == tag; });
}

// Answers a copy, which stays valid when the items change later.
std::vector<std::uint8_t> Bitmap::IccProfile() const
{
    const PropertyItem* item = FindPropertyItem(kPropertyTagIccProfile);
    return item ? item->value : std::vector<std::uint8_t>{};
}

}  // namespace gfx
