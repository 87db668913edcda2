/*
 * Writes a QImage to a path as JPEG through libjpeg, as TIFF through libtiff, or in a named format
 * through Qt. The JPEG and TIFF writers first convert the pixels to the byte layout their library
 * takes, then write header fields, colour profile and rows in that order. A null image is refused
 * before the path is touched. When writing fails after the file was opened, the path is removed,
 * so no half-written picture stays behind.
 */
#include "platform/ImageFileWriters.h"

#include "platform/ImageCodecSupport.h"
#include "platform/RealToInt.h"

#include <QFile>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cmath>

#include <tiffio.h>

namespace platform {

namespace {

constexpr double kInchesPerMetre = 39.37007874015748;

// JFIF keeps dots per inch in 16 bits; a resolution read from another file
// can claim more.
UINT16 JfifDensity(int dotsPerMetre)
{
    // Rounds before the truncating conversion: 11811 dots per metre is 299.9994 per inch and must
    // become 300, not 299. The lower bound of 1 keeps a tiny resolution from turning into 0.
    return static_cast<UINT16>(std::clamp(ClampTruncToInt(std::round(dotsPerMetre / kInchesPerMetre)), 1, 0xFFFF));
}

// Holds no object with a destructor, so that longjmp may return into it.
bool CompressJpeg(std::FILE* file, const QImage& rgb, int quality, const std::vector<std::uint8_t>& icc)
{
    jpeg_compress_struct encoder{};
    JpegErrorTrap trap{};
    encoder.err = SetUpJpegErrorTrap(&trap);
    // A libjpeg error in any later call lands here with a nonzero value. The zero-filled encoder
    // lets the destroy call run even when jpeg_create_compress is what failed.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&encoder);
        return false;
    }
    jpeg_create_compress(&encoder);
    jpeg_stdio_dest(&encoder, file);
    encoder.image_width = static_cast<JDIMENSION>(rgb.width());
    encoder.image_height = static_cast<JDIMENSION>(rgb.height());
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    // Derives its defaults from in_color_space, so it must follow the input description and
    // precede quality and density, which it would otherwise reset.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, std::clamp(quality, 0, 100), TRUE);
    if (rgb.dotsPerMeterX() > 0 && rgb.dotsPerMeterY() > 0) {
        // Unit 1 is dots per inch, which JfifDensity returns.
        encoder.density_unit = 1;
        encoder.X_density = JfifDensity(rgb.dotsPerMeterX());
        encoder.Y_density = JfifDensity(rgb.dotsPerMeterY());
    }
    jpeg_start_compress(&encoder, TRUE);
    // libjpeg takes the profile only after the start call and before the first scanline.
    if (!icc.empty())
        jpeg_write_icc_profile(&encoder, icc.data(), static_cast<unsigned>(icc.size()));
    while (encoder.next_scanline < encoder.image_height) {
        // The row is fetched through QImage because its lines are padded to four bytes: 5 pixels
        // fill 15 bytes of a 16-byte line. libjpeg only reads it, so the const_cast is harmless to
        // the image.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(encoder.next_scanline)));
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    return true;
}

bool WriteTiffRows(TIFF* tiff, const QImage& pixels, bool alpha, const std::vector<std::uint8_t>& icc)
{
    const std::uint16_t samples = alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(pixels.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(pixels.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The default strip size is worked out from the row size, so width, bits, samples and layout
    // must be set before it.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (alpha) {
        // Unassociated alpha says the colours are not multiplied by alpha, as in the RGBA8888
        // pixels WriteTiffFile passes.
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(pixels.dotsPerMeterX() / kInchesPerMetre));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(pixels.dotsPerMeterY() / kInchesPerMetre));
    }
    if (!icc.empty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(icc.size()), icc.data());
    for (int y = 0; y < pixels.height(); ++y) {
        if (TIFFWriteScanline(tiff, const_cast<uchar*>(pixels.constScanLine(y)), static_cast<std::uint32_t>(y), 0) < 0)
            return false;
    }
    return true;
}

}  // namespace

bool WriteJpegFile(const std::string& path, const QImage& image, int quality,
                   const std::vector<std::uint8_t>& iccProfile)
{
    if (image.isNull())
        return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = CompressJpeg(file, rgb, quality, iccProfile);
    // Closes after a failed compression too, and counts an error that shows up only at the close
    // as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    QFile::remove(QString::fromStdString(path));
    return false;
}

bool WriteTiffFile(const std::string& path, const QImage& image, const std::vector<std::uint8_t>& iccProfile)
{
    if (image.isNull())
        return false;
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    SilenceTiffMessages();
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return false;
    // The directory is written only after all rows succeeded; its result counts as much as theirs.
    const bool written = WriteTiffRows(tiff, pixels, alpha, iccProfile) && TIFFWriteDirectory(tiff);
    TIFFClose(tiff);
    if (written)
        return true;
    QFile::remove(QString::fromStdString(path));
    return false;
}

bool WritePlainImageFile(const std::string& path, const QImage& image, const char* format)
{
    if (image.isNull() || !format)
        return false;
    QImageWriter writer(QString::fromStdString(path), format);
    if (writer.write(image))
        return true;
    QFile::remove(QString::fromStdString(path));
    return false;
}

}  // namespace platform
