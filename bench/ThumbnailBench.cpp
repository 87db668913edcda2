#include "common/CFLImageStoreHelper.h"
#include "BenchScale.h"
#include "platform/gfx/Bitmap.h"
#include "platform/images/ImageFileWriters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A 24-megapixel camera photo (6000 x 4000) with enough texture that its
// JPEG stream (about 14 MB) is that of a camera's finest quality: reading the
// stream, which no reduction avoids, is then most of a thumbnail's cost.
// Written once for all benchmarks; a tenth across in the smoke run.
const std::string& Photo()
{
    static QTemporaryDir folder;
    static const std::string path = [] {
        gfx::Bitmap::RaiseImageAllocationLimit();
        QImage image(bench::Scaled(6000, 600), bench::Scaled(4000, 400), QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                row[3 * x] = static_cast<uchar>(x / 24 + ((x * y) >> 7));
                row[3 * x + 1] = static_cast<uchar>(y / 16 + ((x ^ y) & 31));
                row[3 * x + 2] = static_cast<uchar>((x + y) / 40);
            }
        }
        const std::string file = folder.path().toStdString() + "/photo.jpg";
        platform::WriteJpegFile(file, image, 92, {});
        return file;
    }();
    return path;
}

void BM_Thumbnail160Of24MegapixelJpeg(benchmark::State& state)
{
    const std::string& photo = Photo();
    QTemporaryDir thumbnails;
    const std::string folder = thumbnails.path().toStdString();
    for (auto _ : state) {
        CFLImageStoreHelper helper;
        if (!helper.CreateThumbnail(photo.c_str(), folder.c_str(), 160, 160))
            state.SkipWithError("no thumbnail");
        state.PauseTiming();
        QFile::remove(QString::fromStdString(helper.GetThumbnailPath()));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Thumbnail160Of24MegapixelJpeg)->Unit(benchmark::kMillisecond);

// The reference: decoding the same photo whole, as a thumbnail would cost
// without the reduced decoding.
void BM_FullDecodeOf24MegapixelJpeg(benchmark::State& state)
{
    const std::string& photo = Photo();
    for (auto _ : state) {
        const auto bitmap = gfx::Bitmap::FromFile(photo);
        if (bitmap->DecodeFailed())
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(bitmap->Image().constBits());
    }
}
BENCHMARK(BM_FullDecodeOf24MegapixelJpeg)->Unit(benchmark::kMillisecond);

// The decoding share of a thumbnail: the photo at the library's reduction.
void BM_ReducedDecodeOf24MegapixelJpeg(benchmark::State& state)
{
    const std::string& photo = Photo();
    for (auto _ : state) {
        const auto bitmap = gfx::Bitmap::FromFileReduced(photo, 160, 160);
        if (bitmap->DecodeFailed())
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(bitmap->Image().constBits());
    }
}
BENCHMARK(BM_ReducedDecodeOf24MegapixelJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
