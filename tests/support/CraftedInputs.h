#pragma once

#include "platform/gfx/Bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Damaged and hostile inputs built byte by byte: JPEG streams with odd
// headers, Exif blocks with counts and offsets pointing anywhere, ICC
// profiles that lie about their size.
namespace crafted {

inline void PutBigEndian16(QByteArray* bytes, int at, int value)
{
    (*bytes)[at] = static_cast<char>((value >> 8) & 0xFF);
    (*bytes)[at + 1] = static_cast<char>(value & 0xFF);
}

inline void AppendLittle16(QByteArray* bytes, std::uint32_t value)
{
    bytes->append(static_cast<char>(value & 0xFF));
    bytes->append(static_cast<char>((value >> 8) & 0xFF));
}

inline void AppendLittle32(QByteArray* bytes, std::uint32_t value)
{
    AppendLittle16(bytes, value & 0xFFFF);
    AppendLittle16(bytes, value >> 16);
}

inline void AppendBig32(QByteArray* bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes->append(static_cast<char>((value >> shift) & 0xFF));
}

inline void PutBig32(QByteArray* bytes, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// A small baseline JPEG of a gradient, in colour or grey.
inline QByteArray Jpeg(int width = 16, int height = 8, bool grey = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 16 % 256, y * 32 % 256, 90));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.write(grey ? image.convertToFormat(QImage::Format_Grayscale8) : image);
    return bytes;
}

// Where the first segment with the marker starts (at its 0xFF); -1 when the
// headers before the scan have none.
inline int FindMarker(const QByteArray& jpeg, std::uint8_t marker)
{
    int at = 2;
    while (at + 4 <= jpeg.size() && static_cast<std::uint8_t>(jpeg[at]) == 0xFF) {
        const auto found = static_cast<std::uint8_t>(jpeg[at + 1]);
        if (found == marker)
            return at;
        if (found == 0xDA)
            return -1;
        at += 2 + ((static_cast<std::uint8_t>(jpeg[at + 2]) << 8) | static_cast<std::uint8_t>(jpeg[at + 3]));
    }
    return -1;
}

// The stream with the frame header's size replaced.
inline QByteArray WithFrameSize(QByteArray jpeg, int width, int height)
{
    const int frame = FindMarker(jpeg, 0xC0);
    if (frame >= 0) {
        PutBigEndian16(&jpeg, frame + 5, height);
        PutBigEndian16(&jpeg, frame + 7, width);
    }
    return jpeg;
}

// The stream with a segment of the marker and payload right after its SOI.
inline QByteArray WithSegment(const QByteArray& jpeg, std::uint8_t marker, const QByteArray& payload)
{
    QByteArray segment;
    segment.append(static_cast<char>(0xFF));
    segment.append(static_cast<char>(marker));
    segment.append(QByteArray(2, '\0'));
    PutBigEndian16(&segment, 2, static_cast<int>(payload.size() + 2));
    segment.append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

struct IfdEntry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint32_t valueOrOffset;
};

// Where the data after the first directory of Tiff(entries) starts.
inline std::uint32_t TailOffset(std::size_t entries) { return static_cast<std::uint32_t>(8 + 2 + 12 * entries + 4); }

// A directory: its entry count (as declared, the real one when 0), the
// entries and the next directory's offset.
inline QByteArray Directory(
    const std::vector<IfdEntry>& entries, std::uint32_t next = 0, std::uint16_t declaredCount = 0)
{
    QByteArray bytes;
    AppendLittle16(&bytes, declaredCount != 0 ? declaredCount : static_cast<std::uint16_t>(entries.size()));
    for (const IfdEntry& entry : entries) {
        AppendLittle16(&bytes, entry.tag);
        AppendLittle16(&bytes, entry.type);
        AppendLittle32(&bytes, entry.count);
        AppendLittle32(&bytes, entry.valueOrOffset);
    }
    AppendLittle32(&bytes, next);
    return bytes;
}

// A little-endian TIFF block: header, the first directory at offset 8, then
// the tail.
inline QByteArray Tiff(const std::vector<IfdEntry>& entries, const QByteArray& tail, std::uint32_t next = 0,
    std::uint16_t declaredCount = 0)
{
    QByteArray bytes("II*\0", 4);
    AppendLittle32(&bytes, 8);
    return bytes + Directory(entries, next, declaredCount) + tail;
}

// A TIFF block whose second directory places a JPEG thumbnail: at `offset`
// with `length` bytes, by default right behind the directory with its own
// length.
inline QByteArray ThumbnailTiff(const QByteArray& thumbnail, std::uint32_t offset = 0, std::uint32_t length = 0)
{
    const std::uint32_t second = TailOffset(0);
    const std::uint32_t behind = second + 2 + 2 * 12 + 4;
    const QByteArray directory = Directory({{513, gfx::kPropertyTypeLong, 1, offset != 0 ? offset : behind},
        {514, gfx::kPropertyTypeLong, 1, length != 0 ? length : static_cast<std::uint32_t>(thumbnail.size())}});
    return Tiff({}, directory + thumbnail, second);
}

// The JPEG with an Exif APP1 segment holding the TIFF block.
inline QByteArray ExifJpeg(const QByteArray& tiff)
{
    return WithSegment(Jpeg(), 0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

// The JPEG with the ICC profile in one APP2 segment.
inline QByteArray IccJpeg(const QByteArray& profile)
{
    QByteArray payload("ICC_PROFILE\0", 12);
    payload.append('\1');
    payload.append('\1');
    return WithSegment(Jpeg(), 0xE2, payload + profile);
}

// An ICC header of an RGB display profile declaring `declaredSize` bytes,
// followed by the tag table (count, then signature/offset/size triples).
inline QByteArray IccProfile(std::uint32_t declaredSize, std::uint32_t tagCount,
    const std::vector<std::uint32_t>& tagTriples, const QByteArray& tail = {})
{
    QByteArray bytes(128, '\0');
    PutBig32(&bytes, 0, declaredSize);
    PutBig32(&bytes, 8, 0x04200000);
    bytes.replace(12, 4, "mntr");
    bytes.replace(16, 4, "RGB ");
    bytes.replace(20, 4, "XYZ ");
    bytes.replace(36, 4, "acsp");
    PutBig32(&bytes, 68, 0x0000F6D6);
    PutBig32(&bytes, 72, 0x00010000);
    PutBig32(&bytes, 76, 0x0000D32D);
    AppendBig32(&bytes, tagCount);
    for (const std::uint32_t value : tagTriples)
        AppendBig32(&bytes, value);
    return bytes + tail;
}

struct NamedBytes {
    const char* name;
    QByteArray bytes;
};

// Exif blocks whose counts, offsets and texts point anywhere.
inline std::vector<NamedBytes> HostileExifBlocks()
{
    const std::uint32_t tail1 = TailOffset(1);
    const std::uint32_t tail2 = TailOffset(2);
    const std::uint32_t tail3 = TailOffset(3);
    return {
        {"make without NUL", Tiff({{271, gfx::kPropertyTypeAscii, 5, tail1}}, "Maker")},
        {"make longer than every field", Tiff({{271, gfx::kPropertyTypeAscii, 300, tail1}}, QByteArray(300, 'M'))},
        {"model of a huge count", Tiff({{272, gfx::kPropertyTypeAscii, 0xFFFFFFFF, tail1}}, "Model 7")},
        {"artist beyond the block", Tiff({{315, gfx::kPropertyTypeAscii, 12, 0xFFFFFFF0}}, {})},
        {"copyright without any NUL", Tiff({{33432, gfx::kPropertyTypeAscii, 8, tail1}}, "Photogra")},
        {"description with count 0", Tiff({{270, gfx::kPropertyTypeAscii, 0, tail1}}, "x")},
        {"resolution of zero denominator",
            Tiff({{282, gfx::kPropertyTypeRational, 1, tail2}, {283, gfx::kPropertyTypeRational, 1, tail2}},
                QByteArray(8, '\0'))},
        {"resolution beyond the block", Tiff({{282, gfx::kPropertyTypeRational, 1, 0x7FFFFFFF}}, {})},
        {"huge entry count", Tiff({{271, gfx::kPropertyTypeAscii, 4, 0x41414141}}, {}, 0, 0xFFFF)},
        {"next directory is itself", Tiff({{271, gfx::kPropertyTypeAscii, 4, 0x00414141}}, {}, 8)},
        {"Exif directory is the first", Tiff({{34665, gfx::kPropertyTypeLong, 1, 8}}, {})},
        {"Exif directory beyond the block", Tiff({{34665, gfx::kPropertyTypeLong, 1, 0xFFFFFF00}}, {})},
        {"Exif directory of huge count",
            Tiff({{34665, gfx::kPropertyTypeLong, 1, tail1}}, QByteArray("\xFF\xFF", 2) + QByteArray(24, '\x07'))},
        {"user comment shorter than its code",
            Tiff({{34665, gfx::kPropertyTypeLong, 1, tail1}},
                Directory({{37510, gfx::kPropertyTypeUndefined, 3, 0x00434241},
                    {36864, gfx::kPropertyTypeUndefined, 2, 0x00003230}}))},
        {"dates longer than their fields", Tiff({{306, gfx::kPropertyTypeAscii, 40, tail1}}, QByteArray(40, '9'))},
        {"width and height of wrong types",
            Tiff({{256, gfx::kPropertyTypeRational, 1, tail3}, {257, gfx::kPropertyTypeAscii, 2, 0x4141},
                     {274, gfx::kPropertyTypeLong, 1, 0xFFFFFFFF}},
                QByteArray(8, '\xFF'))},
        {"thumbnail beyond the block", ThumbnailTiff({}, 0x7FFFFFF0, 0x7FFFFFF0)},
        {"thumbnail longer than the block", ThumbnailTiff(Jpeg(), 0, 0xFFFFFF00)},
        {"thumbnail of garbage", ThumbnailTiff(QByteArray("\xFF\xD8\xFF\xC0", 4) + QByteArray(12, '\x01'))},
        {"thumbnail cut", ThumbnailTiff(Jpeg().left(200))},
        {"thumbnail of zero size", ThumbnailTiff(WithFrameSize(Jpeg(), 0, 0))},
        {"cut in the header", QByteArray("II*\0\x08", 5)},
        {"cut in the directory", Tiff({{271, gfx::kPropertyTypeAscii, 5, tail1}}, "Maker").left(15)},
        {"big-endian mark on little-endian data",
            QByteArray("MM") + Tiff({{271, gfx::kPropertyTypeShort, 1, 7}}, {}).mid(2)},
    };
}

// Files of the previous version: job files, page files with their item
// records, image blocks and ".dnf" frames. Each crafted file also lists where
// its length, count and offset fields are and where its fields begin, for
// tests that set those fields to hostile values or cut the file there.
namespace previous {

struct CraftedFile {
    QByteArray bytes;
    std::vector<int> numberFields;  // offsets of int32 lengths, counts and offsets
    std::vector<int> boundaries;    // where fields and records begin
};

inline void PutLittle32(QByteArray* bytes, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// `units` UTF-16LE code units: the text, then NULs (none when it fills them).
inline QByteArray Utf16Field(const QString& text, int units)
{
    QByteArray field(units * 2, '\0');
    for (int i = 0; i < units && i < text.size(); ++i) {
        field[2 * i] = static_cast<char>(text[i].unicode() & 0xFF);
        field[2 * i + 1] = static_cast<char>(text[i].unicode() >> 8);
    }
    return field;
}

struct JobFileContents {
    QString signature = QStringLiteral("FOLIMO_JOB_FILE");
    std::int32_t version = 100;
    std::int32_t kind = 0;
    QString shortText = QStringLiteral("kort");
    // Paper 19 (A4), orientation 1, sides 2100 x 2970 (0.1 mm).
    std::array<std::int32_t, 16> layout{19, 0, 1, 1, 0, 0, 2100, 2970, 0, 0, 0, 0, 0, 0, 0, 0};
    QString texts[4] = {QStringLiteral("Titel"), QStringLiteral("Sub"), QStringLiteral("Omschrijving"),
                        QStringLiteral("Vier")};
    std::vector<QString> pages;
};

inline CraftedFile JobFile(const JobFileContents& contents)
{
    CraftedFile file;
    QByteArray& b = file.bytes;
    file.boundaries = {0, 32, 36, 40, 56, 120, 144, 400, 464, 720, 1232, 1236};
    file.numberFields = {32, 1232};
    b += Utf16Field(contents.signature, 16);
    AppendLittle32(&b, static_cast<std::uint32_t>(contents.version));
    AppendLittle32(&b, static_cast<std::uint32_t>(contents.kind));
    b += Utf16Field(contents.shortText, 8);
    for (std::int32_t value : contents.layout)
        AppendLittle32(&b, static_cast<std::uint32_t>(value));
    b += QByteArray(24, '\0');
    const int units[4] = {128, 32, 128, 256};
    for (int i = 0; i < 4; ++i)
        b += Utf16Field(contents.texts[i], units[i]);
    AppendLittle32(&b, static_cast<std::uint32_t>(contents.pages.size()));
    for (const QString& page : contents.pages) {
        const int at = static_cast<int>(b.size());
        file.boundaries.insert(file.boundaries.end(), {at, at + 4, at + 524});
        AppendLittle32(&b, 100);
        b += Utf16Field(page, 260);
        b += QByteArray(16, '\0');
    }
    return file;
}

// A ".dnf" frame of our format: opaque, with fully transparent windows.
inline QByteArray DnfFrame(int width, int height, const std::vector<QRect>& windows, int dpi = 72)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(qRgba(120, 60, 30, 255));
    for (const QRect& window : windows) {
        for (int y = window.top(); y <= window.bottom(); ++y) {
            for (int x = window.left(); x <= window.right(); ++x)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The 48-byte image-block header, then the stream.
inline QByteArray ImageBlock(std::int32_t width, std::int32_t height, const QByteArray& stream,
                             std::uint16_t version = 1, std::int32_t kind = 0, std::int32_t streamOffset = 48)
{
    QByteArray block("FIFI");
    AppendLittle16(&block, version);
    block += QByteArray(6, '\0');
    AppendLittle32(&block, static_cast<std::uint32_t>(streamOffset));
    AppendLittle32(&block, 0);
    AppendLittle32(&block, static_cast<std::uint32_t>(width));
    AppendLittle32(&block, static_cast<std::uint32_t>(height));
    AppendLittle32(&block, 0);
    AppendLittle32(&block, 0);
    AppendLittle32(&block, static_cast<std::uint32_t>(kind));
    block += QByteArray(8, '\0');
    return block + stream;
}

// An item record; `numberFields` and `dataStart` count from its first byte.
struct ItemRecord {
    std::int32_t type = 0;
    QByteArray bytes;
    std::vector<int> numberFields;
    int dataStart = 0;
};

inline QByteArray Tag(const char* magic, std::uint16_t version = 1)
{
    QByteArray tag(magic, 4);
    AppendLittle16(&tag, version);
    return tag;
}

inline ItemRecord ImageItem(int firstData = 10, int secondData = 6)
{
    QByteArray record(581, '\x11');
    PutLittle32(&record, 4, static_cast<std::uint32_t>(581 + firstData));
    PutLittle32(&record, 8, static_cast<std::uint32_t>(secondData));
    return {1, Tag("FLII") + record + QByteArray(firstData + secondData, '\x22'), {10, 14}, 6 + 581};
}

inline ItemRecord TextItem(const QString& text)
{
    QByteArray record(232, '\0');
    PutLittle32(&record, 8, static_cast<std::uint32_t>(text.size() * 2));
    return {4, Tag("FLTI") + record + Utf16Field(text, static_cast<int>(text.size())), {14}, 6 + 232};
}

inline ItemRecord ClipartItem(bool withImage)
{
    QByteArray record(36, '\0');
    PutLittle32(&record, 32, withImage ? 1 : 0);
    ItemRecord item{16, Tag("FLCI") + record, {}, 6 + 36};
    if (withImage) {
        const ItemRecord image = ImageItem();
        for (int field : image.numberFields)
            item.numberFields.push_back(static_cast<int>(item.bytes.size()) + field);
        item.bytes += image.bytes;
    }
    return item;
}

// Values in 1/254 inch: centre and size; the frame data follows the record.
inline ItemRecord FrameItem(const QByteArray& frameData, std::int32_t cx = 1000, std::int32_t cy = 1400,
                            std::int32_t width = 2000, std::int32_t height = 2800)
{
    QByteArray record(32, '\0');
    PutLittle32(&record, 8, static_cast<std::uint32_t>(frameData.size()));
    PutLittle32(&record, 12, static_cast<std::uint32_t>(cx));
    PutLittle32(&record, 16, static_cast<std::uint32_t>(cy));
    PutLittle32(&record, 20, static_cast<std::uint32_t>(width));
    PutLittle32(&record, 24, static_cast<std::uint32_t>(height));
    // The stream offset of the image block at the start of the data too.
    return {32, Tag("FLFI") + record + frameData, {14, 6 + 32 + 12}, 6 + 32};
}

// Header, thumbnail, the 4-byte table, the item table, then the records.
inline CraftedFile PageFile(const std::vector<ItemRecord>& items, const QByteArray& thumbnail = Jpeg(8, 8),
                            const char* magic = "FLDF", std::uint16_t version = 1)
{
    CraftedFile file;
    QByteArray& b = file.bytes;
    const int count = static_cast<int>(items.size());
    b += QByteArray(magic, 4);
    AppendLittle16(&b, version);
    b += QByteArray(32, '\0');
    AppendLittle32(&b, static_cast<std::uint32_t>(count));
    b += QByteArray(5, '\0');
    AppendLittle32(&b, 55);
    AppendLittle32(&b, static_cast<std::uint32_t>(thumbnail.size()));
    b += thumbnail;
    const int table = static_cast<int>(b.size());
    b += QByteArray(count * 4, '\x01');
    const int itemTable = static_cast<int>(b.size());
    b += QByteArray(count * 8, '\0');
    file.numberFields = {38, 47, 51};
    file.boundaries = {0, 4, 6, 38, 42, 47, 51, 55, table, itemTable};
    for (int i = 0; i < count; ++i) {
        const int at = static_cast<int>(b.size());
        PutLittle32(&b, itemTable + 8 * i, static_cast<std::uint32_t>(items[i].type));
        PutLittle32(&b, itemTable + 8 * i + 4, static_cast<std::uint32_t>(at));
        file.numberFields.push_back(itemTable + 8 * i + 4);
        for (int field : items[i].numberFields)
            file.numberFields.push_back(at + field);
        file.boundaries.insert(file.boundaries.end(), {at, at + 6, at + items[i].dataStart});
        b += items[i].bytes;
    }
    return file;
}

}  // namespace previous

}  // namespace crafted
