// Opening a folder of 300 large photo folders in the folder tree: the time
// the user-interface thread spends on the open, against a plain listing of
// the opened folder measured in the same runs, and when the worker's last
// "no sub-folders" answer has taken the last expand button away. Each figure
// is the best of the runs: the machine is shared, and the others' load only
// ever adds time.
#include "BenchScale.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/SubFolderProbe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace {

const int kChildFolders = bench::Scaled(300, 3);
const int kFilesPerFolder = bench::Scaled(2000, 20);

// Parent/Child###/IMG_####.JPG, empty files: only the directory reads count.
void MakeFolders(const QString& parent)
{
    QDir().mkpath(parent);
    for (int c = 0; c < kChildFolders; ++c) {
        const QString child = parent + QStringLiteral("/Child%1").arg(c, 3, 10, QLatin1Char('0'));
        QDir().mkpath(child);
        for (int f = 0; f < kFilesPerFolder; ++f)
            std::ofstream((child + QStringLiteral("/IMG_%1.JPG").arg(f, 4, 10, QLatin1Char('0'))).toStdString());
    }
}

// Every directory read once, so each run below finds them in the cache.
void WarmCache(const QString& parent)
{
    for (const QString& child : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        benchmark::DoNotOptimize(QDir(parent + '/' + child).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

double PlainListingMilliseconds(const QString& parent)
{
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    return timer.nsecsElapsed() / 1e6;
}

// What the open cost before the worker: every child read on this thread.
double ChildrenReadHereMilliseconds(const QString& parent)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& child : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        benchmark::DoNotOptimize(SubFolderProbe::HasShownSubFolder(parent + '/' + child, {}));
    return timer.nsecsElapsed() / 1e6;
}

bool AllButtonsGone(const QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->childIndicatorPolicy() != QTreeWidgetItem::DontShowIndicator)
            return false;
    }
    return true;
}

void BM_FolderTreeOpenLargeFolders(benchmark::State& state)
{
    QTemporaryDir disk;
    const QString parent = disk.path() + QStringLiteral("/Fotos");
    MakeFolders(parent);
    WarmCache(parent);

    constexpr double kNone = std::numeric_limits<double>::max();
    double open = kNone;
    double plain = kNone;
    double lastFlag = kNone;
    double readHere = kNone;
    for (auto _ : state) {
        plain = std::min(plain, PlainListingMilliseconds(parent));
        CFLFolderTreeCtrl tree;
        QTreeWidgetItem* root = tree.SetRootFolder(disk.path());
        QTreeWidgetItem* item = root ? root->child(0) : nullptr;
        if (!item) {
            state.SkipWithError("the folder is not in the tree");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        item->setExpanded(true);
        open = std::min(open, timer.nsecsElapsed() / 1e6);
        QTimer tick;
        tick.start(5);
        while (!AllButtonsGone(item))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        lastFlag = std::min(lastFlag, timer.nsecsElapsed() / 1e6);
        if (item->childCount() != kChildFolders) {
            state.SkipWithError("not every child folder is shown");
            return;
        }
        readHere = std::min(readHere, ChildrenReadHereMilliseconds(parent));
    }
    state.counters["child_folders"] = kChildFolders;
    state.counters["files_per_folder"] = kFilesPerFolder;
    state.counters["open_gui_ms"] = open;
    state.counters["plain_listing_ms"] = plain;
    state.counters["open_goal_ms"] = 1.5 * plain;
    state.counters["open_to_plain"] = open / plain;
    state.counters["last_flag_ms"] = lastFlag;
    state.counters["children_read_here_ms"] = readHere;
}
BENCHMARK(BM_FolderTreeOpenLargeFolders)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
