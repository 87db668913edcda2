/*
 * Bounds text copies to fixed fields, maps Exif codes to names and numbers, and unpacks typed
 * property items. Each item reader checks type and length before it writes, so a caller can pass a
 * record field directly and keep its old value on failure. The functions share no state.
 */
#include "common/ExifFields.h"

#include <algorithm>
#include <cstring>

void CopyToField(char* field, std::size_t fieldSize, std::string_view text)
{
    if (!field || fieldSize == 0)
        return;
    // One byte is kept for the NUL: "abcd" in a 4-byte field becomes "abc". Bytes behind the NUL
    // keep their old content.
    const std::size_t length = std::min(text.size(), fieldSize - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

const char* ExifSizeTypeName(int sizeType)
{
    switch (sizeType) {
    case 1:
        return "Exif JPEG(4:2:2)";
    case 2:
        return "Exif JPEG(4:2:0)";
    case 3:
        return "Exif TIFF(4:2:2)";
    case 4:
        return "Exif TIFF(4:2:0)";
    case 5:
        return "Exif TIFF(RGB Chunky)";
    case 6:
        return "Exif TIFF(RGB Planar)";
    default:
        return "";
    }
}

int ExifVersionNumber(const char version[4])
{
    int number = 0;
    for (int i = 0; i < 4; ++i) {
        if (version[i] < '0' || version[i] > '9')
            return -1;
        // "0221" runs through 0, 2 and 22 to 221.
        number = number * 10 + (version[i] - '0');
    }
    return number;
}

std::uint16_t AdjustExifColorSpace(std::uint16_t colorSpace, const char version[4])
{
    const int number = ExifVersionNumber(version);
    // The test for number >= 0 keeps an unreadable version (-1) from passing as an early one.
    // 0xFFFF becomes 2 with "0220" and stays 0xFFFF with "0221".
    return colorSpace == 0xFFFF && number >= 0 && number < 221 ? 2 : colorSpace;
}

bool PropertyShort(const gfx::PropertyItem& item, std::uint16_t* out)
{
    if (item.type != gfx::kPropertyTypeShort || item.value.size() < 2)
        return false;
    std::memcpy(out, item.value.data(), 2);
    return true;
}

bool PropertyShortOrLong(const gfx::PropertyItem& item, int* out)
{
    std::uint16_t shortValue = 0;
    if (PropertyShort(item, &shortValue)) {
        *out = shortValue;
        return true;
    }
    if (item.type != gfx::kPropertyTypeLong || item.value.size() < 4)
        return false;
    std::uint32_t longValue = 0;
    std::memcpy(&longValue, item.value.data(), 4);
    *out = static_cast<int>(longValue);
    return true;
}

bool PropertyRational(const gfx::PropertyItem& item, std::uint32_t out[2])
{
    if (item.type != gfx::kPropertyTypeRational || item.value.size() < 8)
        return false;
    std::memcpy(out, item.value.data(), 8);
    return true;
}

bool PropertyAscii(const gfx::PropertyItem& item, std::string* out)
{
    if (item.type != gfx::kPropertyTypeAscii)
        return false;
    // A value without a NUL is taken whole.
    const auto end = std::find(item.value.begin(), item.value.end(), std::uint8_t{0});
    out->assign(item.value.begin(), end);
    return true;
}

bool PropertyUndefined4(const gfx::PropertyItem& item, char out[4])
{
    // Exactly four bytes, where the numeric readers accept longer values and use the first.
    if (item.type != gfx::kPropertyTypeUndefined || item.value.size() != 4)
        return false;
    std::memcpy(out, item.value.data(), 4);
    return true;
}
