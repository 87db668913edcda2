/*
 * Checks the JPEG to DIB decoder on pictures that Qt encodes in memory, so no sample files are
 * needed. EncodeJpeg makes the stream, Decode runs the decoder, and Facts copies out what the
 * tests compare and frees the DIB, so no test holds a handle. ChosenScale instead drives libjpeg
 * itself, to see the reduced size picked before any pixel is decoded. The last test feeds spoiled
 * streams and expects null.
 */
#include "common/JpegDibDecoder.h"

#include "common/DibInfoHeader.h"
#include "support/ImageFilesFixture.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstring>
#include <vector>

namespace {

QByteArray EncodeJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // High quality keeps the decoded colours close to the originals, which the colour limits
    // further down depend on.
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// The zero defaults are also what Decode returns after a failure, so size checks then fail and
// topRow is empty.
struct DibFacts {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<std::uint8_t> topRow;
};

// Takes over the handle, which must not be null, and frees it; everything needed is copied out
// first.
DibFacts Facts(PackedDib dib)
{
    DibFacts facts;
    const auto* header = static_cast<const DibInfoHeader*>(platform::MovableMemory::Lock(dib));
    facts.width = header->biWidth;
    facts.height = header->biHeight;
    facts.bits = header->biBitCount;
    // Rows are padded to 4 bytes: 33 pixels of 24 bits are 792 bits, which gives 25 words or 100
    // bytes.
    const std::size_t stride = ((std::size_t(facts.bits) * facts.width + 31) / 32) * 4;
    // The rows are taken to follow the header directly, which holds for 24-bit pictures without a
    // colour table.
    const auto* rows = reinterpret_cast<const std::uint8_t*>(header) + header->biSize;
    // A DIB with positive height is stored bottom row first, so the top row is the last one.
    const std::uint8_t* top = rows + stride * std::size_t(facts.height - 1);
    facts.topRow.assign(top, top + stride);
    platform::MovableMemory::Unlock(dib);
    platform::MovableMemory::Free(dib);
    return facts;
}

DibFacts Decode(const QByteArray& jpeg, const FlSize* target)
{
    const PackedDib dib
        = DecodeJpegToDibFit(reinterpret_cast<const std::uint8_t*>(jpeg.constData()), jpeg.size(), target);
    EXPECT_TRUE(dib);
    return dib ? Facts(dib) : DibFacts{};
}

// The output size the library chooses for the target.
QSize ChosenScale(const QByteArray& jpeg, int targetWidth, int targetHeight)
{
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the decoder is created. libjpeg's standard one
    // ends the program on a fatal error, so this helper is only for streams known to be whole.
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&decoder, TRUE);
    // Needs the header read first, as the scale is chosen from the picture's size; no
    // decompression is started.
    ChooseJpegScale(&decoder, targetWidth, targetHeight);
    const QSize size(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height));
    jpeg_destroy_decompress(&decoder);
    return size;
}

TEST(JpegDibDecoder, ScalesDownByPowersOfTwoWhileTwiceTheTarget)
{
    const QByteArray large = EncodeJpeg(ImageFilesFixture::Gradient(1600, 1200));
    // The sizes fit halving while the picture exceeds twice the target: 1600 goes to 800 and 400,
    // exactly twice 200, and stops. In the square, 250 still exceeds 200 and becomes 125.
    EXPECT_EQ(ChosenScale(large, 200, 150), QSize(400, 300));
    EXPECT_EQ(ChosenScale(large, 1600, 1200), QSize(1600, 1200));
    const QByteArray square = EncodeJpeg(ImageFilesFixture::Gradient(1000, 1000));
    EXPECT_EQ(ChosenScale(square, 100, 100), QSize(125, 125));
}

TEST(JpegDibDecoder, FitsBlocksOfSeveralSizesIntoTheTarget)
{
    // The smaller ratio decides: 1600 x 1200 into 200 x 200 is scaled by 1/8 to 200 x 150. A side
    // that would round to nothing becomes 1, as does an empty target.
    const struct {
        int width;
        int height;
        FlSize target;
        int expectedWidth;
        int expectedHeight;
    } cases[] = {
        {1600, 1200, {200, 200}, 200, 150},
        {1000, 1000, {100, 100}, 100, 100},
        {64, 48, {640, 640}, 640, 480},  // enlarged
        {10000, 10, {100, 100}, 100, 1},   // would fit to no row at all
        {10, 3000, {100, 100}, 1, 100},
        {300, 200, {0, 0}, 1, 1},
    };
    for (const auto& c : cases) {
        const DibFacts facts = Decode(EncodeJpeg(ImageFilesFixture::Gradient(c.width, c.height)), &c.target);
        EXPECT_EQ(facts.width, c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(facts.height, c.expectedHeight) << c.width << " x " << c.height;
        EXPECT_EQ(facts.bits, 24);
    }
    const DibFacts own = Decode(EncodeJpeg(ImageFilesFixture::Gradient(33, 21)), nullptr);
    EXPECT_EQ(own.width, 33);
    EXPECT_EQ(own.height, 21);
}

TEST(JpegDibDecoder, WritesBlueGreenRedAndGreyAsThreeEqualSamples)
{
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(qRgb(250, 0, 0));
    const DibFacts colour = Decode(EncodeJpeg(red), nullptr);
    ASSERT_GE(colour.topRow.size(), 3u);
    // Byte 0 is blue and byte 2 red. The limits leave room for JPEG loss around 0 and 250.
    EXPECT_LT(colour.topRow[0], 20);
    EXPECT_GT(colour.topRow[2], 230);

    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(100);
    const DibFacts mono = Decode(EncodeJpeg(grey), nullptr);
    // A failed decode gives 0 bits, so this assertion also guards the indexing below.
    ASSERT_EQ(mono.bits, 24);
    EXPECT_EQ(mono.topRow[0], mono.topRow[1]);
    EXPECT_EQ(mono.topRow[1], mono.topRow[2]);
}

TEST(JpegDibDecoder, SkipsAPrefixOf128Bytes)
{
    const QByteArray jpeg = EncodeJpeg(ImageFilesFixture::Gradient(40, 30));
    const FlSize target{20, 20};
    const DibFacts plain = Decode(jpeg, &target);
    const DibFacts prefixed = Decode(QByteArray(128, 'x') + jpeg, &target);
    EXPECT_EQ(prefixed.width, plain.width);
    EXPECT_EQ(prefixed.topRow, plain.topRow);
}

TEST(JpegDibDecoder, RefusesBlocksThatAreNotJpegOrAreCorrupt)
{
    const QByteArray jpeg = EncodeJpeg(ImageFilesFixture::Gradient(40, 30));
    QByteArray corrupt = jpeg.left(2) + QByteArray(500, '\x42');
    QByteArray noStart = jpeg;
    noStart[0] = 'x';
    QByteArray badHeader = jpeg;
    // The start marker and the JFIF segment fill the first 20 bytes; what follows, where the
    // tables begin, is overwritten.
    for (int i = 20; i < 200 && i < badHeader.size(); ++i)
        badHeader[i] = '\xFF';
    const FlSize target{20, 20};
    for (const QByteArray& block : {corrupt, noStart, QByteArray("\xFF\xD8", 2), QByteArray("\xFF"), badHeader}) {
        EXPECT_EQ(DecodeJpegToDibFit(reinterpret_cast<const std::uint8_t*>(block.constData()), block.size(), &target),
                  nullptr)
            << block.size();
    }
    // A null pointer must be refused even though the length claims 100 bytes.
    EXPECT_EQ(DecodeJpegToDibFit(nullptr, 100, &target), nullptr);
}

}  // namespace
