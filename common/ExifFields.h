#pragma once

#include "platform/gfx/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Helpers of the Exif records: fixed text fields and typed property items.

// The text cut so that it ends with its NUL inside the field.
void CopyToField(char* field, std::size_t fieldSize, std::string_view text);

template <std::size_t N>
void CopyToField(char (&field)[N], std::string_view text)
{
    CopyToField(field, N, text);
}

// The name of an Exif size type (1 to 6); empty for any other.
const char* ExifSizeTypeName(int sizeType);

// The version number MMmm of four version characters such as "0220"; -1 when
// they are not digits.
int ExifVersionNumber(const char version[4]);

// Uncalibrated Exif colour space of files before version 2.21 means Adobe RGB.
std::uint16_t AdjustExifColorSpace(std::uint16_t colorSpace, const char version[4]);

// Values of property items, each only from an item of the type named; false,
// with the output untouched, for another type or too few bytes.
bool PropertyShort(const gfx::PropertyItem& item, std::uint16_t* out);
bool PropertyShortOrLong(const gfx::PropertyItem& item, int* out);
bool PropertyRational(const gfx::PropertyItem& item, std::uint32_t out[2]);
bool PropertyAscii(const gfx::PropertyItem& item, std::string* out);
bool PropertyUndefined4(const gfx::PropertyItem& item, char out[4]);
