#include "platform/images/JpegExifFields.h"

#include "platform/images/JpegSegmentWalk.h"
#include "platform/images/TiffByteSource.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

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

constexpr std::uint8_t kMarkerApp1 = 0xE1;

// The TIFF structure inside the Exif segment, in its own byte order. Every
// read lies within Size(): callers ask Has first.
class TiffBytes {
public:
    TiffBytes(const TiffByteSource& source, bool bigEndian) : source_(source), size_(source.Size()), bigEndian_(bigEndian)
    {
    }

    bool Has(std::uint64_t offset, std::uint64_t bytes) const { return offset <= size_ && bytes <= size_ - offset; }
    std::uint64_t Size() const { return size_; }
    bool BigEndian() const { return bigEndian_; }
    std::uint16_t U16(std::size_t at) const
    {
        std::uint8_t b[2] = {};
        source_.Copy(at, 2, b);
        return bigEndian_ ? static_cast<std::uint16_t>(b[0] << 8 | b[1]) : static_cast<std::uint16_t>(b[1] << 8 | b[0]);
    }
    std::uint32_t U32(std::size_t at) const
    {
        return bigEndian_ ? std::uint32_t{U16(at)} << 16 | U16(at + 2) : std::uint32_t{U16(at + 2)} << 16 | U16(at);
    }
    bool Copy(std::uint64_t at, std::size_t count, std::uint8_t* out) const { return source_.Copy(at, count, out); }

private:
    const TiffByteSource& source_;
    std::uint64_t size_;
    bool bigEndian_;
};

// One directory entry: where its value lies in the bytes handed with it.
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
// within the bytes; false when the directory itself does not. The directory
// is copied in one piece and its entries read from the copy, so that a file
// read by seeks is read once over its length however many entries it holds;
// `take` gets each entry with the bytes its value lies in: the copy for a
// value held in the entry, else the source.
template <typename Take>
bool ReadDirectory(const TiffBytes& tiff, std::uint32_t offset, Take take)
{
    if (!tiff.Has(offset, 2))
        return false;
    const std::uint16_t count = tiff.U16(offset);
    const std::uint64_t first = std::uint64_t{offset} + 2;
    const std::uint64_t whole = std::min<std::uint64_t>(std::uint64_t{count} * 12, tiff.Size() - first) / 12 * 12;
    std::vector<std::uint8_t> entries(static_cast<std::size_t>(whole));
    if (whole > 0 && !tiff.Copy(first, entries.size(), entries.data()))
        return false;
    const TiffMemoryBytes inMemory(entries.data(), entries.size());
    const TiffBytes directory(inMemory, tiff.BigEndian());
    // A value elsewhere is read for the first entry of its tag and type
    // only: copies of one entry pointing all over the file would have it
    // read a block per entry. A set of the few kinds seen, since this runs
    // for every photo a folder lists.
    std::unordered_set<std::uint32_t> readElsewhere;
    for (std::size_t at = 0; at < entries.size(); at += 12) {
        Entry entry;
        entry.tag = directory.U16(at);
        entry.type = directory.U16(at + 2);
        entry.count = directory.U32(at + 4);
        const std::uint64_t bytes = TypeBytes(entry.type) * entry.count;
        if (bytes == 0)
            continue;
        const std::uint64_t value = bytes <= 4 ? first + at + 8 : directory.U32(at + 8);
        const std::uint32_t kind = std::uint32_t{entry.tag} << 16 | entry.type;
        if (!tiff.Has(value, bytes) || (bytes > 4 && !readElsewhere.insert(kind).second))
            continue;
        // A value in the entry is read from the copy, not from the source again.
        const TiffMemoryBytes inEntryBytes(entries.data() + at + 8, 4);
        const TiffBytes inEntry(inEntryBytes, tiff.BigEndian());
        entry.value = bytes <= 4 ? 0 : static_cast<std::size_t>(value);
        take(entry, bytes <= 4 ? inEntry : tiff);
    }
    return count > 0;
}

// Up to the first NUL and at most `limit` bytes, read a piece at a time: a
// damaged count may span a whole file that is read by seeks, and no more is
// kept than the field the value goes into holds.
std::string Text(const TiffBytes& tiff, const Entry& entry, std::size_t limit)
{
    constexpr std::size_t kPiece = 256;
    const std::size_t length = std::min<std::size_t>(entry.count, limit);
    std::string text;
    char piece[kPiece];
    for (std::size_t done = 0; done < length;) {
        const std::size_t count = std::min<std::size_t>(kPiece, length - done);
        if (!tiff.Copy(entry.value + done, count, reinterpret_cast<std::uint8_t*>(piece)))
            break;
        const char* end = std::find(piece, piece + count, '\0');
        text.append(piece, std::size_t(end - piece));
        if (end != piece + count)
            break;
        done += count;
    }
    return text;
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
void ReadTiffStructure(const TiffByteSource& source, JpegExifFields* fields)
{
    std::uint8_t order[2] = {};
    if (source.Size() < 8 || !source.Copy(0, 2, order))
        return;
    const bool bigEndian = order[0] == 'M' && order[1] == 'M';
    if (!bigEndian && !(order[0] == 'I' && order[1] == 'I'))
        return;
    const TiffBytes tiff(source, bigEndian);
    if (tiff.U16(2) != 42)
        return;
    std::uint32_t exifDirectory = 0;
    // A text given twice is read once, as the Exif library finds it: the
    // first entry decides, and a directory of copies costs no more reading.
    bool makeRead = false;
    fields->hasExif = ReadDirectory(tiff, tiff.U32(4), [&](const Entry& entry, const TiffBytes& bytes) {
        if (entry.tag == kTagMake && entry.type == kTypeAscii && !makeRead) {
            fields->make = Text(bytes, entry, JpegExifFields::kMaxMakeBytes);
            makeRead = true;
        } else if (entry.tag == JpegExifFields::kTagOrientation) {
            ReadOrientation(bytes, entry, &fields->orientation);
        } else if (entry.tag == kTagExifDirectory && entry.type == kTypeLong) {
            exifDirectory = bytes.U32(entry.value);
        }
    });
    if (!fields->hasExif || exifDirectory == 0)
        return;
    bool dateRead = false;
    ReadDirectory(tiff, exifDirectory, [&](const Entry& entry, const TiffBytes& bytes) {
        if (entry.tag == kTagExifVersion && entry.type == kTypeUndefined && entry.count >= 4) {
            bytes.Copy(entry.value, 4, reinterpret_cast<std::uint8_t*>(fields->exifVersion));
            fields->hasExifVersion = true;
        } else if (entry.tag == kTagDateTimeOriginal && entry.type == kTypeAscii && !dateRead) {
            fields->dateTimeOriginal = Text(bytes, entry, JpegExifFields::kMaxDateTimeBytes);
            dateRead = true;
        } else if (entry.tag == kTagColorSpace) {
            fields->hasColorSpace = ReadShort(bytes, entry, &fields->colorSpace);
        }
    });
}

void ReadExifSegment(const std::uint8_t* segment, std::size_t size, JpegExifFields* fields)
{
    static constexpr char kHeader[] = {'E', 'x', 'i', 'f', '\0', '\0'};
    if (size < sizeof kHeader + 8 || std::memcmp(segment, kHeader, sizeof kHeader) != 0)
        return;
    ReadTiffStructure(TiffMemoryBytes(segment + sizeof kHeader, size - sizeof kHeader), fields);
}

}  // namespace

JpegExifFields JpegExifFields::Read(const std::uint8_t* data, std::size_t size)
{
    JpegExifFields fields;
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return fields;
    fields.jpeg = true;
    bool exifRead = false;
    JpegSegmentWalk::Walk(data, size, [&](const JpegSegment& segment) {
        const std::uint8_t marker = segment.marker;
        const std::uint8_t* body = data + segment.body;
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader && segment.bodySize >= 9) {
            fields.frameHeight = body[1] << 8 | body[2];
            fields.frameWidth = body[3] << 8 | body[4];
            fields.samplingH = body[7] >> 4;
            fields.samplingV = body[7] & 0x0F;
            // Everything wanted lies before the frame header in the files
            // cameras and programs write; an Exif segment after it is read
            // all the same.
        } else if (marker == kMarkerApp1 && !exifRead) {
            ReadExifSegment(body, segment.bodySize, &fields);
            exifRead = fields.hasExif;
        }
    });
    return fields;
}

JpegExifFields JpegExifFields::ReadTiff(const std::uint8_t* data, std::size_t size)
{
    return ReadTiff(TiffMemoryBytes(data, data ? size : 0));
}

JpegExifFields JpegExifFields::ReadTiff(const TiffByteSource& source)
{
    JpegExifFields fields;
    ReadTiffStructure(source, &fields);
    return fields;
}

}  // namespace platform
