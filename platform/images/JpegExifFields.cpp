#include "platform/images/JpegExifFields.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint16_t kTagMake = 0x010F;
constexpr std::uint16_t kTagExifDirectory = 0x8769;
constexpr std::uint16_t kTagExifVersion = 0x9000;
constexpr std::uint16_t kTagDateTimeOriginal = 0x9003;
constexpr std::uint16_t kTagColorSpace = 0xA001;

constexpr std::uint16_t kTypeAscii = 2;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::uint16_t kTypeLong = 4;
constexpr std::uint16_t kTypeUndefined = 7;

constexpr std::uint8_t kMarkerStartOfScan = 0xDA;
constexpr std::uint8_t kMarkerEndOfImage = 0xD9;
constexpr std::uint8_t kMarkerApp1 = 0xE1;

// The TIFF structure inside the Exif segment, in its own byte order.
class TiffBytes {
public:
    TiffBytes(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : data_(data)
        , size_(size)
        , bigEndian_(bigEndian)
    {
    }

    bool Has(std::uint64_t offset, std::uint64_t bytes) const { return offset <= size_ && bytes <= size_ - offset; }
    std::uint16_t U16(std::size_t at) const
    {
        return bigEndian_ ? static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1])
                          : static_cast<std::uint16_t>(data_[at + 1] << 8 | data_[at]);
    }
    std::uint32_t U32(std::size_t at) const
    {
        return bigEndian_ ? std::uint32_t{U16(at)} << 16 | U16(at + 2) : std::uint32_t{U16(at + 2)} << 16 | U16(at);
    }
    const std::uint8_t* At(std::size_t at) const { return data_ + at; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool bigEndian_;
};

// One directory entry: where its value lies, when the value fits the bytes.
struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::size_t value = 0;
};

std::uint64_t TypeBytes(std::uint16_t type)
{
    switch (type) {
    case 1:  // byte
    case 2:  // ascii
    case 6:  // signed byte
    case 7:  // undefined
        return 1;
    case 3:  // short
    case 8:  // signed short
        return 2;
    case 4:  // long
    case 9:  // signed long
    case 11: // float
        return 4;
    case 5:  // rational
    case 10: // signed rational
    case 12: // double
        return 8;
    default:
        return 0;
    }
}

// Calls `take` with each entry of the directory at `offset` whose value lies
// within the bytes; false when the directory itself does not.
template <typename Take>
bool ReadDirectory(const TiffBytes& tiff, std::uint32_t offset, Take take)
{
    if (!tiff.Has(offset, 2))
        return false;
    const std::uint16_t count = tiff.U16(offset);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = std::uint64_t{offset} + 2 + std::uint64_t{i} * 12;
        if (!tiff.Has(at, 12))
            break;
        Entry entry;
        entry.tag = tiff.U16(at);
        entry.type = tiff.U16(at + 2);
        entry.count = tiff.U32(at + 4);
        const std::uint64_t bytes = TypeBytes(entry.type) * entry.count;
        if (bytes == 0)
            continue;
        const std::uint64_t value = bytes <= 4 ? at + 8 : tiff.U32(at + 8);
        if (!tiff.Has(value, bytes))
            continue;
        entry.value = static_cast<std::size_t>(value);
        take(entry);
    }
    return count > 0;
}

std::string Text(const TiffBytes& tiff, const Entry& entry)
{
    const char* text = reinterpret_cast<const char*>(tiff.At(entry.value));
    return std::string(text, std::find(text, text + entry.count, '\0'));
}

bool ReadShort(const TiffBytes& tiff, const Entry& entry, std::uint16_t* out)
{
    if (entry.type == kTypeShort)
        *out = tiff.U16(entry.value);
    else if (entry.type == kTypeLong)
        *out = static_cast<std::uint16_t>(tiff.U32(entry.value));
    else
        return false;
    return true;
}

// Only the eight values Exif defines are an orientation: any other value
// (0, 9, 65535) leaves it unread, the photo taken as stored.
void ReadOrientation(const TiffBytes& tiff, const Entry& entry, std::uint16_t* out)
{
    const std::uint32_t value = entry.type == kTypeShort  ? tiff.U16(entry.value)
                                : entry.type == kTypeLong ? tiff.U32(entry.value)
                                                          : 0;
    if (value >= 1 && value <= 8)
        *out = static_cast<std::uint16_t>(value);
}

// The TIFF structure an Exif segment holds after its header, and a TIFF file
// is: its main directory and the Exif directory that one points to.
void ReadTiffStructure(const std::uint8_t* data, std::size_t bytes, JpegExifFields* fields)
{
    if (!data || bytes < 8)
        return;
    const bool bigEndian = data[0] == 'M' && data[1] == 'M';
    if (!bigEndian && !(data[0] == 'I' && data[1] == 'I'))
        return;
    const TiffBytes tiff(data, bytes, bigEndian);
    if (tiff.U16(2) != 42)
        return;
    std::uint32_t exifDirectory = 0;
    fields->hasExif = ReadDirectory(tiff, tiff.U32(4), [&](const Entry& entry) {
        if (entry.tag == kTagMake && entry.type == kTypeAscii)
            fields->make = Text(tiff, entry);
        else if (entry.tag == JpegExifFields::kTagOrientation)
            ReadOrientation(tiff, entry, &fields->orientation);
        else if (entry.tag == kTagExifDirectory && entry.type == kTypeLong)
            exifDirectory = tiff.U32(entry.value);
    });
    if (!fields->hasExif || exifDirectory == 0)
        return;
    ReadDirectory(tiff, exifDirectory, [&](const Entry& entry) {
        if (entry.tag == kTagExifVersion && entry.type == kTypeUndefined && entry.count >= 4) {
            std::memcpy(fields->exifVersion, tiff.At(entry.value), 4);
            fields->hasExifVersion = true;
        } else if (entry.tag == kTagDateTimeOriginal && entry.type == kTypeAscii) {
            fields->dateTimeOriginal = Text(tiff, entry);
        } else if (entry.tag == kTagColorSpace) {
            fields->hasColorSpace = ReadShort(tiff, entry, &fields->colorSpace);
        }
    });
}

void ReadExifSegment(const std::uint8_t* segment, std::size_t size, JpegExifFields* fields)
{
    static constexpr char kHeader[] = {'E', 'x', 'i', 'f', '\0', '\0'};
    if (size < sizeof kHeader + 8 || std::memcmp(segment, kHeader, sizeof kHeader) != 0)
        return;
    ReadTiffStructure(segment + sizeof kHeader, size - sizeof kHeader, fields);
}

}  // namespace

JpegExifFields JpegExifFields::Read(const std::uint8_t* data, std::size_t size)
{
    JpegExifFields fields;
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return fields;
    fields.jpeg = true;
    bool exifRead = false;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) {
            ++at;
            continue;
        }
        const std::uint8_t marker = data[at + 1];
        // Fill bytes and markers without a length.
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            ++at;
            continue;
        }
        if (marker == kMarkerStartOfScan || marker == kMarkerEndOfImage)
            break;
        const std::size_t length = std::size_t{data[at + 2]} << 8 | data[at + 3];
        if (length < 2)
            break;
        const std::size_t body = at + 4;
        const std::size_t bodySize = std::min(length - 2, size - body);
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader && bodySize >= 9) {
            fields.frameHeight = data[body + 1] << 8 | data[body + 2];
            fields.frameWidth = data[body + 3] << 8 | data[body + 4];
            fields.samplingH = data[body + 7] >> 4;
            fields.samplingV = data[body + 7] & 0x0F;
            // Everything wanted lies before the frame header in the files
            // cameras and programs write; an Exif segment after it is read
            // all the same.
        } else if (marker == kMarkerApp1 && !exifRead) {
            ReadExifSegment(data + body, bodySize, &fields);
            exifRead = fields.hasExif;
        }
        at += 2 + length;
    }
    return fields;
}

JpegExifFields JpegExifFields::ReadTiff(const std::uint8_t* data, std::size_t size)
{
    JpegExifFields fields;
    ReadTiffStructure(data, size, &fields);
    return fields;
}

}  // namespace platform
