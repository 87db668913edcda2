/*
 * Shared groundwork for the image coders: it turns libjpeg's fatal errors into jumps, picks decode
 * scales, bounds the memory of a decode and quiets libtiff and exiv2. The scale functions work on
 * a decoder whose header has been read and leave both the chosen scale and matching output
 * dimensions in it. The library set-up runs once per process, however often it is asked for.
 */
#include "platform/images/ImageCodecSupport.h"

#include <QImageReader>

#include <algorithm>

#include <exiv2/exiv2.hpp>
#include <tiffio.h>

namespace platform {

namespace {

[[noreturn]] void JumpOnJpegError(j_common_ptr info)
{
    // The cast works because `manager` is the trap's first member, so a pointer to it is also a
    // pointer to the trap.
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* SetUpJpegErrorTrap(JpegErrorTrap* trap)
{
    jpeg_error_mgr* manager = jpeg_std_error(&trap->manager);
    manager->error_exit = JumpOnJpegError;
    manager->output_message = IgnoreJpegMessage;
    return manager;
}

void ReduceJpegScale(jpeg_decompress_struct* decoder, unsigned targetWidth, unsigned targetHeight)
{
    decoder->scale_num = 1;
    decoder->scale_denom = 1;
    jpeg_calc_output_dimensions(decoder);
    // A side more than twice its target is halved, so the result stays above the target. For
    // 4000x3000 and a target of 500x300 it goes to 2000x1500, then 1000x750, and stops because
    // 1000 is not above 1000.
    while (decoder->output_height > 2 * targetHeight && decoder->output_width > 2 * targetWidth
           && decoder->scale_denom < 8) {
        decoder->scale_denom *= 2;
        jpeg_calc_output_dimensions(decoder);
    }
}

void CoverJpegMinimum(jpeg_decompress_struct* decoder, unsigned minimumWidth, unsigned minimumHeight)
{
    decoder->scale_num = 1;
    decoder->scale_denom = 1;
    jpeg_calc_output_dimensions(decoder);
    while (decoder->scale_denom < 8) {
        decoder->scale_denom *= 2;
        jpeg_calc_output_dimensions(decoder);
        if (decoder->output_width < minimumWidth || decoder->output_height < minimumHeight) {
            // The step that went too far is undone, and the dimensions are computed again to
            // match. 4000x3000 with a minimum of 900x700 fails at 500x375 and returns to 1000x750.
            decoder->scale_denom /= 2;
            jpeg_calc_output_dimensions(decoder);
            return;
        }
    }
}

void CoverJpegBox(jpeg_decompress_struct* decoder, unsigned boxWidth, unsigned boxHeight)
{
    const std::uint64_t width = decoder->image_width;
    const std::uint64_t height = decoder->image_height;
    // Never fitting larger than the picture guarantees that 8/8 covers it. 4000x3000 in a
    // 1000x1000 box fits as 1000x750, which 2/8 meets exactly.
    std::uint64_t fittedWidth = std::min<std::uint64_t>(boxWidth, width);
    std::uint64_t fittedHeight = std::min<std::uint64_t>(boxHeight, height);
    // The side that meets the box first decides; the other follows the aspect.
    if (width * fittedHeight > height * fittedWidth)
        fittedHeight = std::max<std::uint64_t>(height * fittedWidth / std::max<std::uint64_t>(width, 1), 1);
    else
        fittedWidth = std::max<std::uint64_t>(width * fittedHeight / std::max<std::uint64_t>(height, 1), 1);
    decoder->scale_denom = 8;
    for (unsigned eighths = 1; eighths <= 8; ++eighths) {
        decoder->scale_num = eighths;
        jpeg_calc_output_dimensions(decoder);
        if (decoder->output_width >= fittedWidth && decoder->output_height >= fittedHeight)
            return;
    }
}

bool ExceedsImageAllocationLimit(std::uint64_t width, std::uint64_t height, unsigned bytesPerPixel)
{
    const int megabytes = QImageReader::allocationLimit();
    if (megabytes <= 0 || width == 0 || height == 0 || bytesPerPixel == 0)
        return false;
    const std::uint64_t limit = std::uint64_t(megabytes) << 20;
    // Dividing avoids a product that could overflow. With 256 MB, 4 bytes per pixel and a width of
    // 10000, heights up to 6710 pass.
    return height > limit / bytesPerPixel / width;
}

void SilenceTiffMessages()
{
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

void PrepareExiv2()
{
    static const bool prepared = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return Exiv2::XmpParser::initialize();
    }();
    (void)prepared;
}

}  // namespace platform
