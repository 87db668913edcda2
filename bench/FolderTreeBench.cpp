// Opening a folder of 300 large photo folders in the folder tree: the time
// the user-interface thread spends on the open, against a plain listing of
// the opened folder measured in the same run, and when the worker's last
// "no sub-folders" answer has taken the last expand button away.
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/SubFolderProbe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

constexpr int kChildFolders = 300;
constexpr int kFilesPerFolder = 2000;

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

    double open = 0;
    double plain = 0;
    double lastFlag = 0;
    double readHere = 0;
    int runs = 0;
    for (auto _ : state) {
        plain += PlainListingMilliseconds(parent);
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
        open += timer.nsecsElapsed() / 1e6;
        QTimer tick;
        tick.start(5);
        while (!AllButtonsGone(item))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        lastFlag += timer.nsecsElapsed() / 1e6;
        if (item->childCount() != kChildFolders) {
            state.SkipWithError("not every child folder is shown");
            return;
        }
        readHere += ChildrenReadHereMilliseconds(parent);
        ++runs;
    }
    state.counters["child_folders"] = kChildFolders;
    state.counters["files_per_folder"] = kFilesPerFolder;
    state.counters["open_gui_ms"] = open / runs;
    state.counters["plain_listing_ms"] = plain / runs;
    state.counters["open_goal_ms"] = 1.5 * plain / runs;
    state.counters["last_flag_ms"] = lastFlag / runs;
    state.counters["children_read_here_ms"] = readHere / runs;
}
BENCHMARK(BM_FolderTreeOpenLargeFolders)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
