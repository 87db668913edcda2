#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

// libjpeg's own error exit ends the process. A coder whose `err` is a trap's
// manager jumps back to the trap's setjmp point instead, and its messages are
// dropped. Code between setjmp and the jump must hold no object with a
// destructor.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Prepares the trap and answers the manager to put into the coder's `err`.
jpeg_error_mgr* SetUpJpegErrorTrap(JpegErrorTrap* trap);

// Lets the decoder scale the picture down by 2, 4 or 8 while the result stays
// more than twice the target in both directions, so that a picture drawn much
// smaller than it is never needs a full decode. Call after jpeg_read_header.
void ReduceJpegScale(jpeg_decompress_struct* decoder, unsigned targetWidth, unsigned targetHeight);

// Lets the decoder scale the picture down by the largest of 2, 4 and 8 whose
// result still has at least the minimum width and height, so that a picture
// drawn at a known size is decoded no larger than it needs. Call after
// jpeg_read_header.
void CoverJpegMinimum(jpeg_decompress_struct* decoder, unsigned minimumWidth, unsigned minimumHeight);

// Picks the smallest of the library's eighths (1/8, 2/8, ... 8/8) whose result
// still covers the picture fitted into the box, so that a thumbnail is only
// ever scaled down from the decode. Call after jpeg_read_header.
void CoverJpegBox(jpeg_decompress_struct* decoder, unsigned boxWidth, unsigned boxHeight);

// True when a decoded picture of that size would exceed the bound on decoded
// pixels that Qt's own image readers keep, so that a header claiming a vast
// picture is refused before its memory is taken.
bool ExceedsImageAllocationLimit(std::uint64_t width, std::uint64_t height, unsigned bytesPerPixel);

// libtiff and exiv2 write a message to stderr for every damaged file they
// meet; the program reports failures through its own results instead.
void SilenceTiffMessages();
// Mutes exiv2 and starts its XMP toolkit once: exiv2 starts the toolkit
// lazily, unguarded, the first time a file with XMP is read, which races when
// thumbnail and viewer workers read their first such files together.
void PrepareExiv2();

}  // namespace platform
