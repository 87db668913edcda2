// A folder of 500 saved jobs shown as the job list: how soon the first
// screenful of cells is installed against reading and decoding the 500
// first-page thumbnails one after another in the same run, how long the
// user-interface thread is held at most while the folder fills, and when
// every cell is built. The same folder opened in the job selection window:
// how soon the window shows and its first screen of cells is built.
#include "BenchScale.h"
#include "BenchWaiting.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/selection/CFLFrmSelectJob.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "platform/system/Registry.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/FileWriteModes.h"
#include "model/records/JobPaperInfo.h"
#include "storage/XmlStorageServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int kJobs = bench::Scaled(500, 5);
constexpr int kCell = 128;
constexpr int kTickMs = 10;

// A page picture as the editor saves it: 160 x 120, drawn, JPEG.
void WritePageThumbnail(const QString& path, int seed)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int y = 0; y < 120; y += 8) {
        for (int x = 0; x < 160; x += 8)
            painter.fillRect(x, y, 8, 8, QColor::fromHsv((x + y + seed * 7) % 360, 120 + (x % 100), 200));
    }
    painter.end();
    picture.save(path, "JPG", 90);
}

// The jobs of the folder, saved by the storage's own writer; their
// first-page thumbnails.
std::vector<std::string> WriteJobs(const std::string& folder)
{
    std::vector<std::string> thumbnails;
    XmlStorageServices storage;
    for (int i = 0; i < kJobs; ++i) {
        const std::string name = "Job" + std::to_string(1000 + i);
        const std::string container = folder + "/" + name + ".JOB";
        QDir().mkpath(QString::fromStdString(container + "/PageContents/000.JPF"));
        CFLAttrJob job;
        job.SetFromJobFilePath((container + "/" + name + ".JOF").c_str());
        const JobPaperInfo paper{21000, 29700, "A4", kPaperPortrait, kViewSinglePage, 1};
        job.SetPaperInfo(&paper);
        for (int page = 0; page < 4; ++page) {
            CFLAttrPage attributes;
            const std::string pageFolder = "PageContents\\00" + std::to_string(page) + ".JPF\\";
            attributes.SetXmlFilePath((pageFolder + "pageInfo.JLX").c_str());
            attributes.SetThumbFilePath((pageFolder + "pageThumbnail.jpg").c_str());
            job.AddPage(attributes, -1);
        }
        storage.WriteJobFile(container + "/" + name + ".JOF", &job, kJobWriteJob);
        const std::string thumbnail = container + "/PageContents/000.JPF/pageThumbnail.jpg";
        WritePageThumbnail(QString::fromStdString(thumbnail), i);
        thumbnails.push_back(thumbnail);
    }
    return thumbnails;
}

// R: each first-page thumbnail read and decoded into a cell, one after the other.
double SerialCellsMilliseconds(const std::vector<std::string>& thumbnails)
{
    QElapsedTimer timer;
    timer.start();
    for (const std::string& thumbnail : thumbnails) {
        ThumbnailSource source;
        source.path = thumbnail;
        source.kind = ThumbnailSourceKind::Picture;
        source.cellSize = kCell;
        benchmark::DoNotOptimize(ThumbnailCellBuilder::Build(source));
    }
    return timer.nsecsElapsed() / 1e6;
}

struct Fill {
    double firstScreen = 0;
    double allCells = 0;
    double longestStall = 0;
    int items = 0;
};

bool FirstScreenBuilt(CFLJobThumbList& list)
{
    int first = -1;
    int last = -1;
    if (list.GetVisibleRange(list.Model().rowCount(), &first, &last) <= 0)
        return false;
    // The screen is full, or the folder has no more items to come.
    const bool complete = last + 1 < list.Model().rowCount() || !list.IsScanning();
    return complete && Built(list, first, last);
}

Fill ShowFolder(const std::string& folder)
{
    CFLJobThumbList list;
    list.resize(1024, 768);
    list.show();
    QCoreApplication::processEvents();
    list.SetThumbnailSize(kCell);
    Fill fill;
    QElapsedTimer ticks;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        fill.longestStall = std::max(fill.longestStall, ticks.nsecsElapsed() / 1e6);
        ticks.restart();
    });
    QElapsedTimer timer;
    timer.start();
    ticks.start();
    tick.start(kTickMs);
    list.SetFolder(QString::fromStdString(folder));
    WaitUntil([&] { return FirstScreenBuilt(list); });
    fill.firstScreen = timer.nsecsElapsed() / 1e6;
    WaitUntil([&] { return !list.IsScanning() && (list.GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt) != 0; });
    fill.allCells = timer.nsecsElapsed() / 1e6;
    tick.stop();
    fill.items = list.Model().rowCount();
    return fill;
}

void BM_JobListFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/Jobs";
    XmlStorageServices storage;
    CFLStorageServices::Register(&storage);
    const std::vector<std::string> thumbnails = WriteJobs(folder);
    // Files read once, so both measurements find them in the page cache.
    SerialCellsMilliseconds(thumbnails);
    double reference = 0;
    Fill fill;
    for (auto _ : state) {
        reference = SerialCellsMilliseconds(thumbnails);
        fill = ShowFolder(folder);
    }
    CFLStorageServices::Register(nullptr);
    state.counters["jobs"] = fill.items;
    state.counters["workers"] = ThumbnailScheduler::Instance().WorkerCount();
    state.counters["reference_ms"] = reference;
    state.counters["first_screen_ms"] = fill.firstScreen;
    state.counters["first_screen_goal_ms"] = 0.5 * reference;
    state.counters["longest_stall_ms"] = fill.longestStall;
    state.counters["stall_goal_ms"] = 50;
    state.counters["all_built_ms"] = fill.allCells;
}
BENCHMARK(BM_JobListFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

struct WindowOpen {
    double shown = 0;
    double firstScreen = 0;
    double longestStall = 0;
    int items = 0;
};

CFLFrmSelectJob* ShownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<CFLFrmSelectJob*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Opens the window on its default folder and closes it once its first
// screen of cells is built.
WindowOpen OpenSelectJob(QWidget& owner)
{
    WindowOpen open;
    QElapsedTimer timer;
    QElapsedTimer ticks;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        open.longestStall = std::max(open.longestStall, ticks.nsecsElapsed() / 1e6);
        ticks.restart();
    });
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CFLFrmSelectJob* window = ShownWindow();
        if (!window)
            return;
        if (open.shown == 0)
            open.shown = timer.nsecsElapsed() / 1e6;
        CFLJobThumbList& list = *window->ListView()->GetListCtrl();
        if (list.Model().rowCount() == 0 || !FirstScreenBuilt(list))
            return;
        open.firstScreen = timer.nsecsElapsed() / 1e6;
        open.items = list.Model().rowCount();
        poll.stop();
        window->close();
    });
    timer.start();
    ticks.start();
    tick.start(kTickMs);
    poll.start(1);
    std::string chosen;
    (new CFLFrmSelectJob(&owner, &chosen, nullptr))->RunModal();
    tick.stop();
    return open;
}

void BM_SelectJobWindow(benchmark::State& state)
{
    // A home and settings of the run's own: the window starts in
    // Documents/Folimo2/Job there.
    QTemporaryDir dir;
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    platform::Registry::OpenDefault(dir.filePath(QStringLiteral("user.json")), dir.filePath(QStringLiteral("machine.json")));
    const std::string folder = dir.path().toStdString() + "/Documents/Folimo2/Job";
    XmlStorageServices storage;
    CFLStorageServices::Register(&storage);
    const std::vector<std::string> thumbnails = WriteJobs(folder);
    SerialCellsMilliseconds(thumbnails);
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    double reference = 0;
    WindowOpen open;
    for (auto _ : state) {
        reference = SerialCellsMilliseconds(thumbnails);
        open = OpenSelectJob(owner);
    }
    CFLStorageServices::Register(nullptr);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
    // The scan is still delivering: the items listed when the screen was full.
    state.counters["items_at_first_screen"] = open.items;
    state.counters["reference_ms"] = reference;
    state.counters["window_shown_ms"] = open.shown;
    state.counters["first_screen_ms"] = open.firstScreen;
    state.counters["first_screen_goal_ms"] = 0.5 * reference;
    state.counters["longest_stall_ms"] = open.longestStall;
    state.counters["stall_goal_ms"] = 50;
}
BENCHMARK(BM_SelectJobWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
