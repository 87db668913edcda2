#include "platform/images/JpegExifFields.h"

#include "platform/images/TiffFileBytes.h"

#include "support/ExifTestPicture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

using platform::JpegExifFields;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A JPEG head in the big-endian byte order exiv2 never writes: an Exif
// segment (make "Nikon", orientation 3, an Exif directory with colour space
// 0xFFFF and version "0221"), then a 640 x 480 frame header with 2 x 1
// sampling, the scan and the end.
class BigEndianJpeg {
public:
    BigEndianJpeg()
    {
        Bytes tiff = {'M', 'M', 0, 42, 0, 0, 0, 8};
        // The main directory at 8: three entries, then no next directory.
        U16(&tiff, 3);
        Entry(&tiff, 0x010F, 2, 6, 50);      // make, text at 50
        Entry(&tiff, 0x0112, 3, 1, 3 << 16);  // orientation, in place
        Entry(&tiff, 0x8769, 4, 1, 56);      // the Exif directory at 56
        U32(&tiff, 0);
        tiff.resize(50);
        for (char c : std::string("Nikon", 6))
            tiff.push_back(static_cast<std::uint8_t>(c));
        // The Exif directory at 56.
        U16(&tiff, 2);
        Entry(&tiff, 0xA001, 3, 1, 0xFFFFu << 16);
        Entry(&tiff, 0x9000, 7, 4, '0' << 24 | '2' << 16 | '2' << 8 | '1');
        U32(&tiff, 0);

        bytes = {0xFF, 0xD8, 0xFF, 0xE1};
        U16(&bytes, static_cast<std::uint16_t>(2 + 6 + tiff.size()));
        for (char c : std::string("Exif\0\0", 6))
            bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.insert(bytes.end(), tiff.begin(), tiff.end());
        frameAt = bytes.size();
        const Bytes frame = {0xFF, 0xC0, 0, 17, 8, 0x01, 0xE0, 0x02, 0x80, 3, 1, 0x21, 0, 2, 0x11, 1, 3, 0x11, 1};
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        const Bytes scan = {0xFF, 0xDA, 0, 12, 3, 1, 0, 2, 0x11, 3, 0x11, 0, 63, 0, 0x12, 0x34, 0xFF, 0xD9};
        bytes.insert(bytes.end(), scan.begin(), scan.end());
    }

    // Writes a big-endian number at a place inside the TIFF structure.
    void PutU32(std::size_t tiffOffset, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[exifAt + 6 + tiffOffset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
    void PutU16(std::size_t tiffOffset, std::uint16_t value)
    {
        bytes[exifAt + 6 + tiffOffset] = static_cast<std::uint8_t>(value >> 8);
        bytes[exifAt + 6 + tiffOffset + 1] = static_cast<std::uint8_t>(value);
    }

    Bytes bytes;
    // Where the segment's body and the frame header begin in the file, and
    // where the entries of the two directories lie in the TIFF structure.
    static constexpr std::size_t exifAt = 6;
    std::size_t frameAt = 0;
    static constexpr std::size_t mainDirectoryAt = 10;
    static constexpr std::size_t exifDirectoryAt = 58;

private:
    static void U16(Bytes* out, std::uint16_t value)
    {
        out->push_back(static_cast<std::uint8_t>(value >> 8));
        out->push_back(static_cast<std::uint8_t>(value));
    }
    static void U32(Bytes* out, std::uint32_t value)
    {
        U16(out, static_cast<std::uint16_t>(value >> 16));
        U16(out, static_cast<std::uint16_t>(value));
    }
    static void Entry(Bytes* out, std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value)
    {
        U16(out, tag);
        U16(out, type);
        U32(out, count);
        U32(out, value);
    }
};

JpegExifFields Read(const Bytes& bytes) { return JpegExifFields::Read(bytes.data(), bytes.size()); }

}  // namespace

TEST(JpegExifFieldsTest, TheFieldsOfAFileExiv2WroteAreRead)
{
    QTemporaryDir folder;
    const std::string path = (folder.path() + "/exif.jpg").toStdString();
    ExifTestValues values;
    values.version = "0230";
    values.colorSpace = 0xFFFF;
    values.orientation = 8;
    values.thumbnail = true;
    ASSERT_TRUE(WriteExifTestJpeg(path, values));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();

    const JpegExifFields fields =
        JpegExifFields::Read(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size()));
    EXPECT_TRUE(fields.jpeg);
    EXPECT_TRUE(fields.hasExif);
    EXPECT_EQ(fields.frameWidth, 40);
    EXPECT_EQ(fields.frameHeight, 20);
    EXPECT_EQ(fields.samplingH, 2);
    EXPECT_EQ(fields.samplingV, 2);
    EXPECT_EQ(fields.orientation, 8);
    EXPECT_TRUE(fields.hasColorSpace);
    EXPECT_EQ(fields.colorSpace, 0xFFFF);
    EXPECT_EQ(fields.make, "Maker");
    EXPECT_EQ(fields.dateTimeOriginal, "2024:05:06 07:08:10");
    ASSERT_TRUE(fields.hasExifVersion);
    EXPECT_EQ(std::string(fields.exifVersion, 4), "0230");
}

TEST(JpegExifFieldsTest, BigEndianSegmentsAndPlainFilesAreRead)
{
    const BigEndianJpeg jpeg;
    const JpegExifFields fields = Read(jpeg.bytes);
    EXPECT_TRUE(fields.hasExif);
    EXPECT_EQ(fields.frameWidth, 640);
    EXPECT_EQ(fields.frameHeight, 480);
    EXPECT_EQ(fields.samplingH, 2);
    EXPECT_EQ(fields.samplingV, 1);
    EXPECT_EQ(fields.orientation, 3);
    EXPECT_EQ(fields.colorSpace, 0xFFFF);
    EXPECT_EQ(fields.make, "Nikon");
    EXPECT_EQ(std::string(fields.exifVersion, 4), "0221");
    EXPECT_TRUE(fields.dateTimeOriginal.empty());

    // Without the Exif segment: the frame, nothing else.
    Bytes plain = {0xFF, 0xD8};
    plain.insert(plain.end(), jpeg.bytes.begin() + static_cast<long>(jpeg.frameAt), jpeg.bytes.end());
    const JpegExifFields without = Read(plain);
    EXPECT_TRUE(without.jpeg);
    EXPECT_FALSE(without.hasExif);
    EXPECT_EQ(without.frameWidth, 640);
    EXPECT_EQ(without.orientation, 0);

    EXPECT_FALSE(Read(Bytes{'G', 'I', 'F', '8', '9', 'a'}).jpeg);
    EXPECT_FALSE(JpegExifFields::Read(nullptr, 0).jpeg);
}

// Damage never leads outside the bytes nor round in circles; what lies
// before it is still read.
TEST(JpegExifFieldsTest, DamagedSegmentsGiveWhatPrecedesTheDamage)
{
    const BigEndianJpeg whole;
    // Every cut of the file, each in a buffer of its own size.
    for (std::size_t size = 0; size <= whole.bytes.size(); ++size) {
        const Bytes cut(whole.bytes.begin(), whole.bytes.begin() + static_cast<long>(size));
        Read(cut);
    }

    struct Row {
        const char* what;
        void (*damage)(BigEndianJpeg*);
        std::uint16_t orientation;
        const char* make;
        std::uint16_t colorSpace;
    };
    const Row rows[] = {
        {"the make's text far beyond the end", [](BigEndianJpeg* j) { j->PutU32(j->mainDirectoryAt + 8, 0xFFFFFFF0u); },
         3, "", 0xFFFF},
        {"a count whose size overflows 32 bits",
         [](BigEndianJpeg* j) { j->PutU32(j->mainDirectoryAt + 12 + 4, 0x80000001u); }, 0, "Nikon", 0xFFFF},
        {"the Exif directory is the main one", [](BigEndianJpeg* j) { j->PutU32(j->mainDirectoryAt + 24 + 8, 8); }, 3,
         "Nikon", 0},
        {"the Exif directory beyond the end",
         [](BigEndianJpeg* j) { j->PutU32(j->mainDirectoryAt + 24 + 8, 0x7FFFFFFFu); }, 3, "Nikon", 0},
        {"more entries than the bytes hold", [](BigEndianJpeg* j) { j->PutU16(j->exifDirectoryAt - 2, 0xFFFF); }, 3,
         "Nikon", 0xFFFF},
        {"the main directory beyond the end", [](BigEndianJpeg* j) { j->PutU32(4, 0xFFFFFFFFu); }, 0, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BigEndianJpeg jpeg;
        row.damage(&jpeg);
        const JpegExifFields fields = Read(jpeg.bytes);
        EXPECT_EQ(fields.orientation, row.orientation);
        EXPECT_EQ(fields.make, row.make);
        EXPECT_EQ(fields.colorSpace, row.colorSpace);
        EXPECT_EQ(fields.frameWidth, 640) << "the frame header after the segment";
    }
}

namespace {

// A little-endian TIFF file: its main directory at 8 holding `entries`, then
// `values` at the offset the entries were given for it.
struct LittleTiff {
    Bytes bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};

    void U16(std::uint16_t value)
    {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value)
    {
        U16(static_cast<std::uint16_t>(value));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value)
    {
        U16(tag);
        U16(type);
        U32(count);
        U32(value);
    }
    // Where the values begin after a directory of `count` entries.
    static std::uint32_t ValuesAt(std::uint32_t count) { return 8 + 2 + 12 * count + 4; }
};

// A file read by seeks that counts the bytes asked of it.
class CountingBuffer : public std::stringbuf {
public:
    explicit CountingBuffer(const Bytes& bytes)
        : std::stringbuf(std::string(bytes.begin(), bytes.end()), std::ios::in)
    {
    }
    std::uint64_t read = 0;

protected:
    std::streamsize xsgetn(char* out, std::streamsize count) override
    {
        const std::streamsize got = std::stringbuf::xsgetn(out, count);
        read += static_cast<std::uint64_t>(std::max<std::streamsize>(got, 0));
        return got;
    }
};

}  // namespace

// A directory of 65,000 entries, copies of the make, the orientation and the
// colour space each pointing somewhere else in a file of some megabytes, is
// read about once over: the bytes read stay a small multiple of the
// directory's, and the first make is the one read.
TEST(JpegExifFieldsTest, AHugeDirectoryOfCopiesIsReadInBoundedBytes)
{
    constexpr std::uint32_t kEntries = 65000;
    constexpr std::uint32_t kSpread = 3'000'000;
    const std::uint32_t values = LittleTiff::ValuesAt(kEntries);
    LittleTiff tiff;
    tiff.U16(static_cast<std::uint16_t>(kEntries));
    tiff.Entry(0x010F, 2, 6, values);  // the first make: "Canon"
    for (std::uint32_t i = 1; i < kEntries; ++i) {
        const std::uint32_t elsewhere = values + 8 + (i * 4099u) % kSpread;
        const std::uint16_t tags[] = {0x010F, 0x0112, 0xA001};
        tiff.Entry(tags[i % 3], i % 3 == 0 ? 2 : 3, i % 3 == 0 ? 5000 : 3, elsewhere);
    }
    tiff.U32(0);
    for (const char c : std::string("Canon", 6))
        tiff.bytes.push_back(static_cast<std::uint8_t>(c));
    tiff.bytes.resize(tiff.bytes.size() + 2 + kSpread + 5000, 'x');

    CountingBuffer buffer(tiff.bytes);
    std::istream in(&buffer);
    const JpegExifFields fields = JpegExifFields::ReadTiff(platform::TiffFileBytes(in));
    EXPECT_TRUE(fields.hasExif);
    EXPECT_EQ(fields.make, "Canon");
    const std::uint64_t directory = 12u * kEntries;
    EXPECT_LE(buffer.read, 2 * directory) << "of a directory of " << directory << " bytes";
}

// A text is read no further than the field the photo's record keeps, and a
// make given twice is read once, the first, as the Exif library finds it.
TEST(JpegExifFieldsTest, TextsAreReadToTheFieldKeptAndTheFirstMakeCounts)
{
    const std::uint32_t values = LittleTiff::ValuesAt(2);
    LittleTiff tiff;
    tiff.U16(2);
    tiff.Entry(0x010F, 2, 100000, values);      // a make without end
    tiff.Entry(0x010F, 2, 7, values + 100000);  // a second one: "Second"
    tiff.U32(0);
    tiff.bytes.resize(values + 100000, 'm');
    for (const char c : std::string("Second", 7))
        tiff.bytes.push_back(static_cast<std::uint8_t>(c));

    CountingBuffer buffer(tiff.bytes);
    std::istream in(&buffer);
    const JpegExifFields fields = JpegExifFields::ReadTiff(platform::TiffFileBytes(in));
    EXPECT_EQ(fields.make, std::string(JpegExifFields::kMaxMakeBytes, 'm'));
    EXPECT_LT(buffer.read, 3u * 4096) << "the make's whole count was read";
    EXPECT_EQ(JpegExifFields::ReadTiff(tiff.bytes.data(), tiff.bytes.size()).make, fields.make);
}
