#include "platform/images/JpegFileDecoder.h"

#include "platform/Units.h"
#include "platform/images/ImageCodecSupport.h"
#include "platform/RealToInt.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

void SetResolution(const jpeg_decompress_struct& decoder, QImage* image)
{
    if (decoder.X_density == 0 || decoder.Y_density == 0)
        return;
    double perMetre = 0;
    if (decoder.density_unit == 1)
        perMetre = kInchesPerMetre;
    else if (decoder.density_unit == 2)
        perMetre = 100;
    if (perMetre == 0)
        return;
    image->setDotsPerMeterX(ClampTruncToInt(std::round(decoder.X_density * perMetre)));
    image->setDotsPerMeterY(ClampTruncToInt(std::round(decoder.Y_density * perMetre)));
}

// QImage::Format_RGB32 in memory order; the library fills the unused byte
// with 0xFF, as the format requires.
constexpr J_COLOR_SPACE kQtRgb32Layout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Holds no object with a destructor, so that longjmp may return into it; the
// picture is made in the caller's frame.
using ScaleRule = void (*)(jpeg_decompress_struct*, unsigned, unsigned);

bool Decode(const std::uint8_t* data, std::size_t size, ScaleRule rule, int targetWidth, int targetHeight,
            QImage* out, QSize* fullSize)
{
    jpeg_decompress_struct decoder{};
    JpegErrorTrap trap{};
    decoder.err = SetUpJpegErrorTrap(&trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder, TRUE);
    const bool grey = decoder.jpeg_color_space == JCS_GRAYSCALE;
    if (!grey && decoder.jpeg_color_space != JCS_YCbCr && decoder.jpeg_color_space != JCS_RGB) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    // Colour straight into Qt's 32-bit layout, which its scaling and drawing
    // work on: a 24-bit picture would be converted again before every use.
    decoder.out_color_space = grey ? JCS_GRAYSCALE : kQtRgb32Layout;
    if (fullSize)
        *fullSize = QSize(static_cast<int>(decoder.image_width), static_cast<int>(decoder.image_height));
    rule(&decoder, static_cast<unsigned>(std::max(targetWidth, 1)), static_cast<unsigned>(std::max(targetHeight, 1)));
    if (ExceedsImageAllocationLimit(decoder.output_width, decoder.output_height,
                                    static_cast<unsigned>(decoder.output_components))) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_start_decompress(&decoder);
    *out = QImage(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height),
                  grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out->isNull()) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    SetResolution(decoder, out);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(decoder.output_scanline));
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    // A stream that ended early was padded by the library; the picture is
    // then incomplete and refused like any other damaged file.
    const bool complete = trap.manager.num_warnings == 0;
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return complete;
}

}  // namespace

QImage DecodeJpegAtLeast(const std::uint8_t* data, std::size_t size, int minimumWidth, int minimumHeight,
                         QSize* fullSize)
{
    QImage image;
    QSize full;
    if (!data || size == 0 || !Decode(data, size, CoverJpegMinimum, minimumWidth, minimumHeight, &image, &full))
        return {};
    // Fewer pixels over the same inches.
    if (full.width() > image.width() && image.dotsPerMeterX() > 0) {
        const double across = static_cast<double>(image.width()) / full.width();
        const double down = static_cast<double>(image.height()) / full.height();
        image.setDotsPerMeterX(ClampTruncToInt(std::round(image.dotsPerMeterX() * across)));
        image.setDotsPerMeterY(ClampTruncToInt(std::round(image.dotsPerMeterY() * down)));
    }
    if (fullSize)
        *fullSize = full;
    return image;
}

QImage DecodeJpegReduced(const std::uint8_t* data, std::size_t size, int targetWidth, int targetHeight,
                         QSize* fullSize)
{
    QImage image;
    if (!data || size == 0 || !Decode(data, size, ReduceJpegScale, targetWidth, targetHeight, &image, fullSize))
        return {};
    return image;
}

QImage DecodeJpegCoveringBox(const std::uint8_t* data, std::size_t size, int boxWidth, int boxHeight,
                             QSize* fullSize)
{
    QImage image;
    if (!data || size == 0 || !Decode(data, size, CoverJpegBox, boxWidth, boxHeight, &image, fullSize))
        return {};
    return image;
}

}  // namespace platform
