/*
 * Feeds one row of equal CMYK samples to libjpeg until the picture is full; libjpeg converts them
 * when YCCK is asked for.
 */
#include "support/FourChannelJpeg.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

bool WriteFourChannelJpeg(const std::string& path, bool ycck)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    jpeg_stdio_dest(&encoder, file);
    encoder.image_width = 8;
    encoder.image_height = 8;
    encoder.input_components = 4;
    encoder.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&encoder);
    // Has to follow jpeg_set_defaults, which chooses a stored colour space itself from
    // in_color_space and would undo this choice.
    jpeg_set_colorspace(&encoder, ycck ? JCS_YCCK : JCS_CMYK);
    jpeg_start_compress(&encoder, TRUE);
    // 8 pixels of 4 samples, 32 in all.
    std::vector<JSAMPLE> row(8 * 4, 100);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // Closing flushes what is still buffered, so a late write error shows here.
    return std::fclose(file) == 0;
}
