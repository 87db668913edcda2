// Adding 200 photos of 4000 x 3000 to a job through the photo list's import
// under its progress window (the imports on a worker, the window's thread
// free), against the same photos loaded for the 1200-pixel box one after the
// other, measured in the same run (goal: at most 2 times that). The longest
// gap of the window's thread during the import is reported beside it.
//
// Twenty of the same photos imported the same way into a job of 10,000
// photos, against the same into an empty job, the two turn about in each
// round (goal: at most 1.1 times): an import that read the job's store
// folders for every photo would grow with the job.
//
// The photos are made once, in FOLIMO_BENCH_PHOTO_FOLDER or
// "folimo-photo-import" in the temporary folder, and reused by later runs;
// FOLIMO_BENCH_PHOTOS makes fewer of them for a quick look, and
// FOLIMO_BENCH_JOB_PHOTOS sets the size of the large job.
#include "BenchScale.h"
#include "common/CFLImageHelper.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageInfoDB.h"
#include "library/database/GroupRecord.h"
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
#include <fstream>
#include <memory>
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

// The photo list's import of the files into the database under its progress
// window; its time in milliseconds, or a negative one when a photo failed.
double ImportMs(CFLFolderTreeDB& database, const QStringList& files)
{
    CFLDlgAddFileProgress window;
    window.CreateModeless(true);
    QElapsedTimer timer;
    timer.start();
    const PhotoAddition::Outcome outcome = PhotoAddition(database, 0, false).Run(files, window);
    const double ms = timer.nsecsElapsed() / 1e6;
    return outcome.imported == files.size() ? ms : -1;
}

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

int LargeJobPhotos()
{
    return bench::CountFrom("FOLIMO_BENCH_JOB_PHOTOS", 10000, 100);
}

// The store folders of a saved job of that many photos (three small files
// a photo, as the job's image database names them), made once for the run.
const std::string& LargeJobFolder()
{
    static QTemporaryDir dir;
    static std::string folder;
    if (!folder.empty() || !dir.isValid())
        return folder;
    const std::string job = dir.filePath(QStringLiteral("Large.JOB")).toStdString();
    for (const char* store : {"Thumbnails", "EditThumbnails", "Originals"}) {
        const fs::path storeFolder = fs::path(job) / "ImageContents" / store;
        fs::create_directories(storeFolder);
        for (int i = 0; i < LargeJobPhotos(); ++i) {
            std::ofstream file(storeFolder / ("DSC_" + std::to_string(i) + ".jpg"));
            file << "photo";
            if (!file)
                return folder;
        }
    }
    folder = job;
    return folder;
}

// A job's image database over the job folder, with a work copy of its own
// and `photos` records named as the job's files are.
std::unique_ptr<CFLFolderTreeDB> JobDatabase(const std::string& job, const QTemporaryDir& work, int photos)
{
    auto database = std::make_unique<CFLFolderTreeDB>();
    if (!database->SetImageContentsFolder(job)
        || !database->SetWorkImageContentsFolder(work.filePath(QStringLiteral("work.JOB")).toStdString())
        || !database->ResetAll())
        return nullptr;
    for (int i = 0; i < photos; ++i) {
        auto record = std::make_unique<ImageInfoRecord>(true);
        const std::string name = "DSC_" + std::to_string(i) + ".jpg";
        record->displayName = name;
        record->thumbnailPath = "Thumbnails\\" + name;
        record->editThumbnailPath = "EditThumbnails\\" + name;
        record->originalPath = "Originals\\" + name;
        record->groupIds = {GroupRecord::kTreeId};
        if (!database->GetImageListStore().Add(std::move(record)))
            return nullptr;
    }
    return database;
}

void BM_ImportIntoALargeJob(benchmark::State& state)
{
    QStringList photos = Photos();
    photos = photos.mid(0, bench::Scaled(20, 2));
    const std::string& largeJob = LargeJobFolder();
    if (photos.isEmpty() || largeJob.empty()) {
        state.SkipWithError("the photos or the large job cannot be made");
        return;
    }
    double emptyMs = 0;
    double largeMs = 0;
    for (auto _ : state) {
        // A fresh work copy each round, as a job just opened has.
        QTemporaryDir emptyJob;
        QTemporaryDir emptyWork;
        QTemporaryDir largeWork;
        const auto empty = JobDatabase(emptyJob.filePath(QStringLiteral("Empty.JOB")).toStdString(), emptyWork, 0);
        const auto large = JobDatabase(largeJob, largeWork, LargeJobPhotos());
        if (!empty || !large) {
            state.SkipWithError("no image database");
            return;
        }
        const double intoEmpty = ImportMs(*empty, photos);
        const double intoLarge = ImportMs(*large, photos);
        if (intoEmpty < 0 || intoLarge < 0) {
            state.SkipWithError("a photo was not imported");
            return;
        }
        emptyMs += intoEmpty;
        largeMs += intoLarge;
        state.SetIterationTime(intoLarge / 1000);
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["photos"] = photos.size();
    state.counters["job_photos"] = LargeJobPhotos();
    state.counters["empty_job_ms"] = emptyMs / rounds;
    state.counters["large_job_ms"] = largeMs / rounds;
    state.counters["ratio"] = emptyMs > 0 ? largeMs / emptyMs : 0;
    state.counters["goal_ratio"] = 1.1;
}
BENCHMARK(BM_ImportIntoALargeJob)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
