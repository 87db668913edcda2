#include "platform/images/JpegFileWriter.h"

#include "platform/ColourProfile.h"
#include "platform/images/ImageFileWriters.h"
#include "support/FileBytes.h"
#include "support/ThreadNiceness.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kWidth = 97;
constexpr int kHeight = 61;
constexpr int kQuality = 90;

// Each channel runs its own way, so that a channel read from the wrong byte
// or a row from the wrong place shows; smooth, so JPEG keeps it closely.
QImage Picture(QImage::Format format)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 4, 255 - x - y));
    }
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(5906);
    return picture.convertToFormat(format);
}

int LargestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// The ids of this process's threads.
std::vector<int> ThreadIds()
{
    std::vector<int> ids;
    for (const QString& name : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids.push_back(name.toInt());
    return ids;
}

class JpegFileWriterTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return folder_.filePath(name).toStdString(); }
    static QImage Read(const std::string& path) { return QImage(QString::fromStdString(path)); }

    const std::vector<std::uint8_t> icc_ = platform::ColourProfile::ForColourSpace(1).Bytes();

private:
    QTemporaryDir folder_;
};

// The page picture's 32-bit rows go to the encoder as they lie; they must
// come out as the RGB copy made before did.
TEST_F(JpegFileWriterTest, ThirtyTwoBitRowsDecodeAsTheirRgbCopy)
{
    const QImage picture = Picture(QImage::Format_RGB32);
    ASSERT_TRUE(platform::WriteJpegFile(Path("direct.jpg"), picture, kQuality, icc_));
    ASSERT_TRUE(platform::WriteJpegFile(Path("copy.jpg"), picture.convertToFormat(QImage::Format_RGB888), kQuality,
                                        icc_));
    const QImage direct = Read(Path("direct.jpg"));
    const QImage copy = Read(Path("copy.jpg"));
    ASSERT_EQ(direct.size(), picture.size());
    ASSERT_EQ(copy.size(), picture.size());
    EXPECT_LE(LargestChannelDifference(direct, copy), 1);
    EXPECT_EQ(direct.dotsPerMeterX(), copy.dotsPerMeterX());
    EXPECT_EQ(direct.dotsPerMeterY(), copy.dotsPerMeterY());
    EXPECT_NE(direct.dotsPerMeterX(), direct.dotsPerMeterY());
    // Against the original, only JPEG's own loss remains.
    EXPECT_LE(LargestChannelDifference(direct, picture), 12);
}

// Rows handed over while the rest of the picture is still being drawn make
// the same file as the finished picture written at once, however the rows
// come.
TEST_F(JpegFileWriterTest, RowsWrittenWhileDrawingMakeTheWholePicturesFile)
{
    const QImage finished = Picture(QImage::Format_RGB32);
    ASSERT_TRUE(platform::WriteJpegFile(Path("whole.jpg"), finished, kQuality, icc_));
    const std::string whole = testfiles::ReadFile(Path("whole.jpg"));

    const struct {
        const char* name;
        std::vector<int> steps;
    } cases[] = {
        {"all at the end", {}},
        {"row by row", [] {
             std::vector<int> rows;
             for (int y = 1; y <= kHeight; ++y)
                 rows.push_back(y);
             return rows;
         }()},
        {"uneven, repeated and past the end", {0, 5, 5, 17, 16, 40, kHeight + 10}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(("rows" + std::to_string(n++) + ".jpg").c_str());
        QImage drawing(kWidth, kHeight, QImage::Format_RGB32);
        drawing.fill(Qt::black);
        drawing.setDotsPerMeterX(finished.dotsPerMeterX());
        drawing.setDotsPerMeterY(finished.dotsPerMeterY());
        platform::JpegFileWriter writer(path, drawing, kQuality, icc_);
        ASSERT_TRUE(writer.Start());
        int drawn = 0;
        for (const int step : c.steps) {
            for (; drawn < std::min(step, kHeight); ++drawn)
                std::memcpy(drawing.scanLine(drawn), finished.constScanLine(drawn),
                            static_cast<std::size_t>(finished.bytesPerLine()));
            writer.RowsFinished(step);
        }
        for (; drawn < kHeight; ++drawn)
            std::memcpy(drawing.scanLine(drawn), finished.constScanLine(drawn),
                        static_cast<std::size_t>(finished.bytesPerLine()));
        ASSERT_TRUE(writer.Finish());
        EXPECT_TRUE(testfiles::ReadFile(path) == whole) << "the file differs from the whole picture's";
    }
}

// The encoder gives way to the interface whichever thread starts it: it runs
// ten niceness steps below the interface while the calling thread keeps its
// own.
TEST_F(JpegFileWriterTest, TheEncoderRunsBelowThePriorityOfTheThreadThatStartsIt)
{
    const int here = getpriority(PRIO_PROCESS, 0);
    const std::vector<int> before = ThreadIds();
    QImage drawing = Picture(QImage::Format_RGB32);
    platform::JpegFileWriter writer(Path("lowered.jpg"), drawing, kQuality, icc_);
    ASSERT_TRUE(writer.Start());
    // No row is final yet: the encoder waits for one, alive.
    std::vector<int> encoders;
    for (const int id : ThreadIds()) {
        if (std::find(before.begin(), before.end(), id) == before.end())
            encoders.push_back(id);
    }
    ASSERT_FALSE(encoders.empty());
    // The encoder lowers itself first thing, once it runs.
    const auto lowered = [&] {
        return std::all_of(encoders.begin(), encoders.end(), [here](int id) {
            return getpriority(PRIO_PROCESS, static_cast<id_t>(id)) == WorkerNicenessBelow(here);
        });
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!lowered() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(lowered());
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), here);
}

TEST_F(JpegFileWriterTest, AWriterThatCannotStartOrIsDroppedLeavesNoFile)
{
    const QImage rgb32 = Picture(QImage::Format_RGB32);
    const QImage rgb888 = Picture(QImage::Format_RGB888);
    {
        platform::JpegFileWriter writer(Path("dropped.jpg"), rgb32, kQuality, {});
        ASSERT_TRUE(writer.Start());
        writer.RowsFinished(kHeight / 2);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("dropped.jpg")));

    EXPECT_FALSE(platform::JpegFileWriter(Path("no/folder.jpg"), rgb32, kQuality, {}).Start());
    EXPECT_FALSE(platform::JpegFileWriter(Path("rgb888.jpg"), rgb888, kQuality, {}).Start());
    EXPECT_FALSE(platform::JpegFileWriter(Path("null.jpg"), QImage(), kQuality, {}).Start());
    EXPECT_FALSE(std::filesystem::exists(Path("rgb888.jpg")));
    EXPECT_FALSE(std::filesystem::exists(Path("null.jpg")));
    // Finish without a start reports the failure.
    EXPECT_FALSE(platform::JpegFileWriter(Path("unstarted.jpg"), rgb32, kQuality, {}).Finish());
}

}  // namespace
