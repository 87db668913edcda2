#pragma once

#include "common/PackedDib.h"
#include "platform/FlGeometry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

// Decoding of JPEG pictures held in memory (the pictures stored inside
// templates of the previous version) into packed DIBs of a given size.

// Reads up to `bytes` bytes into `buffer` and answers how many it read; 0 at
// the end of the data.
using JpegReadCallback = std::size_t (*)(void* userData, std::uint8_t* buffer, std::size_t bytes);

// A new bottom-up DIB of the picture, fitted into the target keeping its
// proportions (its own size for NULL), each side at least one pixel: 24 bits
// for grey and colour pictures, 32 bits holding the four samples unconverted
// for CMYK ones. The JPEG stream starts at the first byte or after a 128-byte
// prefix. NULL for anything the decoder refuses; nothing is left allocated.
PackedDib DecodeJpegToDibFit(const std::uint8_t* data, std::size_t size, const FlSize* target);

// Lets the library reduce by 2, 4 or 8 while its output stays more than twice
// the target in both directions. Call after the header was read.
void ChooseJpegScale(jpeg_decompress_struct* decoder, int targetWidth, int targetHeight);

// Makes the decoder read through the callback in blocks of 4096 bytes. Data
// that ends before any byte was read is an error; data that ends later is
// completed with an end-of-image marker and a warning.
void SetJpegCallbackSource(jpeg_decompress_struct* decoder, void* userData, JpegReadCallback read);

// The error exit of the decoder: formats the message silently and jumps back
// into DecodeJpegToDibFit, which then answers NULL.
[[noreturn]] void JpegErrorExit(j_common_ptr info);
