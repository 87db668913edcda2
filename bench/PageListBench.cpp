// The page list of a 200-page job whose pages carry 1024 x 768 thumbnails, in
// a 1280-pixel strip: how long the rebuild itself takes, how soon the visible
// pictures show, the user-interface time of one scroll step while the rest is
// made, and, for comparison, making every page picture at once and in turn
// before anything shows.
#include "BenchScale.h"
#include "BenchPages.h"
#include "BenchProgram.h"
#include "BenchWaiting.h"
#include "app/pagelist/CFLDlgPageList.h"
#include "app/shell/CFolimoApp.h"
#include "app/session/JobSession.h"
#include "app/shell/ProgramServices.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/thumbnails/PageImageTask.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "storage/CFLWinJobMgr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kPages = bench::Scaled(200, 4);
constexpr int kStripWidth = 1280;
constexpr int kScrollStep = 85;

// The program with a job of kPages pages, each with a photo-like thumbnail in
// the working copy.
class PageListProgram {
public:
    PageListProgram()
    {
        const QString root = dir_.path();
        ok_ = StartBenchProgram(app_, root) && MakeJob(root + QStringLiteral("/Jobs"));
    }
    ~PageListProgram() { app_.ExitInstance(); }

    bool IsReady() const { return ok_; }
    CFLDlgPageList* List() const { return qobject_cast<CFLDlgPageList*>(app_.GetMainFrame()->GetPageList()); }
    const std::vector<std::string>& Thumbnails() const { return thumbnails_; }
    std::string Folder() const { return dir_.path().toStdString(); }

private:
    bool MakeJob(const QString& jobs)
    {
        if (!NewBenchJob(app_, jobs, QSize(kStripWidth + 40, 900), false))
            return false;
        CFLWinJobMgr* jobMgr = app_.Session()->GetJobMgr();
        CFLJobController* controller = &app_.Session()->Controller();
        if (!jobMgr)
            return false;
        CFLAttrPage blank;
        if (!jobMgr->AddPage(controller, &blank, kPages - 1))
            return false;
        CFLAttrJob* job = controller->GetAttrJob();
        for (int i = 0; i < job->GetPageCount(); ++i) {
            std::string path;
            if (!jobMgr->MakeWorkFolderPath(job, &path, job->GetPageAttr(i)->GetThumbFilePath()))
                return false;
            QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
            if (!MakePhotoLikeImage(1024, 768, i).save(QString::fromStdString(path), "JPEG", 90))
                return false;
            thumbnails_.push_back(path);
        }
        return controller->SelectPage(0);
    }

    QTemporaryDir dir_;
    ProgramServices services_;
    CFolimoApp app_;
    std::vector<std::string> thumbnails_;
    bool ok_ = false;
};

void BM_PageList(benchmark::State& state)
{
    PageListProgram program;
    if (!program.IsReady()) {
        state.SkipWithError("no job");
        return;
    }
    CFLDlgPageList* pane = program.List();
    CFLThumbsListCtrl* list = pane->GetList();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pane->ReloadPages();
        const double reload = timer.nsecsElapsed() / 1e6;
        int first = -1;
        int last = -1;
        list->GetVisibleRange(kPages, &first, &last);
        WaitUntil([&] { return Built(*list, first, last); });
        const double visible = timer.nsecsElapsed() / 1e6;

        // Scrolling while the loader still works: the time the event loop
        // spends on the user-interface thread per step.
        double scrollTotal = 0;
        int steps = 0;
        QScrollBar* bar = list->horizontalScrollBar();
        for (; steps < 20 && bar->value() < bar->maximum(); ++steps) {
            QElapsedTimer step;
            step.start();
            bar->setValue(bar->value() + kScrollStep);
            QCoreApplication::processEvents();
            scrollTotal += step.nsecsElapsed() / 1e6;
        }
        WaitUntil([&] { return (list->GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt) != 0; });
        const double all = timer.nsecsElapsed() / 1e6;

        // Every picture made before the list shows, one after the other.
        timer.restart();
        const QString folder = QString::fromStdString(program.Folder()) + QStringLiteral("/allatonce");
        QDir().mkpath(folder);
        for (int i = 0; i < kPages; ++i)
            PageImageTask::MakePageImage(program.Thumbnails()[static_cast<std::size_t>(i)],
                                         (folder + QStringLiteral("/%1.jpg").arg(i)).toStdString());
        const double atOnce = timer.nsecsElapsed() / 1e6;

        state.counters["reload_ms"] = reload;
        state.counters["visible_ms"] = visible;
        state.counters["visible_items"] = last - first + 1;
        state.counters["scroll_step_gui_ms"] = steps ? scrollTotal / steps : 0;
        state.counters["all_pictures_ms"] = all;
        state.counters["all_at_once_ms"] = atOnce;
    }
}
BENCHMARK(BM_PageList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
