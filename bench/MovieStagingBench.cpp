/*
 * Times the preparation of large photos for the movie exporter and, beside it, the reduced
 * decoding alone, so that the difference shows what fitting, encoding and writing cost. Both
 * benchmarks take their input from one lazily made set of JPEG files, and whichever runs first
 * creates it. Both ask for wall-clock time.
 */
#include "BenchScale.h"
#include "common/CFLImageHelper.h"
#include "output/movie/MoviePhotoStaging.h"
#include "platform/gfx/Bitmap.h"
#include "platform/images/ImageFileWriters.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const int kPhotos = bench::Scaled(50, 2);

// Fifty 12-megapixel camera photos (4000 x 3000) with camera-like texture,
// written once for all benchmarks.
const std::vector<std::string>& Photos()
{
    // Declared before the paths and static like them, so the files stay on disk until the program
    // ends.
    static QTemporaryDir folder;
    static const std::vector<std::string> paths = [] {
        gfx::Bitmap::RaiseImageAllocationLimit();
        std::vector<std::string> files;
        for (int i = 0; i < kPhotos; ++i) {
            QImage image(4000, 3000, QImage::Format_RGB888);
            for (int y = 0; y < image.height(); ++y) {
                uchar* row = image.scanLine(y);
                for (int x = 0; x < image.width(); ++x) {
                    // The photo number enters all three channels, so the pictures differ, and the
                    // casts wrap values at 256. For photo 2 at x 160, y 24 the three bytes are 27,
                    // 12 and 12.
                    row[3 * x] = static_cast<uchar>(x / 16 + i + ((x * y) >> 8));
                    row[3 * x + 1] = static_cast<uchar>(y / 12 + ((x ^ (y + i)) & 15));
                    row[3 * x + 2] = static_cast<uchar>((x + y) / 30 + i * 3);
                }
            }
            files.push_back(folder.path().toStdString() + "/IMG_" + std::to_string(1000 + i) + ".jpg");
            platform::WriteJpegFile(files.back(), image, 92, {});
        }
        return files;
    }();
    return paths;
}

// The whole conversion for the movie exporter: reduced decode, fit into
// 800 x 600, JPEG at quality 100, the modification time copied.
void BM_MovieStagingOf50Photos(benchmark::State& state)
{
    // Fetched before the loop, so making the photos is not counted.
    const std::vector<std::string>& photos = Photos();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass gets a new, empty folder, so no result of an earlier pass is there. Creating
        // it is kept out of the time.
        QTemporaryDir target;
        state.ResumeTiming();
        MoviePhotoStaging staging(photos, target.path().toStdString() + "/VGA");
        QDir().mkpath(target.filePath(QStringLiteral("VGA")));
        const MoviePhotoStaging::Outcome outcome = staging.Run(nullptr, {});
        if (outcome.converted != kPhotos)
            state.SkipWithError("not all converted");
    }
}
// Wall-clock time also covers work done on other threads, which the main thread's processor time
// would miss.
BENCHMARK(BM_MovieStagingOf50Photos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: only the reduced decodes the conversion starts from.
void BM_ReducedDecodeOf50Photos(benchmark::State& state)
{
    const std::vector<std::string>& photos = Photos();
    for (auto _ : state) {
        for (const std::string& photo : photos) {
            CFLImageHelper helper;
            // The box is the one the staging class itself defines, which keeps the two benchmarks
            // comparable if its size changes.
            const auto bitmap = helper.LoadBitmapForBox(photo.c_str(), false, nullptr, nullptr,
                                                        MoviePhotoStaging::kBoxWidth, MoviePhotoStaging::kBoxHeight);
            if (!bitmap || bitmap->DecodeFailed())
                state.SkipWithError("not decoded");
            else
                benchmark::DoNotOptimize(bitmap->Image().constBits());
        }
    }
}
BENCHMARK(BM_ReducedDecodeOf50Photos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
