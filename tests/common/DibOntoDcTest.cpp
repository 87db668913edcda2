/*
 * Checks DIB reading and stretching on a hand-made 2 x 2 picture whose four pixels have different
 * colours, so swapped rows, columns or channels show. MakeDib writes the same rows in memory for
 * either sign of the height. DibToImage turns such a block into a QImage directly, while
 * StretchDibOntoDc draws it through a gfx::Dc onto a QImage whose pixels are read back. The byte
 * count passed beside the header is what lets both refuse a block that is too short.
 */
#include "common/DibOntoDc.h"

#include "common/DibConversion.h"
#include "platform/gfx/Dc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 2 x 2 DIB; rows padded to four bytes.
std::vector<std::uint8_t> MakeDib(int bits, bool bottomUp)
{
    DibInfoHeader header;
    header.biWidth = 2;
    header.biHeight = bottomUp ? 2 : -2;
    header.biBitCount = static_cast<std::uint16_t>(bits);
    const int bytesPerPixel = bits / 8;
    // At 24 bits a row of 2 * 3 = 6 bytes becomes (6 + 3) / 4 * 4 = 8; at 32 bits the 8 bytes stay
    // 8.
    const int rowBytes = (2 * bytesPerPixel + 3) / 4 * 4;
    std::vector<std::uint8_t> dib(sizeof header + 2 * rowBytes, 0);
    std::memcpy(dib.data(), &header, sizeof header);
    // Rows in memory order: first row blue then green, second red then white.
    const std::uint8_t pixels[2][2][4] = {{{255, 0, 0, 255}, {0, 255, 0, 128}},
                                          {{0, 0, 255, 255}, {255, 255, 255, 0}}};
    // At 24 bits the copy takes three of the four bytes, blue, green and red, so the fourth value
    // counts only at 32 bits.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 2; ++x)
            std::memcpy(dib.data() + sizeof header + row * rowBytes + x * bytesPerPixel, pixels[row][x],
                        bytesPerPixel);
    return dib;
}

TEST(DibOntoDc, ReadsBottomUpAndTopDownRows)
{
    for (const bool bottomUp : {true, false}) {
        const std::vector<std::uint8_t> dib = MakeDib(24, bottomUp);
        const QImage image =
            DibToImage(reinterpret_cast<const DibInfoHeader*>(dib.data()), dib.size());
        ASSERT_EQ(image.size(), QSize(2, 2));
        // A positive height stores the bottom row first, so memory row 0 appears at y = 1; with a
        // negative height it appears at y = 0.
        const int firstRow = bottomUp ? 1 : 0;
        EXPECT_EQ(image.pixel(0, firstRow), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(1, firstRow), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(0, 1 - firstRow), qRgb(255, 0, 0));
    }
}

TEST(DibOntoDc, ThirtyTwoBitsKeepAlpha)
{
    const std::vector<std::uint8_t> dib = MakeDib(32, false);
    const QImage image = DibToImage(reinterpret_cast<const DibInfoHeader*>(dib.data()), dib.size());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 255, 0, 128));
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

TEST(DibOntoDc, RefusesCompressedDibsAndShortBlocks)
{
    std::vector<std::uint8_t> dib = MakeDib(24, true);
    const auto* header = reinterpret_cast<const DibInfoHeader*>(dib.data());
    // One byte short of the pixel data, then too short for the header itself, then no header at
    // all.
    EXPECT_TRUE(DibToImage(header, dib.size() - 1).isNull());
    EXPECT_TRUE(DibToImage(header, 10).isNull());
    EXPECT_TRUE(DibToImage(nullptr, 100).isNull());
    // header points into dib, so changes made through this cast are seen by the next call.
    reinterpret_cast<DibInfoHeader*>(dib.data())->biCompression = 1;
    EXPECT_TRUE(DibToImage(header, dib.size()).isNull());
    // The compression is put back so that the width alone can cause the refusal: 0x7FFFFFFF pixels
    // of three bytes overflow a 32-bit row size.
    reinterpret_cast<DibInfoHeader*>(dib.data())->biCompression = kDibCompressionRgb;
    reinterpret_cast<DibInfoHeader*>(dib.data())->biWidth = 0x7FFFFFFF;
    EXPECT_TRUE(DibToImage(header, dib.size()).isNull());
}

TEST(DibOntoDc, StretchedSourceRowsOfBottomUpDibsCountFromTheBottom)
{
    for (const bool bottomUp : {true, false}) {
        const std::vector<std::uint8_t> dib = MakeDib(24, bottomUp);
        const auto* header = reinterpret_cast<const DibInfoHeader*>(dib.data());
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            gfx::Dc dc(&image);
            // The source row 0: the first row in memory either way.
            ASSERT_TRUE(StretchDibOntoDc(&dc, 0, 0, 10, 10, 0, 0, 2, 1, header, dib.size()));
            EXPECT_FALSE(StretchDibOntoDc(&dc, 0, 0, 10, 10, 0, 0, 2, 1, header, 20));
            EXPECT_FALSE(StretchDibOntoDc(nullptr, 0, 0, 10, 10, 0, 0, 2, 1, header, dib.size()));
        }
        // Two source pixels fill ten columns, five each, so x = 2 lies in the first and x = 7 in
        // the second.
        EXPECT_EQ(image.pixel(2, 5), qRgb(0, 0, 255)) << bottomUp;
        EXPECT_EQ(image.pixel(7, 5), qRgb(0, 255, 0)) << bottomUp;
    }
}

TEST(DibOntoDc, StretchingCopiesTheColoursOfThirtyTwoBitDibsWhateverTheirFourthByte)
{
    const std::vector<std::uint8_t> dib = MakeDib(32, false);
    QImage image(10, 10, QImage::Format_RGB32);
    // On black, blending by the fourth byte would show: the green pixel (128) would come out
    // darker and the white one (0) would stay black.
    image.fill(Qt::black);
    {
        gfx::Dc dc(&image);
        ASSERT_TRUE(StretchDibOntoDc(&dc, 0, 0, 10, 10, 0, 0, 2, 2,
                                     reinterpret_cast<const DibInfoHeader*>(dib.data()), dib.size()));
    }
    EXPECT_EQ(image.pixel(7, 2), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(7, 7), qRgb(255, 255, 255));
}

}  // namespace
