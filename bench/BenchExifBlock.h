/*
 * Builds an Exif block byte by byte and inserts it into an existing JPEG file. Helper functions
 * make fields, fields are gathered into directories, and Serialise writes a directory as its
 * entries followed by the values that do not fit in them. CameraExif works in two passes: it first
 * computes every offset with SizeOf, then serialises in the same order, so the two functions must
 * agree on sizes to the byte. AddCameraExif wraps the result in a segment header and rewrites the
 * file. The content depends only on the size and second passed in, so equal arguments describe the
 * same photo.
 */
#pragma once

// The Exif segment a camera writes into its JPEGs: the main directory with
// the camera's make, model and dates, an Exif directory of some thirty
// shooting values with a maker note of the camera's own (a directory of
// arrays, as the common makes write), a GPS directory, and a second
// directory with a 160 x 120 JPEG preview: some 20 KB, as cameras' are.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace exifblock {

using Bytes = std::vector<std::uint8_t>;

// The numbers are TIFF's own codes for field types and are written to the file as they are.
enum Type : std::uint16_t { kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7, kSRational = 10 };

struct Directory;

// One entry: its value's bytes (little-endian), or a directory it points to,
// or a directory laid out as its value (a maker note).
struct Field {
    // The order of the members matters: the helpers and the lists below initialise fields by
    // position.
    std::uint16_t tag = 0;
    std::uint16_t type = kByte;
    // Counted in units of the type, not in bytes: three rationals have count 3 and take 24 bytes.
    std::uint32_t count = 0;
    Bytes value;
    // At most one of the two pointers is set, and `value` is then empty. `pointsTo` writes only an
    // offset to a directory placed elsewhere; `holds` embeds the directory among this one's
    // values.
    Directory* pointsTo = nullptr;
    Directory* holds = nullptr;
};

struct Directory {
    std::vector<Field> fields;
    // Counted from the start of the TIFF structure; it must be set before any directory pointing
    // here is serialised.
    std::uint32_t offset = 0;
};

inline void Put16(Bytes* out, std::uint16_t v)
{
    out->push_back(static_cast<std::uint8_t>(v));
    out->push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes* out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Declared ahead because SizeOf and OutOfLineSize call each other for directories held in fields.
std::uint32_t SizeOf(const Directory& directory);

inline std::uint32_t OutOfLineSize(const Field& field)
{
    if (field.holds)
        return SizeOf(*field.holds);
    const auto size = static_cast<std::uint32_t>(field.value.size());
    // Up to 4 bytes fit in the entry itself and cost nothing extra. Longer values are padded to an
    // even length, so 5 bytes take 6 and the next value starts at an even offset.
    return size <= 4 ? 0 : size + (size & 1);
}

inline std::uint32_t SizeOf(const Directory& directory)
{
    // A 2-byte entry count, 12 bytes for each entry and the 4-byte link to the next directory.
    // Pointed-to directories add nothing here, so sizes are known before offsets are.
    std::uint32_t size = 2 + 12 * static_cast<std::uint32_t>(directory.fields.size()) + 4;
    for (const Field& field : directory.fields)
        size += OutOfLineSize(field);
    return size;
}

// The directory at `at` of the TIFF structure, its values after it.
inline Bytes Serialise(const Directory& directory, std::uint32_t at)
{
    Bytes head;
    Bytes tail;
    // Where the next out-of-line value will land. For 13 fields at offset 8 that is 8 + 2 + 156 +
    // 4 = 170.
    std::uint32_t data = at + 2 + 12 * static_cast<std::uint32_t>(directory.fields.size()) + 4;
    Put16(&head, static_cast<std::uint16_t>(directory.fields.size()));
    // Entries are written in list order and not sorted; TIFF wants tags ascending, so the lists
    // must be kept that way.
    for (const Field& field : directory.fields) {
        Put16(&head, field.tag);
        Put16(&head, field.type);
        Put32(&head, field.count);
        if (field.pointsTo) {
            // Read at this moment, which is why all offsets are assigned before the first call.
            Put32(&head, field.pointsTo->offset);
        } else if (field.holds) {
            Put32(&head, data);
            // Serialised for its final place, because offsets inside the held directory also count
            // from the start of the TIFF structure.
            const Bytes inner = Serialise(*field.holds, data);
            tail.insert(tail.end(), inner.begin(), inner.end());
            data += static_cast<std::uint32_t>(inner.size());
        } else if (field.value.size() <= 4) {
            Bytes inPlace = field.value;
            // A short value stands at the front of the 4 bytes with zeros after it: "N" becomes
            // 'N', 0, 0, 0.
            inPlace.resize(4, 0);
            head.insert(head.end(), inPlace.begin(), inPlace.end());
        } else {
            Put32(&head, data);
            tail.insert(tail.end(), field.value.begin(), field.value.end());
            if (field.value.size() & 1)
                tail.push_back(0);
            data += OutOfLineSize(field);
        }
    }
    // Zero means no next directory; CameraExif overwrites it for the main one.
    Put32(&head, 0);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

inline Field Ascii(std::uint16_t tag, const std::string& text)
{
    // The count includes the closing NUL, so an empty text still has count 1.
    Field field{tag, kAscii, static_cast<std::uint32_t>(text.size() + 1), Bytes(text.begin(), text.end())};
    field.value.push_back(0);
    return field;
}
inline Field Shorts(std::uint16_t tag, std::vector<std::uint16_t> values)
{
    Field field{tag, kShort, static_cast<std::uint32_t>(values.size()), {}};
    for (std::uint16_t v : values)
        Put16(&field.value, v);
    return field;
}
inline Field Long(std::uint16_t tag, std::uint32_t value)
{
    Field field{tag, kLong, 1, {}};
    Put32(&field.value, value);
    return field;
}
inline Field Rationals(std::uint16_t tag, std::vector<std::uint32_t> pairs, std::uint16_t type = kRational)
{
    // Numerators and denominators alternate, so `pairs` needs an even length: six numbers make
    // three rationals.
    Field field{tag, type, static_cast<std::uint32_t>(pairs.size() / 2), {}};
    for (std::uint32_t v : pairs)
        Put32(&field.value, v);
    return field;
}
inline Field Undefined(std::uint16_t tag, Bytes value)
{
    // Braces evaluate from left to right, so the size is read before the bytes are moved away.
    return Field{tag, kUndefined, static_cast<std::uint32_t>(value.size()), std::move(value)};
}
inline Field PointerTo(std::uint16_t tag, Directory* directory)
{
    Field field{tag, kLong, 1, {}};
    // Only the address is kept: the directory must live, with its offset set, until this field is
    // serialised.
    field.pointsTo = directory;
    return field;
}

// The APP1 segment's body ("Exif", two NULs and the TIFF structure) for a
// photo of the given size taken at the given second.
inline Bytes CameraExif(int width, int height, int second)
{
    // Starting at 10 keeps minutes and seconds at two digits without padding, for any second from
    // 0 up. Second 125 gives minute 10 + 2 and second 10 + 25, so 15:12:35.
    const std::string date = "2024:07:14 15:" + std::to_string(10 + second / 60 % 50) + ":" +
                             std::to_string(10 + second % 50);
    Directory maker;
    for (std::uint16_t tag = 1; tag <= 40; ++tag) {
        // A mix of lengths: every fourth tag has 48 values, other multiples of three have 9, and
        // the rest have one, which fits in its entry. Tag 12 meets both tests and gets 48.
        std::vector<std::uint16_t> values(tag % 4 == 0 ? 48 : tag % 3 == 0 ? 9 : 1);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<std::uint16_t>(tag * 37 + i * 11 + second);
        maker.fields.push_back(Shorts(tag, values));
    }
    maker.fields.push_back(Ascii(0x95, "EF24-105mm f/4L IS USM"));
    maker.fields.push_back(Undefined(0x4001, Bytes(8000, 0x5A)));

    Directory gps;
    gps.fields = {Field{0, kByte, 4, {2, 3, 0, 0}}, Ascii(1, "N"), Rationals(2, {52, 1, 22, 1, 1234, 100}),
                  Ascii(3, "E"), Rationals(4, {4, 1, 53, 1, 4321, 100}), Field{5, kByte, 1, {0}},
                  Rationals(6, {12, 1})};

    // A preview with the detail of a photo, so it is as large as cameras'.
    QImage previewPicture(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x)
            previewPicture.setPixel(x, y, qRgb((x * 7 + y * 3 + second) & 255, (x ^ y) * 5 & 255, (x * y + second) & 255));
    }
    QByteArray previewBytes;
    QBuffer buffer(&previewBytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded before the directories are built, because the preview's directory records the byte
    // count.
    previewPicture.save(&buffer, "JPG", 90);

    Directory exif;
    Directory first;
    Directory previewDirectory;
    exif.fields = {
        Rationals(0x829A, {1, 250}),
        Rationals(0x829D, {56, 10}),
        Shorts(0x8822, {3}),
        Shorts(0x8827, {400}),
        Undefined(0x9000, {'0', '2', '3', '0'}),
        Ascii(0x9003, date),
        Ascii(0x9004, date),
        Undefined(0x9101, {1, 2, 3, 0}),
        Rationals(0x9201, {7965784, 1000000}, kSRational),
        Rationals(0x9202, {4970854, 1000000}),
        Rationals(0x9204, {0, 1}, kSRational),
        Rationals(0x9205, {4, 1}),
        Shorts(0x9207, {5}),
        Shorts(0x9209, {16}),
        Rationals(0x920A, {50, 1}),
        Field{0x927C, kUndefined, SizeOf(maker), {}, nullptr, &maker},
        Undefined(0x9286, Bytes(264, 0)),
        Ascii(0x9290, "00"),
        Ascii(0x9291, "00"),
        Ascii(0x9292, "00"),
        Undefined(0xA000, {'0', '1', '0', '0'}),
        Shorts(0xA001, {1}),
        Long(0xA002, static_cast<std::uint32_t>(width)),
        Long(0xA003, static_cast<std::uint32_t>(height)),
        Rationals(0xA20E, {5760000, 1461}),
        Rationals(0xA20F, {3840000, 972}),
        Shorts(0xA210, {2}),
        Shorts(0xA401, {0}),
        Shorts(0xA402, {0}),
        Shorts(0xA403, {0}),
        Shorts(0xA406, {0}),
        Ascii(0xA431, "082024001234"),
        Ascii(0xA434, "EF24-105mm f/4L IS USM"),
    };
    first.fields = {
        Ascii(0x010F, "Canon"),
        Ascii(0x0110, "Canon EOS 5D Mark III"),
        Shorts(0x0112, {1}),
        Rationals(0x011A, {72, 1}),
        Rationals(0x011B, {72, 1}),
        Shorts(0x0128, {2}),
        Ascii(0x0131, "Firmware Version 1.3.5"),
        Ascii(0x0132, date),
        Ascii(0x013B, ""),
        Shorts(0x0213, {2}),
        Ascii(0x8298, ""),
        PointerTo(0x8769, &exif),
        PointerTo(0x8825, &gps),
    };
    // The offset in the fifth entry is not known yet. Zero holds its place, and as a Long sits
    // inside its entry, filling it in later does not change the directory's size.
    previewDirectory.fields = {Shorts(0x0103, {6}), Rationals(0x011A, {72, 1}), Rationals(0x011B, {72, 1}), Shorts(0x0128, {2}),
                      Long(0x0201, 0), Long(0x0202, static_cast<std::uint32_t>(previewBytes.size()))};

    // Laid out one after the other: the main directory, Exif, GPS, the
    // preview's directory, the preview.
    first.offset = 8;
    // Each offset is the previous one plus that directory's full size, starting after the 8-byte
    // TIFF header.
    exif.offset = first.offset + SizeOf(first);
    gps.offset = exif.offset + SizeOf(exif);
    previewDirectory.offset = gps.offset + SizeOf(gps);
    const std::uint32_t previewAt = previewDirectory.offset + SizeOf(previewDirectory);
    // Index 4 is the entry for 0x0201; adding a field before it would make this line replace the
    // wrong one.
    previewDirectory.fields[4] = Long(0x0201, previewAt);

    Bytes tiff = {'I', 'I', 42, 0};
    Put32(&tiff, first.offset);
    // Must keep the order in which the offsets were assigned, or the pointers would lead to the
    // wrong directories.
    for (Directory* directory : {&first, &exif, &gps, &previewDirectory}) {
        Bytes bytes = Serialise(*directory, directory->offset);
        tiff.insert(tiff.end(), bytes.begin(), bytes.end());
    }
    // The main directory names the preview's as the next one.
    const std::uint32_t next = first.offset + 2 + 12 * static_cast<std::uint32_t>(first.fields.size());
    for (int i = 0; i < 4; ++i)
        tiff[next + i] = static_cast<std::uint8_t>(previewDirectory.offset >> (8 * i));
    // Goes last, which is the place previewAt was computed for.
    tiff.insert(tiff.end(), previewBytes.begin(), previewBytes.end());

    // This prefix lies outside the TIFF structure, so no offset counts its 6 bytes.
    Bytes segment = {'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    return segment;
}

}  // namespace exifblock

// Puts a camera's Exif segment right after the start of the JPEG file.
inline bool AddCameraExif(const std::string& path, int width, int height, int second)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray jpeg = file.readAll();
    file.close();
    const exifblock::Bytes body = exifblock::CameraExif(width, height, second);
    // The segment's length field has 16 bits and counts its own two bytes, so the body may have at
    // most 65533. The file has not been changed when this answers false.
    if (jpeg.size() < 2 || body.size() + 2 > 0xFFFF)
        return false;
    QByteArray segment;
    segment.append(char(0xFF)).append(char(0xE1));
    // High byte first, unlike the little-endian TIFF data: a body of 20000 bytes gives 20002,
    // written as 0x4E 0x22.
    segment.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF));
    segment.append(reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()));
    // Position 2 lies just behind the two-byte start marker. Existing segments are not looked at,
    // so a second call adds a second block.
    jpeg.insert(2, segment);
    // Opening truncates the file, so after a failed write its old content is gone.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(jpeg) == jpeg.size();
}

}  // namespace bench
