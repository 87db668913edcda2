/*
 * Exercises how picture frames, PNG data under names ending in .dnf, are written, read back,
 * scaled and placed. Tests paint a picture with transparent holes, save it in a temporary folder
 * and read it back through FrameFiles, while others put hand-made bytes or text into the file to
 * reach the refusals. A window is held as fractions of the picture, taken from a list in the file
 * or, without a sound list, from the transparent regions. Placing turns these fractions into
 * integer edges on a target rectangle. The last two tests read the frames in the install folder
 * instead.
 */
#include "platform/frames/FrameFiles.h"
#include "platform/files/SpecialFolders.h"

#include "support/PngBuilder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRect>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using platform::FrameFileInfo;
using platform::FrameFiles;
using platform::FrameWindow;
using platform::kFrameWindowRecordBytes;
using platform::PlacedFrame;

namespace {

// An opaque picture with fully transparent rectangles.
QImage Artwork(int width, int height, const std::vector<QRect>& holes)
{
    // ARGB32 keeps colour and alpha apart, so a hole can be white with alpha 0 and a decoded pixel
    // can be compared with the exact fill colour.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgba(150, 40, 60, 255));
    // QRect's right() and bottom() are the last pixels inside, hence the <= in both loops: {20,
    // 20, 70, 60} clears columns 20 to 89 and rows 20 to 79.
    for (const QRect& hole : holes)
        for (int y = hole.top(); y <= hole.bottom(); ++y)
            for (int x = hole.left(); x <= hole.right(); ++x)
                image.setPixel(x, y, qRgba(255, 255, 255, 0));
    return image;
}

// Gives the window expected for a hole found by its transparency, with angle 0. The 1 added to
// right() and bottom() turns the last pixel inside into the edge behind it: {10, 10, 30, 20} in a
// picture of 100 x 80 has right() 39 and bottom() 29, which give 0.4 and 0.375.
FrameWindow Fractions(const QRect& hole, int width, int height)
{
    return {double(hole.left()) / width, double(hole.top()) / height, double(hole.right() + 1) / width,
            double(hole.bottom() + 1) / height, 0};
}

using testfiles::PngBuilder;

// Reads one little-endian 32-bit field out of the packed records, which lie one after another,
// kFrameWindowRecordBytes apart. The offset counts bytes from the start of the window's own
// record. Callers check windowRecords.size() or windowCount first, since nothing here stops a read
// past the end.
std::int32_t RecordField(const PlacedFrame& placed, int window, int offset)
{
    return qFromLittleEndian<std::int32_t>(placed.windowRecords.data() + window * kFrameWindowRecordBytes + offset);
}

// The edges follow the angle at offset 32, in the order left, top, right, bottom. They are
// absolute positions in the target's coordinates, not distances from its corner.
std::array<std::int32_t, 4> RecordEdges(const PlacedFrame& placed, int window)
{
    return {RecordField(placed, window, 36), RecordField(placed, window, 40), RecordField(placed, window, 44),
            RecordField(placed, window, 48)};
}

// googletest builds a new fixture for each test, so each gets its own folder and names such as
// frame.dnf can recur between tests. QTemporaryDir deletes the folder with its files when the
// fixture goes.
class FrameFilesTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return folder_.filePath(QString::fromLatin1(name)).toStdString(); }

    // Opening with WriteOnly empties an existing file, so a name can be reused within a test. The
    // QFile closes as the function returns, which flushes the bytes before the caller reads the
    // path.
    std::string WriteBytes(const char* name, const QByteArray& bytes) const
    {
        QFile file(QString::fromStdString(PathOf(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return PathOf(name);
    }

    // A PNG with the given window text, written by Qt, not through FrameFiles.
    std::string WriteWithText(const char* name, const QImage& picture, const QString& windows) const
    {
        // setText detaches this copy from the caller's picture, so one picture can serve for many
        // texts without collecting them.
        QImage image = picture;
        image.setText(QStringLiteral("FLWindows"), windows);
        EXPECT_TRUE(QImageWriter(QString::fromStdString(PathOf(name)), "png").write(image));
        return PathOf(name);
    }

    QTemporaryDir folder_;
};

TEST_F(FrameFilesTest, TwoWindowFramePlacedOnTwoRectangles)
{
    // The windows match the two holes exactly: columns 20 to 89 of 200 are 0.1 to 0.45. The
    // negative angle shows that the sign survives both the file and the record.
    const std::vector<FrameWindow> windows{{0.1, 0.2, 0.45, 0.8, 0}, {0.55, 0.2, 0.9, 0.8, -1500}};
    const std::string path = PathOf("two.dnf");
    ASSERT_TRUE(FrameFiles::Write(path, Artwork(200, 100, {{20, 20, 70, 60}, {110, 20, 70, 60}}), 150, windows));
    EXPECT_EQ(FrameFiles::Windows(path), windows);

    struct Case {
        FlRect target;
        QSize pixels;
        std::array<std::int32_t, 4> first;
        std::array<std::int32_t, 4> second;
    };
    // Targets are in hundredths of a millimetre and pictures come out at 72 dpi, whatever the 150
    // dpi in the file: 25400 * 72 / 2540 = 720. The second target does not start at zero, so its
    // offset must be added: the left edge is 1000 + 0.1 * 5080 = 1508 and the top edge 2000 + 0.2
    // * 2540 = 2508.
    const Case cases[] = {
        {{0, 0, 25400, 12700}, {720, 360}, {2540, 2540, 11430, 10160}, {13970, 2540, 22860, 10160}},
        {{1000, 2000, 6080, 4540}, {144, 72}, {1508, 2508, 3286, 4032}, {3794, 2508, 5572, 4032}},
    };
    for (const Case& c : cases) {
        const std::optional<PlacedFrame> placed = FrameFiles::DecodeForRect(path, c.target);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->picture.size(), c.pixels);
        EXPECT_EQ(placed->picture.format(), QImage::Format_ARGB32);
        ASSERT_EQ(placed->windowCount, 2);
        ASSERT_EQ(placed->windowRecords.size(), std::size_t(2 * kFrameWindowRecordBytes));
        EXPECT_EQ(RecordField(*placed, 0, 32), 0);
        EXPECT_EQ(RecordField(*placed, 1, 32), -1500);
        EXPECT_EQ(RecordEdges(*placed, 0), c.first);
        EXPECT_EQ(RecordEdges(*placed, 1), c.second);
        // The 32 bytes ahead of the angle must be zero in both records.
        for (int window = 0; window < 2; ++window)
            for (int offset = 0; offset < 32; ++offset)
                EXPECT_EQ(placed->windowRecords[std::size_t(window * kFrameWindowRecordBytes + offset)], 0);
    }
}

TEST_F(FrameFilesTest, PlacedPictureSidesRoundAsMulDivToAtLeastOnePixel)
{
    const std::string path = PathOf("frame.dnf");
    ASSERT_TRUE(FrameFiles::Write(path, Artwork(40, 30, {{5, 5, 10, 10}}), 72, {}));
    struct Case {
        FlRect target;
        QSize pixels;
    };
    // A side is its length * 72 / 2540, rounded to the nearest pixel and raised to 1 if that gives
    // 0. So 17 units give 0.48 and still one pixel, and one unit decides between 720 and 721. The
    // flipped target runs from 500 to -2040, a length of 2540, and gives a positive 72.
    const Case cases[] = {
        {{0, 0, 17, 17}, {1, 1}},         // 0.48 pixels
        {{0, 0, 35, 2540}, {1, 72}},      // 0.99
        {{0, 0, 25418, 25417}, {721, 720}}, // 720.51 and 720.48
        {{500, 9000, -2040, 6460}, {72, 72}}, // flipped
    };
    for (const Case& c : cases) {
        const std::optional<PlacedFrame> placed = FrameFiles::DecodeForRect(path, c.target);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->picture.size(), c.pixels) << c.target.right << "," << c.target.bottom;
    }
    // A target without width or height is refused, not raised to one pixel as a merely tiny one
    // is.
    EXPECT_FALSE(FrameFiles::DecodeForRect(path, {100, 100, 100, 5000}));
    EXPECT_FALSE(FrameFiles::DecodeForRect(path, {0, 0, 5000, 0}));
    // Each side is 4294967294 units long, more than 32 bits can hold with a sign, so the length
    // has to be taken in a wider type for this to be refused.
    EXPECT_FALSE(FrameFiles::DecodeForRect(path, {-2147483647, -2147483647, 2147483647, 2147483647}))
        << "a picture beyond reason is refused";
}

TEST_F(FrameFilesTest, DecodeScalesTheLongerSide)
{
    const std::string path = PathOf("frame.dnf");
    ASSERT_TRUE(FrameFiles::Write(path, Artwork(300, 120, {{10, 10, 50, 50}}), 96, {}));
    // Zero or a negative length asks for the picture in its own size.
    EXPECT_EQ(FrameFiles::Decode(path, 0).size(), QSize(300, 120));
    EXPECT_EQ(FrameFiles::Decode(path, -5).size(), QSize(300, 120));
    // The longer side gets the given length and the shorter one follows: 120 * 100 / 300 = 40.
    // With a length of 1 the shorter side would be 0.4 pixels and is held at 1.
    EXPECT_EQ(FrameFiles::Decode(path, 100).size(), QSize(100, 40));
    EXPECT_EQ(FrameFiles::Decode(path, 600).size(), QSize(600, 240));
    EXPECT_EQ(FrameFiles::Decode(path, 1).size(), QSize(1, 1));
    EXPECT_EQ(FrameFiles::Decode(path, 100).format(), QImage::Format_ARGB32);
    // A size that cannot be made gives a null picture, which callers must check for.
    EXPECT_TRUE(FrameFiles::Decode(path, 2000000000).isNull());
    const QImage own = FrameFiles::Decode(path, 0);
    EXPECT_EQ(qAlpha(own.pixel(20, 20)), 0);
    EXPECT_EQ(own.pixel(100, 100), qRgba(150, 40, 60, 255));
}

TEST_F(FrameFilesTest, TurnedWindowComesFromTheList)
{
    // The list deliberately disagrees with the hole, which covers only 0.4 to 0.6 each way.
    // Getting 2500, 3000, 7500 and 7000 on a target of 10000 therefore proves that a sound list
    // wins over the transparent regions, and that the edges are stored unturned beside the angle.
    const std::vector<FrameWindow> windows{{0.25, 0.3, 0.75, 0.7, 4550}};
    const std::string path = PathOf("turned.dnf");
    ASSERT_TRUE(FrameFiles::Write(path, Artwork(100, 100, {{40, 40, 20, 20}}), 150, windows));
    EXPECT_EQ(FrameFiles::Windows(path), windows);
    const std::optional<PlacedFrame> placed = FrameFiles::DecodeForRect(path, {0, 0, 10000, 10000});
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->windowCount, 1);
    EXPECT_EQ(RecordField(*placed, 0, 32), 4550);
    EXPECT_EQ(RecordEdges(*placed, 0), (std::array<std::int32_t, 4>{2500, 3000, 7500, 7000}));
}

TEST_F(FrameFilesTest, WithoutListWindowsAreTheTransparentRegionsInReadingOrder)
{
    // 100 x 80 = 8000 pixels: a region under 8 pixels is a speck.
    const QRect right{60, 10, 30, 20};
    // Listed after the right-hand hole on purpose: both have top 10, so the result must order them
    // by their left edge.
    const QRect left{10, 10, 30, 20};
    const QRect diagonalA{10, 50, 10, 10};
    const QRect diagonalB{20, 60, 10, 10}; // touches A only at a corner
    // 8 pixels out of 8000, so the limit itself still counts as a window.
    const QRect line{95, 40, 1, 8};        // exactly a thousandth
    const QRect speck{80, 70, 1, 7};
    const QRect corner{98, 0, 2, 2};       // a speck at the picture's edge
    const std::string path = PathOf("detect.dnf");
    // The empty window list leaves the file without one, which sends Windows to the transparent
    // regions.
    ASSERT_TRUE(FrameFiles::Write(path, Artwork(100, 80, {right, left, diagonalA, diagonalB, line, speck, corner}),
                                  96, {}));
    // Sorted by top edge, then by left: tops 10, 10, 40, 50 and 60. The two diagonal squares stay
    // separate windows, and the specks of 7 and 4 pixels are gone.
    const std::vector<FrameWindow> expected{Fractions(left, 100, 80), Fractions(right, 100, 80),
                                            Fractions(line, 100, 80), Fractions(diagonalA, 100, 80),
                                            Fractions(diagonalB, 100, 80)};
    EXPECT_EQ(FrameFiles::Windows(path), expected);
    const std::optional<PlacedFrame> placed = FrameFiles::DecodeForRect(path, {0, 0, 1000, 800});
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->windowCount, 5);
    EXPECT_EQ(RecordEdges(*placed, 0), (std::array<std::int32_t, 4>{100, 100, 400, 300}));
}

TEST_F(FrameFilesTest, RegionsJoinOnlyThroughEdges)
{
    // An L of two rectangles is one window, its bounding box.
    QImage picture = Artwork(50, 50, {{5, 5, 10, 30}, {15, 25, 20, 10}});
    // The two parts share the edge between columns 14 and 15 over rows 25 to 34. The joined box
    // also covers the opaque area at its upper right, so a window's box need not be transparent
    // throughout.
    const std::string path = PathOf("l.dnf");
    ASSERT_TRUE(FrameFiles::Write(path, picture, 96, {}));
    EXPECT_EQ(FrameFiles::Windows(path), (std::vector<FrameWindow>{Fractions({5, 5, 30, 30}, 50, 50)}));
}

TEST_F(FrameFilesTest, PictureWithoutTransparencyHasNoWindows)
{
    // RGB32 has no alpha channel. Such a picture must give an empty list, which is a success and
    // differs from the empty optional of an unreadable file.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const std::string path = PathOf("plain.dnf");
    ASSERT_TRUE(FrameFiles::Write(path, picture, 96, {}));
    EXPECT_EQ(FrameFiles::Windows(path), std::vector<FrameWindow>{});
    const std::optional<PlacedFrame> placed = FrameFiles::DecodeForRect(path, {0, 0, 1000, 1000});
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->windowCount, 0);
    EXPECT_TRUE(placed->windowRecords.empty());
}

TEST_F(FrameFilesTest, InfoGivesTheResolutionOr72Dpi)
{
    const std::string written = PathOf("written.dnf");
    ASSERT_TRUE(FrameFiles::Write(written, Artwork(30, 20, {}), 150, {}));
    struct Case {
        const char* name;
        std::string path;
        double dpi;
    };
    // 72 dpi stands in whenever the resolution is absent, has no unit, is zero or comes after the
    // pixel data. 11811 dots per metre * 0.0254 is 299.9994 dpi, and 150 dpi is 5905.5 dots per
    // metre, so either rounding stays within the tolerance of 0.02.
    const Case cases[] = {
        {"written at 150 dpi", written, 150},
        {"no pHYs", WriteBytes("none.dnf", PngBuilder().Header(7, 5).Pixels().Bytes()), 72},
        {"pHYs of 300 dpi", WriteBytes("300.dnf", PngBuilder().Header(7, 5).Resolution(11811, 1).Pixels().Bytes()),
         300},
        {"pHYs without unit",
         WriteBytes("aspect.dnf", PngBuilder().Header(7, 5).Resolution(11811, 0).Pixels().Bytes()), 72},
        {"pHYs of zero", WriteBytes("zero.dnf", PngBuilder().Header(7, 5).Resolution(0, 1).Pixels().Bytes()), 72},
        {"pHYs after the data",
         WriteBytes("late.dnf", PngBuilder().Header(7, 5).Pixels().Resolution(11811, 1).Bytes()), 72},
    };
    for (const Case& c : cases) {
        const std::optional<FrameFileInfo> info = FrameFiles::Info(c.path);
        ASSERT_TRUE(info) << c.name;
        // Files keep dots per metre, so a written resolution comes back rounded.
        EXPECT_NEAR(info->dpiX, c.dpi, 0.02) << c.name;
        EXPECT_NEAR(info->dpiY, c.dpi, 0.02) << c.name;
        EXPECT_EQ(info->width, c.path == written ? 30 : 7) << c.name;
        EXPECT_EQ(info->height, c.path == written ? 20 : 5) << c.name;
    }
}

TEST_F(FrameFilesTest, UnsoundWindowListFallsBackToTheTransparentRegions)
{
    const QImage picture = Artwork(100, 50, {{10, 10, 20, 20}});
    const std::vector<FrameWindow> detected{Fractions({10, 10, 20, 20}, 100, 50)};
    // A sound line whose window differs from the hole. If it were kept when a later line is bad,
    // the result would no longer equal the detected window: one bad line rejects the whole list.
    const QString good = QStringLiteral("0.5,0.1,0.9,0.9,0\n");
    // Covers a wrong number of fields, numbers that are not finite, edges outside 0 to 1, empty or
    // reversed rectangles, and angles that are not whole or lie beyond 36000 either way. Sound
    // lines are refused too if there are far too many, here 5000 with 90,000 characters, and a
    // list of blank lines counts as no list.
    const QString texts[] = {
        QStringLiteral("0.1,0.1,0.5"),
        QStringLiteral("0.1,0.1,0.5,0.5,0,7"),
        QStringLiteral("0.1,0.1,0.5,0.5,"),
        QStringLiteral("nan,0.1,0.5,0.5,0"),
        QStringLiteral("0.1,0.1,inf,0.5,0"),
        QStringLiteral("-0.1,0.1,0.5,0.5,0"),
        QStringLiteral("0.1,0.1,1.5,0.5,0"),
        QStringLiteral("0.5,0.1,0.5,0.6,0"),
        QStringLiteral("0.1,0.6,0.5,0.5,0"),
        QStringLiteral("0.1,0.1,0.5,0.5,36001"),
        QStringLiteral("0.1,0.1,0.5,0.5,-36001"),
        QStringLiteral("0.1,0.1,0.5,0.5,12.5"),
        QStringLiteral("0.1,0.1,0.5,0.5,99999999999"),
        QStringLiteral("0,1;0,1;0,5;0,5;0"),
        QStringLiteral("0.1x,0.1,0.5,0.5,0"),
        good + QStringLiteral("0.1,0.1,0.5,0.5,abc\n"),
        good.repeated(5000),
        QStringLiteral("\n \n"),
    };
    int index = 0;
    for (const QString& text : texts) {
        const std::string path = WriteWithText(("bad" + std::to_string(index++) + ".dnf").c_str(), picture, text);
        EXPECT_EQ(FrameFiles::Windows(path), detected) << text.left(60).toStdString();
    }
}

TEST_F(FrameFilesTest, SoundWindowListIsReadAsWritten)
{
    const QImage picture = Artwork(100, 50, {{10, 10, 20, 20}});
    // Spaces around numbers, a carriage return and blank lines are tolerated. The values sit on
    // the limits, edges at 0 and 1 and angles at 36000 and -36000, which are all still accepted.
    const std::string path = WriteWithText(
        "good.dnf", picture, QStringLiteral(" 0.5 , 0 ,1,0.25, -36000\r\n\n0,0.5,0.25,1,36000\n"));
    EXPECT_EQ(FrameFiles::Windows(path),
              (std::vector<FrameWindow>{{0.5, 0, 1, 0.25, -36000}, {0, 0.5, 0.25, 1, 36000}}));
}

TEST_F(FrameFilesTest, HostileFilesFailWithoutHarm)
{
    const std::string written = PathOf("whole.dnf");
    ASSERT_TRUE(FrameFiles::Write(written, Artwork(300, 200, {{10, 10, 50, 50}}), 150, {}));
    QFile whole(QString::fromStdString(written));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    struct Case {
        const char* name;
        QByteArray bytes;
        bool hasInfo;
    };
    // The last field tells whether Info succeeds: it needs a readable header but no pixels, so a
    // file cut in half or claiming 100000 x 100000 still has its info. Cutting at 20 bytes ends
    // inside the header, after the width. Sides of 0x7FFFFFFF are refused even by Info.
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"garbage", QByteArray(5000, '\x5A'), false},
        {"signature only", bytes.left(8), false},
        {"truncated in the header", bytes.left(20), false},
        {"truncated in the pixels", bytes.left(bytes.size() / 2), true},
        {"enormous claimed size", PngBuilder().Header(100000, 100000).FewPixels().Bytes(), true},
        {"just above the pixel limit", PngBuilder().Header(10001, 10000).FewPixels().Bytes(), true},
        {"beyond any size", PngBuilder().Header(0x7FFFFFFF, 0x7FFFFFFF).FewPixels().Bytes(), false},
    };
    for (const Case& c : cases) {
        const std::string path = WriteBytes("hostile.dnf", c.bytes);
        EXPECT_TRUE(FrameFiles::Decode(path, 0).isNull()) << c.name;
        EXPECT_TRUE(FrameFiles::Decode(path, 100).isNull()) << c.name;
        EXPECT_FALSE(FrameFiles::DecodeForRect(path, {0, 0, 1000, 1000})) << c.name;
        // Windows gives an empty optional here, not an empty list, because without pixels it
        // cannot know the transparent regions.
        EXPECT_FALSE(FrameFiles::Windows(path)) << c.name;
        EXPECT_EQ(FrameFiles::Info(path).has_value(), c.hasInfo) << c.name;
    }
    EXPECT_FALSE(FrameFiles::Info(PathOf("missing.dnf")));
    EXPECT_FALSE(FrameFiles::Windows(PathOf("missing.dnf")));
}

TEST_F(FrameFilesTest, WriteRefusesWhatCannotBeReadBackAndKeepsTheOldFile)
{
    const std::string path = PathOf("kept.dnf");
    const std::vector<FrameWindow> windows{{0.1, 0.1, 0.5, 0.5, 0}};
    ASSERT_TRUE(FrameFiles::Write(path, Artwork(40, 40, {}), 96, windows));
    struct Case {
        const char* name;
        QImage picture;
        double dpi;
        std::vector<FrameWindow> windows;
    };
    // 1e12 dpi would be about 3.9e13 dots per metre, more than an int holds. The window limits are
    // the ones applied on reading, so whatever Write accepts is not later rejected as an unsound
    // list.
    const Case cases[] = {
        {"null picture", QImage(), 96, {}},
        {"no resolution", Artwork(10, 10, {}), 0, {}},
        {"negative resolution", Artwork(10, 10, {}), -96, {}},
        {"resolution beyond int", Artwork(10, 10, {}), 1e12, {}},
        {"window turned past a full turn", Artwork(10, 10, {}), 96, {{0.1, 0.1, 0.5, 0.5, 36001}}},
        {"window outside the picture", Artwork(10, 10, {}), 96, {{0.1, 0.1, 1.5, 0.5, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(FrameFiles::Write(path, c.picture, c.dpi, c.windows)) << c.name;
    // After six refusals the first file must still be there with its list and its width of 40,
    // where the refused pictures are 10 wide. A refusal must therefore come before the old file is
    // touched.
    EXPECT_EQ(FrameFiles::Windows(path), windows);
    EXPECT_EQ(FrameFiles::Info(path)->width, 40);
    EXPECT_FALSE(FrameFiles::Write(PathOf("no/such/folder.dnf"), Artwork(10, 10, {}), 96, {}));
}

TEST(ShippedFrames, LoadWithTheirWindows)
{
    // These two tests need the installed frames in place and no temporary folder, so they do not
    // use the fixture.
    const std::string folder = platform::SpecialFolders::InstallFolder() + "/PageTemplates/Frames/";
    struct Case {
        const char* name;
        QSize pixels;
        std::size_t windows;
    };
    // 1240 x 1754 pixels at 150 dpi is an A4 page, upright in the first and third frame and lying
    // in the second.
    const Case cases[] = {
        {"Frame-OneWindow.dnf", {1240, 1754}, 1},
        {"Frame-TwoWindows.dnf", {1754, 1240}, 2},
        {"Frame-TurnedWindow.dnf", {1240, 1754}, 1},
    };
    for (const Case& c : cases) {
        const std::string path = folder + c.name;
        const std::optional<FrameFileInfo> info = FrameFiles::Info(path);
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(QSize(info->width, info->height), c.pixels) << c.name;
        EXPECT_NEAR(info->dpiX, 150, 0.02) << c.name;
        const std::optional<std::vector<FrameWindow>> windows = FrameFiles::Windows(path);
        ASSERT_TRUE(windows) << c.name;
        EXPECT_EQ(windows->size(), c.windows) << c.name;
    }
}

TEST(ShippedFrames, TurnedWindowIsATurnedTransparentRectangle)
{
    const std::string path = platform::SpecialFolders::InstallFolder() + "/PageTemplates/Frames/Frame-TurnedWindow.dnf";
    const std::optional<std::vector<FrameWindow>> windows = FrameFiles::Windows(path);
    ASSERT_TRUE(windows);
    ASSERT_EQ(windows->size(), 1u);
    // The rectangle is stored unturned, and the angle of 4550 is in hundredths of a degree.
    const FrameWindow& w = windows->front();
    EXPECT_EQ(w.angle, 4550);
    const QImage picture = FrameFiles::Decode(path, 0);
    const double left = w.left * picture.width();
    const double top = w.top * picture.height();
    const double right = w.right * picture.width();
    const double bottom = w.bottom * picture.height();
    // The centre stays put under the turn, so it must be transparent at any angle.
    EXPECT_EQ(qAlpha(picture.pixel(int((left + right) / 2), int((top + bottom) / 2))), 0);
    // Turned by about 45 degrees, the listed rectangle's corners lie outside the
    // window and the middles of its sides inside.
    for (const QPoint corner : {QPoint(int(left) + 3, int(top) + 3), QPoint(int(right) - 3, int(bottom) - 3)})
        EXPECT_EQ(qAlpha(picture.pixel(corner)), 255) << corner.x() << "," << corner.y();
    // For a square of side s, the corner is 0.71 s from the centre but the turned square reaches
    // only about 0.5 s that way, while towards a side's middle it reaches about 0.7 s. An unturned
    // hole would fail the corner checks above.
    EXPECT_EQ(qAlpha(picture.pixel(int((left + right) / 2), int(top) + 3)), 0);
}

}  // namespace
