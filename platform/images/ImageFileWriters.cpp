/*
 * Encodes pictures to files through libtiff, Qt or the JPEG writer class, and reports success as a
 * bool. The TIFF path converts the pixels to a packed 8-bit layout, sets the tags, writes row by
 * row and finishes with the directory. When the TIFF or the Qt writer fails midway, the partial
 * file is removed.
 */
#include "platform/images/ImageFileWriters.h"

#include "platform/Units.h"
#include "platform/images/ImageCodecSupport.h"
#include "platform/images/JpegFileWriter.h"

#include <QFile>
#include <QImageWriter>
#include <QString>

#include <tiffio.h>

namespace platform {

namespace {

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
    // libtiff derives the default strip from the row size, so width, bits and samples have to be
    // set before this.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (alpha) {
        // Unassociated alpha matches Format_RGBA8888, whose colours are not premultiplied.
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // Qt counts dots per metre and TIFF per inch here: 11811 becomes about 300. Without both
    // values the tags are left out.
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(pixels.dotsPerMeterX() / kInchesPerMetre));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(pixels.dotsPerMeterY() / kInchesPerMetre));
    }
    if (!icc.empty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(icc.size()), icc.data());
    // Rows go singly because QImage pads them to four bytes: an RGB row of 5 pixels has 15 bytes
    // of samples in 16 bytes of memory.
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
    return JpegFileWriter(path, image, quality, iccProfile).Write();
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
    // The directory is written only after every row succeeded. The handle is closed in either
    // case, and before the file is removed.
    const bool written = WriteTiffRows(tiff, pixels, alpha, iccProfile) && TIFFWriteDirectory(tiff);
    TIFFClose(tiff);
    if (written)
        return true;
    QFile::remove(QString::fromStdString(path));
    return false;
}

bool WritePlainImageFile(const std::string& path, const QImage& image, const char* format)
{
    // Refused before a writer exists, so a file already at `path` stays as it was.
    if (image.isNull() || !format)
        return false;
    QImageWriter writer(QString::fromStdString(path), format);
    if (writer.write(image))
        return true;
    QFile::remove(QString::fromStdString(path));
    return false;
}

}  // namespace platform
