/*
 * Describes an image file held in memory by looking at its first bytes and handing it to one of
 * three readers. JPEG goes to libjpeg and TIFF to libtiff, which read only header facts, while
 * everything else is decoded by Qt and described from the resulting image. Each reader fills a
 * fresh SourceFileInfo, and the choice is final: a file that starts like a JPEG or TIFF but cannot
 * be opened as one comes back as Unknown and is not offered to Qt.
 */
#include "platform/gfx/SourceFileInfo.h"

#include "platform/images/ImageCodecSupport.h"
#include "platform/images/TiffInMemory.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <limits>

namespace gfx {

namespace {

// Kept out of ReadJpegInfo so that no object with a destructor lives in the
// frame that longjmp returns to.
bool ReadJpegHeader(const QByteArray& bytes, SourceFileInfo* info)
{
    // Zeroed before anything can fail, so that the destroy call in the error branch also works
    // when jpeg_create_decompress itself gave up.
    jpeg_decompress_struct decoder{};
    platform::JpegErrorTrap trap{};
    decoder.err = platform::SetUpJpegErrorTrap(&trap);
    JOCTET* icc = nullptr;
    unsigned iccBytes = 0;
    // An error in any libjpeg call below lands here with a nonzero result, so the trap has to be
    // set before the first of them.
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    // ICC data travels in APP2 markers, which libjpeg drops unless told to keep them before the
    // header is read. The limit of 0xFFFF keeps each marker whole.
    jpeg_save_markers(&decoder, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&decoder, TRUE);
    info->width = static_cast<int>(decoder.image_width);
    info->height = static_cast<int>(decoder.image_height);
    switch (decoder.jpeg_color_space) {
    case JCS_GRAYSCALE:
        // Eight-bit grey is reported as an indexed layout, as QtPixelFormat does for
        // Format_Grayscale8.
        info->pixelFormat = PixelFormat::Indexed8;
        break;
    case JCS_CMYK:
        info->pixelFormat = PixelFormat::Cmyk32;
        info->cmyk = true;
        break;
    case JCS_YCCK:
        info->pixelFormat = PixelFormat::Cmyk32;
        info->ycck = true;
        break;
    default:
        info->pixelFormat = PixelFormat::Rgb24;
        break;
    }
    if (jpeg_read_icc_profile(&decoder, &icc, &iccBytes) && icc) {
        info->iccProfile.assign(icc, icc + iccBytes);
        // libjpeg allocates the assembled profile with malloc and leaves it to the caller to free.
        std::free(icc);
    }
    jpeg_destroy_decompress(&decoder);
    return true;
}

SourceFileInfo ReadJpegInfo(const QByteArray& bytes)
{
    SourceFileInfo info;
    // A header that fails halfway may already have set some fields, so the result is reset to an
    // empty description.
    if (ReadJpegHeader(bytes, &info))
        info.rawFormat = RawFormat::Jpeg;
    else
        info = SourceFileInfo{};
    return info;
}

PixelFormat TiffPixelFormat(TIFF* tiff)
{
    // These starting values stand for absent tags. Photometric depends on them most, because plain
    // TIFFGetField leaves its argument untouched when the tag is missing.
    std::uint16_t bits = 1;
    std::uint16_t samples = 1;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    std::uint16_t extraCount = 0;
    std::uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
    // Only the first extra sample decides whether colour counts as premultiplied. The kinds array
    // belongs to libtiff and must not be freed.
    const bool premultiplied = extraCount > 0 && extraKinds && extraKinds[0] == EXTRASAMPLE_ASSOCALPHA;

    switch (photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_PALETTE:
        switch (bits) {
        case 1:
            return PixelFormat::Indexed1;
        // There is no two-bit layout, so two bits per sample are reported as the next larger one.
        case 2:
        case 4:
            return PixelFormat::Indexed4;
        case 8:
            return PixelFormat::Indexed8;
        case 16:
            return photometric == PHOTOMETRIC_PALETTE ? PixelFormat::Undefined : PixelFormat::Gray16;
        default:
            return PixelFormat::Undefined;
        }
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_YCBCR:
        // A fourth sample is taken as alpha whatever its declared kind. For example, 8 bits with 4
        // samples gives Pargb32 if the first extra sample is associated alpha and Argb32
        // otherwise; 3 samples give Rgb24.
        if (bits == 8)
            return samples < 4 ? PixelFormat::Rgb24 : premultiplied ? PixelFormat::Pargb32 : PixelFormat::Argb32;
        if (bits == 16)
            return samples < 4 ? PixelFormat::Rgb48 : premultiplied ? PixelFormat::Pargb64 : PixelFormat::Argb64;
        return PixelFormat::Undefined;
    case PHOTOMETRIC_SEPARATED:
        return PixelFormat::Cmyk32;
    default:
        return PixelFormat::Undefined;
    }
}

SourceFileInfo ReadTiffInfo(const QByteArray& bytes)
{
    SourceFileInfo info;
    const platform::TiffInMemory file(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size()));
    TIFF* tiff = file.Get();
    if (!tiff)
        return info;
    info.rawFormat = RawFormat::Tiff;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // A side beyond int is no picture any decoder here could hold.
    constexpr std::uint32_t kLargestSide = std::numeric_limits<int>::max();
    // If either side is too large, both stay 0, so a size is never half filled in.
    if (width <= kLargestSide && height <= kLargestSide) {
        info.width = static_cast<int>(width);
        info.height = static_cast<int>(height);
    }
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    info.tiffYcbcr = photometric == PHOTOMETRIC_YCBCR;
    info.pixelFormat = TiffPixelFormat(tiff);
    info.cmyk = info.pixelFormat == PixelFormat::Cmyk32;
    std::uint32_t iccBytes = 0;
    void* icc = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &iccBytes, &icc) && icc) {
        const auto* profile = static_cast<const std::uint8_t*>(icc);
        // The profile memory belongs to the open TIFF, so it is copied before the file object goes
        // out of scope.
        info.iccProfile.assign(profile, profile + iccBytes);
    }
    return info;
}

PixelFormat QtPixelFormat(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return PixelFormat::Indexed1;
    case QImage::Format_Indexed8:
        // The palette size decides, since Qt holds both depths in one format: 16 colours give
        // Indexed4, 17 give Indexed8.
        return image.colorCount() <= 16 ? PixelFormat::Indexed4 : PixelFormat::Indexed8;
    case QImage::Format_Grayscale8:
        return PixelFormat::Indexed8;
    case QImage::Format_Grayscale16:
        return PixelFormat::Gray16;
    case QImage::Format_RGB555:
        return PixelFormat::Rgb555;
    case QImage::Format_RGB16:
        return PixelFormat::Rgb565;
    case QImage::Format_ARGB32:
    case QImage::Format_RGBA8888:
        return PixelFormat::Argb32;
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888_Premultiplied:
        return PixelFormat::Pargb32;
    case QImage::Format_RGBX64:
        return PixelFormat::Rgb48;
    case QImage::Format_RGBA64:
        return PixelFormat::Argb64;
    case QImage::Format_RGBA64_Premultiplied:
        return PixelFormat::Pargb64;
    case QImage::Format_Invalid:
        return PixelFormat::Undefined;
    default:
        // Format_RGB32 also ends here, because its fourth byte carries no alpha.
        return PixelFormat::Rgb24;
    }
}

SourceFileInfo ReadQtInfo(const QByteArray& bytes, QImage* decoded)
{
    SourceFileInfo info;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return info;
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    // Qt detects the kind from the content, so it is asked for while the buffer is still at its
    // start.
    const QByteArray kind = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        return info;
    if (kind == "bmp")
        info.rawFormat = RawFormat::Bmp;
    else if (kind == "png")
        info.rawFormat = RawFormat::Png;
    else if (kind == "gif")
        info.rawFormat = RawFormat::Gif;
    else
        info.rawFormat = RawFormat::Other;
    info.width = image.width();
    info.height = image.height();
    info.pixelFormat = QtPixelFormat(image);
    const QByteArray icc = image.colorSpace().iccProfile();
    info.iccProfile.assign(icc.begin(), icc.end());
    // Moved out last, since the size, layout and profile above are all taken from this image.
    if (decoded)
        *decoded = std::move(image);
    return info;
}

}  // namespace

SourceFileInfo ReadSourceFileInfo(const QByteArray& bytes, QImage* decoded)
{
    if (bytes.startsWith("\xFF\xD8"))
        return ReadJpegInfo(bytes);
    // The explicit length keeps the zero byte in the comparison; as a plain C string, the second
    // mark would shrink to "MM" and match far more files. For JPEG and TIFF, `decoded` is left
    // untouched.
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return ReadTiffInfo(bytes);
    return ReadQtInfo(bytes, decoded);
}

}  // namespace gfx
