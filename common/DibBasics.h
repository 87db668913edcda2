#pragma once

#include "common/DibInfoHeader.h"
#include "platform/system/MovableMemory.h"

#include <cstdint>

// Helpers on packed DIBs held in movable memory. The header arguments are the
// addresses of locked blocks.

// Bytes between the end of the header and the pixel rows: the colour table
// (3-byte entries after a core header, 4-byte ones otherwise) and, for
// bit-field DIBs, the three colour masks.
std::uint16_t GetDibColorTableSize(const DibInfoHeader* header);

// Where the pixel rows start: the header, then GetDibColorTableSize bytes.
// NULL for NULL.
std::uint8_t* GetDibBits(DibInfoHeader* header);
const std::uint8_t* GetDibBits(const DibInfoHeader* header);

// Bytes of one row of `bitsPerRow` bits, padded to a multiple of four.
std::int64_t GetDibRowBytes(std::int64_t bitsPerRow);

// A new 24-bit bottom-up DIB of the same size with the 32-bit source composed
// over white by its alpha byte. NULL when the source is not 32 bits per pixel,
// has a negative width or height, or memory runs out; a NULL source gives a
// 0 x 0 DIB. The caller owns the result.
platform::MemoryHandle CompositeDib32OnWhite(const DibInfoHeader* source);
