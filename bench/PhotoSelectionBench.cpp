// The photo selection window over a job of 2,000 photos: opened until the
// first screen of thumbnails is drawn (goal: at most 1.5 times an empty
// job's window plus the visible cells' thumbnails decoded one by one, with
// no gap of the GUI thread over 50 ms), Ctrl+A in the photo list until its
// texts and buttons show the selection (goal: under 100 ms), beside a bare
// selectAll of the same list, and turning one photo until its new cell is
// installed.
//
// The job is made once, in FOLIMO_BENCH_JOB or "folimo-photo-selection-job"
// in the temporary folder, and reused by later runs; FOLIMO_BENCH_PHOTOS
// makes it smaller for a quick look (a job of another size is made anew).
#include "BenchScale.h"
#include "BenchWaiting.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoSelectionHost.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "platform/gfx/Bitmap.h"
#include "platform/images/ImageFileWriters.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

int PhotoCount()
{
    return bench::CountFrom("FOLIMO_BENCH_PHOTOS", 2000, 20);
}

fs::path JobRoot()
{
    const char* folder = std::getenv("FOLIMO_BENCH_JOB");
    return folder && *folder ? fs::path(folder)
                             : fs::path(QDir::tempPath().toStdString()) / "folimo-photo-selection-job";
}

// Photos of 1024 x 768 with a texture of their own, imported one by one.
bool MakeJob(CFLFolderTreeDB& database, const fs::path& root, int count)
{
    const fs::path sources = root / "sources";
    fs::create_directories(sources);
    for (int i = 0; i < count; ++i) {
        QImage image(1024, 768, QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                row[3 * x] = static_cast<uchar>(x / 4 + i);
                row[3 * x + 1] = static_cast<uchar>(y / 3 + ((x ^ (y + i)) & 15));
                row[3 * x + 2] = static_cast<uchar>((x + y) / 8 + i * 3);
            }
        }
        const std::string source = (sources / ("IMG_" + std::to_string(10000 + i) + ".jpg")).string();
        if (!platform::WriteJpegFile(source, image, 90, {}) || !database.ImportImage(source, 0, false))
            return false;
    }
    fs::remove_all(sources);
    return database.CommitPendingImages() && database.Save();
}

// The bench's job: loaded when an earlier run made it, else made now. Turns
// go into a work copy of this run's own.
class BenchJob : public PhotoSelectionFrame {
public:
    BenchJob()
    {
        gfx::Bitmap::RaiseImageAllocationLimit();
        const fs::path root = JobRoot();
        database_.SetFileLocator(&locator_);
        database_.SetImageContentsFolder((root / "Bench.JOB").string());
        database_.SetWorkImageContentsFolder((fs::path(work_.path().toStdString()) / "Bench.JOB").string());
        if (database_.Load() && database_.GetImageCount(0) == PhotoCount())
            return;
        fs::remove_all(root);
        database_.ResetAll();
        ready_ = MakeJob(database_, root, PhotoCount());
    }

    bool Ready() const { return ready_; }

    CFLFolderTreeDB* GetImageDB() override { return &database_; }
    int GetCurrentGroup() const override { return 0; }
    void SetCurrentGroup(int) override {}
    void SetModified() override {}
    PhotoListPane* GetListPane() override { return nullptr; }
    void ShowImageInfo(int) override {}

private:
    QTemporaryDir work_;
    CFLFolderTreeDB database_;
    CFLImageFileLocator locator_{&database_};
    bool ready_ = true;
};

BenchJob& Job()
{
    static BenchJob job;
    return job;
}

// The photo list at the window's first size, filled and shown.
std::unique_ptr<CFLVwPhotoSelectionList> ShownList()
{
    auto list = std::make_unique<CFLVwPhotoSelectionList>(&Job());
    list->resize(650, 650);
    list->show();
    list->OnInitialUpdate();
    QCoreApplication::processEvents();
    return list;
}

// The program around the window: the database it shows.
class BenchHost : public PhotoSelectionHost {
public:
    explicit BenchHost(CFLFolderTreeDB* database) : database_(database) { Register(this); }
    ~BenchHost() override { Register(nullptr); }
    CFLFolderTreeDB* GetImageDB() override { return database_; }
    QWidget* GetMainWindow() override { return &owner_; }
    bool IsTemporaryJob() override { return false; }
    void CloseTemporaryJob() override {}
    void PhotoSelectionClosed(bool) override {}
    QWidget* Owner() { return &owner_; }

private:
    CFLFolderTreeDB* database_;
    QWidget owner_;
};

CFLFrmPhotoSelection* OpenWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<CFLFrmPhotoSelection*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

struct OpenRun {
    double milliseconds = 0;
    double longestGapMs = 0;
    int visible = 0;
};

// Runs the window from the command until `ready` says its list shows what it
// should, then closes it; the longest gap of a 5 ms timer meanwhile.
OpenRun RunWindowUntil(BenchHost& host, const std::function<bool(CFLThumbsListCtrl&)>& ready)
{
    OpenRun run;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, [&] {
        CFLFrmPhotoSelection* window = OpenWindow();
        CFLThumbsListCtrl* list = window ? window->ListView()->GetListCtrl() : nullptr;
        if (!list || !ready(*list))
            return;
        run.milliseconds = clock.nsecsElapsed() / 1e6;
        int first = -1;
        int last = -1;
        list->GetVisibleRange(list->Model().rowCount(), &first, &last);
        run.visible = last >= first ? last - first + 1 : 0;
        check.stop();
        window->close();
    });
    clock.start();
    sinceTick.start();
    ticks.start(5);
    check.start(1);
    (new CFLFrmPhotoSelection(host.Owner()))->RunModal();
    return run;
}

bool FirstScreenBuilt(CFLThumbsListCtrl& list)
{
    int first = -1;
    int last = -1;
    list.GetVisibleRange(list.Model().rowCount(), &first, &last);
    return list.Model().rowCount() > 0 && last >= first && Built(list, first, last);
}

// An image database of no photos in a folder of its own.
class EmptyJob {
public:
    EmptyJob()
    {
        database_.SetImageContentsFolder(folder_.filePath(QStringLiteral("Empty.JOB")).toStdString());
        database_.SetWorkImageContentsFolder(folder_.filePath(QStringLiteral("work/Empty.JOB")).toStdString());
        database_.ResetAll();
    }
    CFLFolderTreeDB* Database() { return &database_; }

private:
    QTemporaryDir folder_;
    CFLFolderTreeDB database_;
};

void BM_OpenUntilTheFirstScreenIsDrawn(benchmark::State& state)
{
    if (!Job().Ready()) {
        state.SkipWithError("the job could not be made");
        return;
    }
    CFLFolderTreeDB* database = Job().GetImageDB();
    double reference = 0;
    OpenRun last;
    for (auto _ : state) {
        state.PauseTiming();
        // The reference of this run: the window over no photos, then the
        // thumbnails of as many cells as the full window shows, one by one.
        EmptyJob empty;
        double emptyWindow = 0;
        {
            BenchHost host(empty.Database());
            emptyWindow = RunWindowUntil(host, [](CFLThumbsListCtrl&) { return true; }).milliseconds;
        }
        state.ResumeTiming();
        {
            BenchHost host(database);
            last = RunWindowUntil(host, FirstScreenBuilt);
        }
        state.PauseTiming();
        QElapsedTimer decode;
        decode.start();
        for (int index = 0; index < last.visible; ++index)
            benchmark::DoNotOptimize(QImage(QString::fromStdString(database->GetThumbnailPath(index, 0))));
        reference = emptyWindow + decode.nsecsElapsed() / 1e6;
        state.ResumeTiming();
        state.SetIterationTime(last.milliseconds / 1e3);
    }
    state.counters["window_ms"] = last.milliseconds;
    state.counters["reference_ms"] = reference;
    state.counters["goal_ms"] = 1.5 * reference;
    state.counters["longest_gui_gap_ms"] = last.longestGapMs;
    state.counters["gap_goal_ms"] = 50;
    state.counters["visible_cells"] = last.visible;
}
BENCHMARK(BM_OpenUntilTheFirstScreenIsDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_CtrlAOnTheList(benchmark::State& state)
{
    if (!Job().Ready()) {
        state.SkipWithError("the job could not be made");
        return;
    }
    const auto view = ShownList();
    CFLThumbsListCtrl& list = *view->GetListCtrl();
    const QString expected = QString::number(PhotoCount()) + QStringLiteral(" geselecteerde foto's");
    for (auto _ : state) {
        state.PauseTiming();
        list.clearSelection();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(&list, &press);
        QCoreApplication::processEvents();
        if (view->Text(CFLVwPhotoSelectionList::kSelectionTextId)->text() != expected)
            state.SkipWithError("the texts do not show the selection");
    }
    state.counters["photos"] = PhotoCount();
    state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_CtrlAOnTheList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareSelectAll(benchmark::State& state)
{
    if (!Job().Ready()) {
        state.SkipWithError("the job could not be made");
        return;
    }
    CFLThumbsListCtrl list;
    list.SetListType(0);
    list.SetImageDatabase(Job().GetImageDB());
    list.resize(600, 540);
    list.show();
    list.ShowImageGroup(0, 80, true);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        list.clearSelection();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        list.selectAll();
        QCoreApplication::processEvents();
    }
    state.counters["photos"] = PhotoCount();
}
BENCHMARK(BM_BareSelectAll)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TurnOnePhotoUntilItsCellShows(benchmark::State& state)
{
    if (!Job().Ready()) {
        state.SkipWithError("the job could not be made");
        return;
    }
    const auto view = ShownList();
    CFLThumbsListCtrl& list = *view->GetListCtrl();
    int first = -1;
    int last = -1;
    list.GetVisibleRange(list.Model().rowCount(), &first, &last);
    WaitUntil([&] { return Built(list, first, last); });
    for (auto _ : state) {
        state.PauseTiming();
        list.selectionModel()->select(list.Model().index(0), QItemSelectionModel::ClearAndSelect);
        state.ResumeTiming();
        view->OnRotateRight();
        WaitUntil([&] { return Built(list, 0, 0); });
    }
}
BENCHMARK(BM_TurnOnePhotoUntilItsCellShows)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
