// Adding 200 photos of 4000 x 3000 to a job through the photo list's import
// under its progress window (the imports on a worker, the window's thread
// free), against the same photos loaded for the 1200-pixel box one after the
// other, measured in the same run (goal: at most 2 times that). The longest
// gap of the window's thread during the import is reported beside it.
//
// The photos are made once, in FOLIMO_BENCH_PHOTO_FOLDER or
// "folimo-photo-import" in the temporary folder, and reused by later runs;
// FOLIMO_BENCH_PHOTOS makes fewer of them for a quick look.
#include "BenchScale.h"
#include "common/CFLImageHelper.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/PhotoAddition.h"
#include "platform/gfx/Bitmap.h"
#include "platform/images/ImageFileWriters.h"
#include "widgets/CFLDlgAddFileProgress.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kBox = 1200;

int PhotoCount()
{
    return bench::CountFrom("FOLIMO_BENCH_PHOTOS", 200, 2);
}

fs::path PhotoFolder()
{
    const char* folder = std::getenv("FOLIMO_BENCH_PHOTO_FOLDER");
    return folder && *folder ? fs::path(folder) : fs::path(QDir::tempPath().toStdString()) / "folimo-photo-import";
}

// Camera-sized photos with a texture of their own, made where missing.
QStringList Photos()
{
    static QStringList photos;
    if (!photos.isEmpty())
        return photos;
    const fs::path folder = PhotoFolder();
    fs::create_directories(folder);
    for (int i = 0; i < PhotoCount(); ++i) {
        const fs::path path = folder / ("IMG_" + std::to_string(20000 + i) + ".jpg");
        if (!fs::exists(path)) {
            QImage image(kWidth, kHeight, QImage::Format_RGB888);
            for (int y = 0; y < image.height(); ++y) {
                uchar* row = image.scanLine(y);
                for (int x = 0; x < image.width(); ++x) {
                    row[3 * x] = static_cast<uchar>(x / 16 + i);
                    row[3 * x + 1] = static_cast<uchar>(y / 12 + ((x ^ (y + i)) & 15));
                    row[3 * x + 2] = static_cast<uchar>((x + y) / 32 + i * 3);
                }
            }
            if (!platform::WriteJpegFile(path.string(), image, 90, {}))
                return {};
        }
        photos << QString::fromStdString(path.string());
    }
    return photos;
}

double referenceMs = 0;

void BM_LoadForTheBox(benchmark::State& state)
{
    const QStringList photos = Photos();
    if (photos.isEmpty()) {
        state.SkipWithError("the photos cannot be made");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QString& photo : photos) {
            CFLImageHelper helper;
            const std::string path = photo.toStdString();
            const auto bitmap = helper.LoadBitmapForBox(path.c_str(), true, nullptr, nullptr, kBox, kBox);
            benchmark::DoNotOptimize(bitmap.get());
        }
        referenceMs = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(referenceMs / 1000);
    }
    state.counters["photos"] = photos.size();
}
BENCHMARK(BM_LoadForTheBox)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_ImportUnderTheProgressWindow(benchmark::State& state)
{
    const QStringList photos = Photos();
    if (photos.isEmpty()) {
        state.SkipWithError("the photos cannot be made");
        return;
    }
    double importMs = 0;
    double longestGapMs = 0;
    int imported = 0;
    for (auto _ : state) {
        QTemporaryDir job;
        CFLFolderTreeDB database;
        if (!database.SetImageContentsFolder(job.filePath(QStringLiteral("Album.JOB")).toStdString())
            || !database.SetWorkImageContentsFolder(job.filePath(QStringLiteral("work/Album.JOB")).toStdString())
            || !database.ResetAll()) {
            state.SkipWithError("no image database");
            return;
        }
        CFLDlgAddFileProgress window;
        window.CreateModeless(true);
        // The window's thread is free when a 5 ms timer keeps its beat.
        QElapsedTimer sinceTick;
        QTimer beat;
        double gap = 0;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            gap = std::max(gap, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        beat.start(5);
        sinceTick.start();
        QElapsedTimer timer;
        timer.start();
        const PhotoAddition::Outcome outcome = PhotoAddition(database, 0, false).Run(photos, window);
        importMs = timer.nsecsElapsed() / 1e6;
        beat.stop();
        state.SetIterationTime(importMs / 1000);
        longestGapMs = std::max(longestGapMs, gap);
        imported = outcome.imported;
    }
    state.counters["photos"] = imported;
    state.counters["import_ms"] = importMs;
    state.counters["reference_ms"] = referenceMs;
    state.counters["goal_ms"] = 2 * referenceMs;
    state.counters["longest_gui_gap_ms"] = longestGapMs;
}
BENCHMARK(BM_ImportUnderTheProgressWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gfx::Bitmap::RaiseImageAllocationLimit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
