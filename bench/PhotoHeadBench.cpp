// The orientation of a 12-megapixel camera JPEG (4000 x 3000, with a
// camera's Exif segment and preview) read from the photo's head, against
// decoding that photo, measured in the same run (goal: under 1 % of the
// decode). Beside it the whole file read into memory as the orientation was
// read before, and a TIFF file of the same picture whose directory lies
// after its pixels. The smoke run makes a 400 x 300 picture and decodes it
// once.
#include "BenchExifBlock.h"
#include "BenchScale.h"
#include "platform/gfx/Bitmap.h"
#include "platform/images/ExifOrientation.h"
#include "platform/images/ImageFileWriters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const int kWidth = bench::Scaled(4000, 400);
const int kHeight = bench::Scaled(3000, 300);

QImage Picture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = static_cast<uchar>(x / 16 + ((x * y) >> 9));
            row[3 * x + 1] = static_cast<uchar>(y / 12 + ((x ^ y) & 15));
            row[3 * x + 2] = static_cast<uchar>((x + y) / 32);
        }
    }
    return image;
}

struct Photos {
    QTemporaryDir folder;
    std::string jpeg = (folder.path() + "/IMG_0001.jpg").toStdString();
    std::string tiff = (folder.path() + "/IMG_0001.tif").toStdString();
    double decodeMs = 0;

    Photos()
    {
        gfx::Bitmap::RaiseImageAllocationLimit();
        const QImage picture = Picture();
        if (!platform::WriteJpegFile(jpeg, picture, 90, {}) || !bench::AddCameraExif(jpeg, kWidth, kHeight, 7)
            || !platform::WriteTiffFile(tiff, picture, {}))
            std::abort();
        QElapsedTimer timer;
        const int kDecodes = bench::Scaled(3, 1);
        timer.start();
        for (int i = 0; i < kDecodes; ++i) {
            if (QImage(QString::fromStdString(jpeg)).isNull())
                std::abort();
        }
        decodeMs = double(timer.nsecsElapsed()) / 1e6 / kDecodes;
    }
};

const Photos& ThePhotos()
{
    static const Photos photos;
    return photos;
}

// The time of one read, and its share of the photo's decode.
template <typename Read>
void AgainstDecode(benchmark::State& state, Read read)
{
    const Photos& photos = ThePhotos();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(read(photos));
    const double readMs = double(timer.nsecsElapsed()) / 1e6 / double(state.iterations());
    state.counters["decode_ms"] = photos.decodeMs;
    state.counters["percent_of_decode"] = 100 * readMs / photos.decodeMs;
}

void BM_JpegOrientationFromTheHead(benchmark::State& state)
{
    AgainstDecode(state, [](const Photos& photos) { return platform::ExifOrientation::ReadFile(photos.jpeg); });
}
BENCHMARK(BM_JpegOrientationFromTheHead)->Unit(benchmark::kMicrosecond);

void BM_JpegOrientationFromTheWholeFile(benchmark::State& state)
{
    AgainstDecode(state, [](const Photos& photos) {
        std::ifstream in(photos.jpeg, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return platform::ExifOrientation::Read(bytes.data(), bytes.size());
    });
}
BENCHMARK(BM_JpegOrientationFromTheWholeFile)->Unit(benchmark::kMicrosecond);

void BM_TiffOrientationBySeeks(benchmark::State& state)
{
    AgainstDecode(state, [](const Photos& photos) { return platform::ExifOrientation::ReadFile(photos.tiff); });
}
BENCHMARK(BM_TiffOrientationBySeeks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
