// A folder of camera photos shown as a type-2 thumbnail list: how soon the
// first screenful of cells is installed, how long all thumbnails and cells
// take on the workers against the same decodes (and the whole jobs) made one
// by one, and how much faster a second visit that reuses the database
// installs every cell.
#include "BenchPhotoFolder.h"
#include "BenchScale.h"
#include "BenchWaiting.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDBController.h"
#include "library/database/CFLFolderTreeDBManagerForWin.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"
#include "platform/gfx/SourceFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 120;
constexpr int kThumbnailBox = CFLFolderTreeDBController::kThumbnailBox;

std::vector<std::string> Photos(const std::string& folder)
{
    std::vector<std::string> photos;
    CFLFolderTreeDBController::ListImageFiles(folder, &photos);
    return photos;
}

// Reads every photo once, so the runs below find them in the page cache.
void WarmPageCache(const std::vector<std::string>& photos)
{
    for (const std::string& photo : photos)
        benchmark::DoNotOptimize(gfx::SourceFile(photo).Size());
}

double CpuMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Draws a file name in the application's font, as the program's windows
// have long done when a folder is opened: the first text a process lays out
// loads the font configuration and faces, which a first visit must not count.
void WarmFonts()
{
    QImage image(200, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    painter.drawText(0, 15, QStringLiteral("IMG_1000.jpg"));
}

// The decode the folder build makes of each photo, one after the other;
// `cpu` receives the processor time they took, which the machine's other
// work does not stretch as it stretches the elapsed time.
double SerialDecodeMilliseconds(const std::vector<std::string>& photos, double* cpu)
{
    const double cpuAtStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    QElapsedTimer timer;
    timer.start();
    for (const std::string& photo : photos) {
        const gfx::SourceFile source(photo);
        benchmark::DoNotOptimize(
            gfx::Bitmap::FromSourceCoveringBox(source, kThumbnailBox, kThumbnailBox, gfx::Bitmap::kPixelsOnly));
    }
    *cpu = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - cpuAtStart;
    return timer.nsecsElapsed() / 1e6;
}

// The same decodes shared out to `workers` plain threads, each taking the
// next photo: what the machine gives parallel decoding alone (its cores'
// clocks, caches and memory shared, other processes' work), against which
// the build's sharing out can be judged. Not the reference.
double ParallelDecodeMilliseconds(const std::vector<std::string>& photos, int workers)
{
    std::atomic<std::size_t> next{0};
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i) {
        threads.emplace_back([&] {
            for (std::size_t photo = next++; photo < photos.size(); photo = next++) {
                const gfx::SourceFile source(photos[photo]);
                benchmark::DoNotOptimize(
            gfx::Bitmap::FromSourceCoveringBox(source, kThumbnailBox, kThumbnailBox, gfx::Bitmap::kPixelsOnly));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return timer.nsecsElapsed() / 1e6;
}

// The whole work of each job (thumbnail written, Exif read, cell drawn from
// the thumbnail), one after the other: what the workers share out.
double SerialBuildMilliseconds(const std::string& folder)
{
    CFLFolderTreeDBController controller;
    std::vector<FolderThumbnailJob> jobs;
    controller.PrepareImageInfoList(folder, "", &jobs);
    ThumbnailSource cell;
    cell.cellSize = kCell;
    QElapsedTimer timer;
    timer.start();
    for (const FolderThumbnailJob& job : jobs) {
        QImage thumbnail;
        CFLFolderTreeDBController::BuildFolderThumbnail(job, &thumbnail);
        benchmark::DoNotOptimize(ThumbnailCellBuilder::BuildFromPicture(cell, thumbnail));
    }
    return timer.nsecsElapsed() / 1e6;
}

// Thumbnails on disk after a visit: a write that failed (a full disk) would
// otherwise pass for a fast build.
int ThumbnailFiles(const std::string& folder)
{
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / CFLFolderTreeDBController::kThumbnailsFolder, ec))
        count += entry.path().extension() == ".jpg" ? 1 : 0;
    return count;
}

struct Visit {
    double firstScreen = 0;
    double allCells = 0;
    // The processor time of the whole process during the visit: against the
    // serial builds it tells work added by the sharing out from workers
    // waiting for a processor; and the interface thread's share of it.
    double cpu = 0;
    double interfaceCpu = 0;
    // Context switches of the process during the visit: a worker that waits
    // (voluntary) against one the machine's other work pushed off its core.
    long waits = 0;
    long preemptions = 0;
    // The longest gap between the ticks of a 5 ms timer on the interface
    // thread while the thumbnails were built (the visit's start and end
    // counting as ticks): how long the windows went unanswered.
    double longestGap = 0;
};

// One visit of the folder in a fresh 1024 x 768 list with its own controller.
Visit ShowFolder(const std::string& folder, CFLFolderTreeDBManagerForWin* manager)
{
    CFLFolderTreeDBController controller;
    CFLThumbsListCtrl list;
    list.SetListType(2);
    list.SetFolderTreeDBManager(manager);
    list.resize(1024, 768);
    list.show();
    QCoreApplication::processEvents();
    Visit visit;
    QElapsedTimer timer;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = timer.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    const double cpuAtStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double interfaceCpuAtStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    rusage usageAtStart{};
    getrusage(RUSAGE_SELF, &usageAtStart);
    timer.start();
    ticks.start(5);
    if (!list.ShowFolderImages(QString::fromStdString(folder), kCell, &controller, true))
        return visit;
    int first = -1;
    int last = -1;
    list.GetVisibleRange(list.Model().rowCount(), &first, &last);
    WaitUntil([&] { return Built(list, first, last); });
    visit.firstScreen = timer.nsecsElapsed() / 1e6;
    WaitUntil([&] { return (list.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt) != 0; });
    visit.allCells = timer.nsecsElapsed() / 1e6;
    visit.cpu = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuAtStart;
    visit.interfaceCpu = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - interfaceCpuAtStart;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    visit.waits = usage.ru_nvcsw - usageAtStart.ru_nvcsw;
    visit.preemptions = usage.ru_nivcsw - usageAtStart.ru_nivcsw;
    longestGap = std::max(longestGap, timer.nsecsElapsed() - lastTick);
    visit.longestGap = longestGap / 1e6;
    return visit;
}

// One first visit and the references taken just before it: on a machine
// whose speed drifts by a third over seconds, a ratio is only as good as the
// closeness in time of its two sides.
struct Pair {
    double decodes = 0;
    double decodesCpu = 0;
    double parallelDecodes = 0;
    Visit visit;
    int written = 0;

    double Ratio(int workers) const { return decodes > 0 ? visit.allCells / (decodes / workers) : 0; }
};

const int kPairs = bench::Scaled(3, 1);

void BM_ThumbnailListFolder(benchmark::State& state)
{
    const std::string& folder = bench::PhotoFolder();
    const std::vector<std::string> photos = Photos(folder);
    CFLFolderTreeDBManagerForWin manager;
    WarmPageCache(photos);
    WarmFonts();
    const int workers = ThumbnailScheduler::Instance().WorkerCount();
    std::vector<Pair> pairs(kPairs);
    double builds = 0;
    Visit second;
    for (auto _ : state) {
        fs::remove_all(fs::path(folder) / CFLFolderTreeDBController::kThumbnailsFolder);
        builds = SerialBuildMilliseconds(folder);
        for (Pair& pair : pairs) {
            pair.decodes = SerialDecodeMilliseconds(photos, &pair.decodesCpu);
            pair.parallelDecodes = ParallelDecodeMilliseconds(photos, workers);
            fs::remove_all(fs::path(folder) / CFLFolderTreeDBController::kThumbnailsFolder);
            pair.visit = ShowFolder(folder, &manager);
            pair.written = ThumbnailFiles(folder);
        }
        second = ShowFolder(folder, &manager);
    }
    std::sort(pairs.begin(), pairs.end(),
              [workers](const Pair& a, const Pair& b) { return a.Ratio(workers) < b.Ratio(workers); });
    // The counters below are the median pair's.
    const Pair& median = pairs[pairs.size() / 2];
    const Visit& first = median.visit;
    const double decodes = median.decodes;
    state.counters["photos"] = static_cast<double>(photos.size());
    state.counters["workers"] = workers;
    state.counters["thumbnails_written"] = std::min_element(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
                                               return a.written < b.written;
                                           })->written;
    state.counters["first_screen_ms"] = first.firstScreen;
    state.counters["all_built_ms"] = first.allCells;
    // Goal: at most 1.25, the median of the pairs; the least and the most
    // beside it.
    state.counters["all_built_ratio"] = median.Ratio(workers);
    state.counters["all_built_ratio_least"] = pairs.front().Ratio(workers);
    state.counters["all_built_ratio_most"] = pairs.back().Ratio(workers);
    // Goal: at most 50 ms, over every pair.
    state.counters["longest_gap_ms"] = std::max_element(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
                                           return a.visit.longestGap < b.visit.longestGap;
                                       })->visit.longestGap;
    state.counters["serial_decodes_ms"] = decodes;
    state.counters["all_built_goal_ms"] = 1.25 * decodes / workers;
    state.counters["serial_builds_ms"] = builds;
    state.counters["parallel_decodes_ms"] = median.parallelDecodes;
    // The ratio plain threads doing nothing but the decodes reach on this
    // machine: the part of all_built_ratio that is not the build's.
    state.counters["parallel_decodes_ratio"] = decodes > 0 ? median.parallelDecodes / (decodes / workers) : 0;
    state.counters["all_built_cpu_ms"] = first.cpu;
    state.counters["all_built_interface_cpu_ms"] = first.interfaceCpu;
    state.counters["all_built_waits"] = static_cast<double>(first.waits);
    state.counters["all_built_preemptions"] = static_cast<double>(first.preemptions);
    // What the build costs the processors against the decodes alone, free of
    // how many cores the machine gave the workers meanwhile.
    state.counters["all_built_cpu_ratio"] = decodes > 0 ? first.cpu / decodes : 0;
    // The same against the decodes' own processor time: on a busy machine
    // the ratio of the work alone.
    state.counters["serial_decodes_cpu_ms"] = median.decodesCpu;
    state.counters["all_built_cpu_ratio_to_decode_cpu"] = median.decodesCpu > 0 ? first.cpu / median.decodesCpu : 0;
    state.counters["second_visit_ms"] = second.allCells;
    state.counters["second_visit_speedup"] = second.allCells > 0 ? first.allCells / second.allCells : 0;
}
BENCHMARK(BM_ThumbnailListFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gfx::Bitmap::RaiseImageAllocationLimit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
