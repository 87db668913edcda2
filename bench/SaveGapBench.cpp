// How long the interface thread goes unanswered while a 200-page job is
// saved: a 5 ms timer ticks on it during the save, and the longest gap
// between its ticks (the save's start and end counting as ticks) is what a
// user feels. The save as the program runs it, on a worker behind the
// progress window, against the same save on the interface thread.

#include "InterfaceGapClock.h"
#include "BenchScale.h"
#include "common/WorkFolders.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CFLStorageServices.h"
#include "model/FileWriteModes.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/JobPaperInfo.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/XmlStorageServices.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerTextFrame.h"
#include "view/window/ViewPageEditServices.h"
#include "widgets/CFLDlgSaveProgress.h"

#include "../tests/storage/JobMgrFakes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const int kPages = bench::Scaled(200, 3);
constexpr int kTickMs = 5;

// The main window as the program makes it for a save: a real progress
// window, and on request the save's work on a worker behind it.
struct WindowOwner : FakeOwnerWindow {
    platform::ProgressSink* CreateSaveProgress() override
    {
        window = std::make_unique<CFLDlgSaveProgress>();
        window->CreateModeless(true);
        return window.get();
    }
    void DestroySaveProgress() override { window.reset(); }
    int RunOnWorker(const std::function<int(platform::ProgressSink*)>& work) override
    {
        if (!onWorker || !window)
            return work(nullptr);
        return window->RunOnWorker([&work](platform::ProgressSink& sink) { return work(&sink); });
    }

    std::unique_ptr<CFLDlgSaveProgress> window;
    bool onWorker = true;
};

class GapJob {
public:
    static GapJob& Get()
    {
        static GapJob job;
        return job;
    }

    // One save of every page; answers the longest gap of the timer in ms.
    double SaveAllPages(bool onWorker)
    {
        owner_.onWorker = onWorker;
        for (int p = 0; p < controller_->GetPageCount(); ++p)
            controller_->GetAttrJob()->GetPageAttr(p)->MarkChanged();
        InterfaceGapClock gaps(kTickMs);
        gaps.Start();
        const int result = mgr_->SaveJob(controller_, kJobSaveJob, &owner_);
        const double longest = gaps.Stop();
        return result == kJobMgrOk ? longest : -1.0;
    }

private:
    GapJob()
    {
        root_ = folder_.path().toStdString();
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        static int argc = 1;
        static char name[] = "bench_savegap";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc, argv);
        SetWorkFolder(root_ + "/work");
        ResetWorkFolderCache();
        CFLStorageServices::Register(&storage_);
        CFLPageEditServices::Register(&pageEdit_);
        db_.SetImageContentsFolder(root_ + "/library");
        owned_ = CFLJobController::Create(nullptr);
        controller_ = owned_.get();
        mgr_ = std::make_unique<CFLWinJobMgr>();
        mgr_->SetOwnerWindow(&owner_);
        fs::create_directories(root_ + "/Jobs");
        auto* job = new CFLAttrJob((root_ + "/Jobs").c_str(), "Album", 0);
        const JobPaperInfo paper{21000, 29700, "A4", kPaperPortrait, kViewDoublePage, 2};
        job->SetPaperInfo(&paper);
        mgr_->CreateEmptyJob(controller_, job);
        CFLAttrPage attributes;
        mgr_->AddPage(controller_, &attributes, kPages);
        for (int p = 0; p < kPages; ++p)
            Fill(*job->GetPage(p));
        mgr_->SaveJob(controller_, kJobSaveJob, &owner_);
        mgr_->OpenJob(controller_, (root_ + "/Jobs/Album.JOB/Album.JOF").c_str(), false);
    }

    static void Fill(CFLPage& page)
    {
        auto array = std::make_unique<ItemArray>();
        for (int i = 0; i < 2; ++i) {
            auto text = std::make_unique<CFLTrackerTextFrame>(1000, 15000 + 2000 * i, 12000, 16500 + 2000 * i);
            text->SetItem(std::make_unique<CFLItemText>());
            auto content = std::make_unique<CFLString>("Een regel tekst");
            text->SetText(content);
            array->push_back(text.release());
        }
        for (int i = 0; i < 3; ++i) {
            auto figure = std::make_unique<CFLTrackerFigure>(14000, 10000 + 3000 * i, 19000, 12000 + 3000 * i);
            figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
            array->push_back(figure.release());
        }
        page.AddItemArray(std::move(array));
    }

    // On the disk the benchmark runs on, where the saves' syncs cost what
    // they cost.
    QTemporaryDir folder_{QDir::currentPath() + QStringLiteral("/bench-savegap-XXXXXX")};
    std::string root_;
    std::unique_ptr<QApplication> app_;
    XmlStorageServices storage_;
    ViewPageEditServices pageEdit_;
    FakeJobImageDatabase db_;
    WindowOwner owner_;
    FakeUserMessages messages_;
    std::unique_ptr<CFLJobController> owned_;
    CFLJobController* controller_ = nullptr;
    std::unique_ptr<CFLWinJobMgr> mgr_;
};

void SaveGap(benchmark::State& state, bool onWorker)
{
    GapJob& job = GapJob::Get();
    double longest = 0;
    for (auto _ : state) {
        const double gap = job.SaveAllPages(onWorker);
        if (gap < 0)
            state.SkipWithError("save failed");
        longest = std::max(longest, gap);
    }
    state.counters["longest_gap_ms"] = longest;
}

// Goal: the longest gap at most 50 ms.
void BM_SaveGap200PagesOnWorker(benchmark::State& state) { SaveGap(state, true); }
BENCHMARK(BM_SaveGap200PagesOnWorker)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reference: the same save with its work on the interface thread.
void BM_SaveGap200PagesOnInterfaceThread(benchmark::State& state) { SaveGap(state, false); }
BENCHMARK(BM_SaveGap200PagesOnInterfaceThread)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
