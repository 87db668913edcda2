// Damaged and hostile inputs to every reader of outside bytes in common/:
// each must answer its failure result cleanly (the sanitizers catch any
// read outside the input).

#include "common/CFLPolyImagePro.h"
#include "common/DibConversion.h"
#include "common/ExifSummary.h"
#include "common/ImageExifInfo.h"
#include "common/JpegDibDecoder.h"
#include "platform/gfx/Bitmap.h"
#include "support/CraftedInputs.h"
#include "support/ImageFilesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

using platform::MovableMemory;

namespace {

// One block to try: a header and the number of bytes that follow it, with the verdict that all
// three DIB readers in the test must share.
struct DibCase {
    const char* name;
    DibInfoHeader header;
    std::int64_t dataBytes;  // after the header; negative: the block is cut inside the header
    bool readable;
};

// The fields not named here keep the defaults of DibInfoHeader. The readable rows rely on those
// defaults forming an acceptable header, so a change there shows up in the first two rows.
DibInfoHeader Header(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t colorsUsed = 0)
{
    DibInfoHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = bits;
    header.biClrUsed = colorsUsed;
    return header;
}

// Takes the header by value, so a row can wrap Header(...) and spoil one field while the others
// stay acceptable.
DibInfoHeader WithSize(DibInfoHeader header, std::uint32_t size)
{
    header.biSize = size;
    return header;
}

DibInfoHeader WithCompression(DibInfoHeader header, std::uint32_t compression)
{
    header.biCompression = compression;
    return header;
}

TEST(DibReadersRobustness, RefuseEveryBlockTheirHeaderDoesNotDescribe)
{
    // As 32-bit numbers these limits overflow in the obvious sums: a row of kMaxInt 32-bit pixels
    // needs four times that many bytes, and kMinInt has no positive counterpart, so a top-down
    // height cannot simply be negated.
    constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
    // A 24-bit row of 3 pixels takes 9 bytes, padded to 12, so two rows need 24 and 23 are
    // refused. At 8 bits the row pads from 3 to 4, after a table of 4 bytes a colour. With no
    // colour count the table has 256 entries, 1024 bytes, so 100 bytes end inside it. Most refused
    // rows carry 64 or 2000 bytes, more than a plain 3x2 picture needs, so the refusal must come
    // from the odd field and not from a lack of data.
    const DibCase cases[] = {
        {"whole 3x2 24-bit", Header(3, 2, 24), 2 * 12, true},
        {"whole top-down 8-bit, 2 colours", Header(3, -2, 8, 2), 8 + 2 * 4, true},
        {"cut inside the header", Header(3, 2, 24), -20, false},
        {"cut one byte short", Header(3, 2, 24), 2 * 12 - 1, false},
        {"cut inside the colour table", Header(3, 2, 8), 100, false},
        {"zero width", Header(0, 2, 24), 64, false},
        {"negative width", Header(-3, 2, 24), 64, false},
        {"zero height", Header(3, 0, 24), 64, false},
        {"huge width", Header(kMaxInt, 1, 32), 64, false},
        {"huge height", Header(1, kMaxInt, 32), 64, false},
        {"most negative height", Header(1, kMinInt, 32), 64, false},
        {"huge both", Header(100000, 100000, 24), 64, false},
        {"bit count 7", Header(3, 2, 7), 64, false},
        {"bit count 0", Header(3, 2, 0), 64, false},
        {"300 colours", Header(3, 2, 8, 300), 2000, false},
        {"huge colour count", Header(3, 2, 8, 0xFFFFFFFF), 2000, false},
        {"core header", WithSize(Header(3, 2, 24), 12), 64, false},
        {"header size near 4 GB", WithSize(Header(3, 2, 24), 0xFFFFFFF0), 64, false},
        {"header longer than the block", WithSize(Header(3, 2, 24), 4000), 64, false},
        {"bit fields", WithCompression(Header(3, 2, 32), kDibCompressionBitFields), 64, false},
        {"run-length compressed", WithCompression(Header(3, 2, 8), 1), 2000, false},
    };
    for (const DibCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The sum is made in signed numbers before the cast, because dataBytes may be negative:
        // -20 gives a block 20 bytes shorter than the header.
        const std::size_t blockBytes = static_cast<std::size_t>(std::int64_t{sizeof(DibInfoHeader)} + test.dataBytes);
        // The buffer holds at least a whole header, so the copy below fits even when the block is
        // declared shorter. The size is rounded up to whole words (63 bytes take 16 words), and
        // 32-bit elements give the alignment the header needs for the cast.
        std::vector<std::uint32_t> words(
            (std::max<std::size_t>(blockBytes, sizeof(DibInfoHeader)) + 3) / 4, 0xFFFFFFFF);
        std::memcpy(words.data(), &test.header, sizeof test.header);
        const auto* header = reinterpret_cast<const DibInfoHeader*>(words.data());
        // The reader learns the true length only from blockBytes; for a block cut inside its
        // header the buffer behind the pointer is longer than that.
        EXPECT_EQ(!DibToImage(header, blockBytes).isNull(), test.readable);

        // The same bytes as a block of movable memory, as templates and the
        // clipboard hand them over.
        const PackedDib dib = MovableMemory::Allocate(blockBytes);
        ASSERT_NE(dib, nullptr);
        // Only blockBytes are copied, so a cut block lacks its last bytes here too. The two
        // readers below get no length argument and must take the limit from the block itself.
        std::memcpy(MovableMemory::Lock(dib), words.data(), blockBytes);
        MovableMemory::Unlock(dib);
        EXPECT_EQ(DibToGdiplusBitmap(dib, gfx::PixelFormat::Argb32) != nullptr, test.readable);
        EXPECT_EQ(!DibToDeviceBitmap(dib).isNull(), test.readable);
        MovableMemory::Free(dib);
    }
}

// A stream and whether it must decode; the same verdict holds with and without a target size.
struct JpegCase {
    const char* name;
    QByteArray bytes;
    bool decodable;
};

// The array comes in by value and detaches when written, so the caller's stream stays whole and
// calls can be nested to change two bytes. The position must lie inside the array.
QByteArray WithByte(QByteArray bytes, int at, char value)
{
    bytes[at] = value;
    return bytes;
}

TEST(JpegDibDecoderRobustness, RefusesDamagedStreamsWithoutCrashing)
{
    const QByteArray jpeg = crafted::Jpeg();
    // Offsets in the rows count from the 0xFF of a marker: marker 2 bytes, length 2, then for a
    // frame the precision at +4, height at +5, width at +7 and component count at +9. For a
    // Huffman table, +4 holds class and number, so 0x70 is class 7.
    const int frame = crafted::FindMarker(jpeg, 0xC0);
    const int table = crafted::FindMarker(jpeg, 0xC4);
    // A stream starts with its start marker, so a found frame or table lies beyond 0. Without this
    // check the rows would patch bytes at meaningless places.
    ASSERT_GT(frame, 0);
    ASSERT_GT(table, 0);
    // Bytes 4 and 5 are the length of the first segment, after the two-byte start marker and the
    // segment's own marker. A length counts its own two bytes, so 1 is impossible, yet that stream
    // must still decode; 65535 runs past the end and must not. The 65535 x 65535 frame exceeds
    // libjpeg's limit of 65500 a side.
    const JpegCase cases[] = {
        {"whole", jpeg, true},
        {"after a 128-byte prefix", QByteArray(128, 'x') + jpeg, true},
        {"empty", QByteArray(), false},
        {"one byte", jpeg.left(1), false},
        {"start of image only", jpeg.left(2), false},
        {"cut in the first segment", jpeg.left(5), false},
        {"cut in the frame header", jpeg.left(frame + 6), false},
        {"cut after the headers", jpeg.left(crafted::FindMarker(jpeg, 0xDA)), false},
        {"prefix then cut", QByteArray(128, 'x') + jpeg.left(frame + 4), false},
        {"no start of image", jpeg.mid(2), false},
        {"zero width", crafted::WithFrameSize(jpeg, 0, 8), false},
        {"zero height", crafted::WithFrameSize(jpeg, 16, 0), false},
        {"larger than the library allows", crafted::WithFrameSize(jpeg, 65535, 65535), false},
        {"frame marker made unknown", WithByte(jpeg, frame + 1, static_cast<char>(0xC8)), false},
        {"segment length 1, stepped over", WithByte(WithByte(jpeg, 4, 0), 5, 1), true},
        {"segment longer than the stream", WithByte(WithByte(jpeg, 4, '\xFF'), 5, '\xFF'), false},
        {"component count 0", WithByte(jpeg, frame + 9, 0), false},
        {"precision 12", WithByte(jpeg, frame + 4, 12), false},
        {"Huffman table class 7", WithByte(jpeg, table + 4, 0x70), false},
    };
    const FlSize small{4, 4};
    for (const JpegCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto* data = reinterpret_cast<const std::uint8_t*>(test.bytes.constData());
        // Null asks for the picture's own size, the other for a fitted one, so both paths meet
        // each stream. The cast gives the braced list a single element type.
        for (const FlSize* target : {static_cast<const FlSize*>(nullptr), &small}) {
            const PackedDib dib = DecodeJpegToDibFit(data, static_cast<std::size_t>(test.bytes.size()), target);
            EXPECT_EQ(dib != nullptr, test.decodable);
            // Reached for refused streams as well, where the handle is null.
            MovableMemory::Free(dib);
        }
    }
}

// A stream cut inside its picture data is completed by the decoder; whatever
// it answers, it reads nothing past the end.
TEST(JpegDibDecoderRobustness, ReadsNothingPastTheEndOfACutStream)
{
    // The picture is 64 x 64, so one target makes the decoder shrink and the other makes it
    // enlarge.
    const FlSize smaller{5, 5};
    const FlSize larger{200, 200};
    for (const bool grey : {false, true}) {
        const QByteArray jpeg = crafted::Jpeg(64, 64, grey);
        const int scan = crafted::FindMarker(jpeg, 0xDA);
        ASSERT_GT(scan, 0);
        // The cuts fall inside the scan header (+4 keeps only marker and length), shortly after
        // it, further into the stream, and just before the last two bytes, where the end marker
        // stands.
        for (const int cut :
            {scan + 4, scan + 20, static_cast<int>(jpeg.size()) / 2 + 40, static_cast<int>(jpeg.size()) - 2}) {
            for (const FlSize* target : {static_cast<const FlSize*>(nullptr), &smaller, &larger}) {
                SCOPED_TRACE(testing::Message()
                    << (grey ? "grey" : "colour") << " cut at " << cut << " to " << (target ? target->cx : 64));
                // The shortened copy has its own buffer, so a read past the cut cannot land
                // unnoticed in the rest of the full stream.
                const QByteArray bytes = jpeg.left(cut);
                const PackedDib dib = DecodeJpegToDibFit(
                    reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size(), target);
                // Both answers are accepted. If there is a picture, it must have the full size
                // asked for: picture and targets are square, so the fitted width equals the
                // target's width.
                if (dib) {
                    const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
                    EXPECT_EQ(header->biWidth, target ? target->cx : 64);
                    MovableMemory::Unlock(dib);
                }
                MovableMemory::Free(dib);
            }
        }
    }
}

class ExifSummaryRobustness : public ImageFilesFixture { };

// Runs each block through the summary readers, the file information readers and the thumbnail
// reader, first wrapped in a JPEG and then alone. What the blocks say is not checked, only that
// texts end inside their fields and results stay within the known codes.
TEST_F(ExifSummaryRobustness, HostileExifGivesBoundedTextsAndCleanResults)
{
    std::vector<crafted::NamedBytes> files;
    for (const crafted::NamedBytes& block : crafted::HostileExifBlocks()) {
        files.push_back({block.name, crafted::ExifJpeg(block.bytes)});
        files.push_back({block.name, block.bytes});  // the block as a TIFF file of its own
    }
    for (const crafted::NamedBytes& test : files) {
        SCOPED_TRACE(test.name);
        // A JPEG starts with FF D8 and a TIFF block does not, so the first bytes tell the two
        // kinds of entry apart and choose the file's extension.
        const bool jpeg = test.bytes.startsWith("\xFF\xD8");
        SCOPED_TRACE(jpeg ? "in a JPEG" : "as a TIFF file");
        const std::string path = Write(jpeg ? "hostile.jpg" : "hostile.tif", test.bytes);

        EXIF_SUMMARY_INFO summary{};
        // The result is left unchecked, since either answer is acceptable here; the texts must be
        // terminated in both cases.
        ReadExifSummary(path.c_str(), &summary);
        // strnlen answers 256 when it meets no NUL in the first 256 bytes, so a smaller answer
        // proves the text is terminated.
        for (const char* field :
            {summary.fileName, summary.description, summary.make, summary.model, summary.artist, summary.copyright1,
                summary.copyright2, summary.userComment, summary.exifVersionText, summary.sizeTypeName})
            EXPECT_LT(strnlen(field, 256), 256u);
        EXPECT_LT(strnlen(summary.dateTimeOriginal, sizeof summary.dateTimeOriginal), sizeof summary.dateTimeOriginal);

        // Each reader gets its own zeroed record, so no text left by an earlier reader can hide
        // what this one does.
        EXIF_SUMMARY_INFO library{};
        const int polyImage = ReadExifSummaryWithPolyImage(path.c_str(), &library);
        EXPECT_TRUE(polyImage == 0 || polyImage == 6);
        EXIF_SUMMARY_INFO bitmap{};
        // Here the container alone decides: 0 for a JPEG whatever its Exif block holds, 6 for the
        // bare block.
        EXPECT_EQ(ReadExifSummaryWithGdiplus(path.c_str(), &bitmap), jpeg ? 0 : 6);

        const ImageExifInfo info(path.c_str());
        EXPECT_LT(strnlen(info.dateTime, sizeof info.dateTime), sizeof info.dateTime);
        ImageExifInfo record;
        CFLPolyImagePro polyImageLibrary;
        const int fileInfo = polyImageLibrary.GetImageFileInfo(path.c_str(), &record, 0);
        EXPECT_TRUE(fileInfo == 0 || fileInfo == -1);

        // The handle starts as null so that a failing call that leaves it alone still passes the
        // check: result 0 and a handle must come together. The test owns the handle and frees it.
        PackedDib thumbnail = nullptr;
        const int thumbnailResult = ExiftoolReadThumbnail(path.c_str(), &thumbnail);
        EXPECT_EQ(thumbnailResult == 0, thumbnail != nullptr);
        MovableMemory::Free(thumbnail);
    }
}

TEST_F(ExifSummaryRobustness, ATextWithoutItsNulIsReadToTheEndOfItsCount)
{
    // The directory has one entry, hence the 1. Text longer than four bytes does not fit in a TIFF
    // entry, so the entry holds the offset of the tail instead.
    const std::uint32_t tail = crafted::TailOffset(1);
    const std::string path
        = Write("make.jpg", crafted::ExifJpeg(crafted::Tiff({{271, gfx::kPropertyTypeAscii, 5, tail}}, "Maker!")));
    // The count of 5 covers "Maker" without a NUL; the "!" behind it lies in the file but outside
    // the count and must not appear.
    EXIF_SUMMARY_INFO summary{};
    ASSERT_TRUE(ReadExifSummary(path.c_str(), &summary));
    EXPECT_STREQ(summary.make, "Maker");

    const std::string longer = Write("longer.jpg",
        crafted::ExifJpeg(crafted::Tiff({{271, gfx::kPropertyTypeAscii, 300, tail}}, QByteArray(300, 'M'))));
    ASSERT_TRUE(ReadExifSummary(longer.c_str(), &summary));
    // 300 letters are cut to 255, which leaves room for the NUL in a field of 256.
    EXPECT_EQ(std::string(summary.make), std::string(255, 'M'));
}

}  // namespace
