/*
 * Times opening, saving and copying one generated photo job through CFLWinJobMgr, and beside that
 * single parts of a save on their own: the job file, one page's folder, the staging and the rights
 * check. BenchJob builds and saves the job on first use, and the benchmarks then share its
 * manager, controller and folder. Whatever job or change one benchmark leaves open is still there
 * for the next, so those that save or write from the open job open the saved file again before the
 * clock runs.
 */
#include "BenchScale.h"
#include "common/WorkFolders.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CFLStorageServices.h"
#include "model/FileWriteModes.h"
#include "model/commands/CFLCmdMove.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/JobPaperInfo.h"
#include "storage/CFLWinJobMgr.h"
#include "platform/files/DiskSync.h"
#include "storage/JobFolderAccess.h"
#include "storage/JobFolderStaging.h"
#include "storage/XmlStorageServices.h"
#include "view/window/ViewPageEditServices.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "../tests/storage/JobMgrFakes.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// Page index 3 is used by name further down, so neither figure may go below 4.
const int kPages = bench::Scaled(30, 4);
// Two for each page: Fill numbers its photos 2 * index + i, which gives 0 to 59 for 30 pages and 0
// to 7 for 4.
const int kPhotos = bench::Scaled(60, 8);
const std::size_t kPhotoBytes = bench::Scaled(3 * 1024 * 1024, 64 * 1024);

// A job of 30 A4 pages, 10 items a page (two photos, a clipart, texts and
// figures), whose image database holds 60 photo files of about 3 MB, saved
// once in a temporary folder below the current one. The settings and the
// work folder lie there too; page thumbnails are drawn by the fake view as
// small JPEGs. Every save puts its files on the disk before they replace the
// old ones: run it on the disk whose figures matter.
class BenchJob {
public:
    static BenchJob& Get()
    {
        // Built on the first call only. Each benchmark calls Get() ahead of its loop, so the cost
        // of building the job stays out of the timings whichever benchmark runs first.
        static BenchJob job;
        return job;
    }

    CFLWinJobMgr& Manager() { return *mgr_; }
    CFLJobController* Controller() { return controller_; }
    FakeOwnerWindow& Owner() { return owner_; }
    std::string JobFile() const { return root_ + "/Jobs/Album.JOB/Album.JOF"; }
    std::string JobFolder() const { return root_ + "/Jobs/Album.JOB"; }
    std::string Root() const { return root_; }

private:
    BenchJob()
    {
        root_ = folder_.path().toStdString();
        // Set before the application object exists and before any job is made, so that settings
        // and data lookups end up in the temporary folder and not in the user's own.
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        // QGuiApplication keeps using argc and argv after its constructor returns, so they are
        // static and outlive app_.
        static int argc = 1;
        static char name[] = "bench_jobmgr";
        static char* argv[] = {name, nullptr};
        // The final 0 leaves a platform already chosen in the environment alone; without one, the
        // run needs no display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QGuiApplication>(argc, argv);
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
        // Seven bytes of text and not a real picture. The clipart item on every page names this
        // path, so the file is written before Build().
        std::ofstream(root_ + "/star.png", std::ios::binary) << "clipart";
        Build();
    }

    // Fills the pages and the work folder first, saves everything in one go and then opens the
    // saved file, so the benchmarks start from a job read back from disk and not from the one
    // assembled in memory.
    void Build()
    {
        auto* job = new CFLAttrJob((root_ + "/Jobs").c_str(), "Album", 0);
        // Hundredths of a millimetre: A4 is 210 x 297 mm, hence 21000 x 29700.
        const JobPaperInfo paper{21000, 29700, "A4", kPaperPortrait, kViewDoublePage, 2};
        job->SetPaperInfo(&paper);
        mgr_->CreateEmptyJob(controller_, job);
        CFLAttrPage attributes;
        mgr_->AddPage(controller_, &attributes, kPages);
        for (int p = 0; p < kPages; ++p)
            Fill(*job->GetPage(p), p);
        const std::string pending = std::string(job->GetWorkFolder()) + "/ImageContents";
        fs::create_directories(pending);
        // The fixed seed gives the same photo bytes on every run, so runs stay comparable. One
        // generator feeds all the files, so their contents differ, and random bytes leave nothing
        // for compression or deduplication to gain.
        std::mt19937 random(7);
        std::string bytes(kPhotoBytes, '\0');
        for (int i = 0; i < kPhotos; ++i) {
            for (char& c : bytes)
                c = static_cast<char>(random());
            std::ofstream(pending + "/photo" + std::to_string(i) + ".jpg", std::ios::binary) << bytes;
        }
        mgr_->SaveJob(controller_, kJobSaveJob, &owner_);
        mgr_->OpenJob(controller_, JobFile().c_str(), false);
    }

    // The order of insertion fixes the indices in the array: photos 0 and 1, clipart 2, texts 3 to
    // 6, figures 7 to 9. MoveOneFigure picks its figure by index, so adding or reordering items
    // here means adjusting it too.
    void Fill(CFLPage& page, int index)
    {
        auto array = std::make_unique<ItemArray>();
        for (int i = 0; i < 2; ++i) {
            auto photo = std::make_unique<CFLTrackerPhotoFrame>(1000 + 9000 * i, 1000, 9000 + 9000 * i, 9000);
            photo->SetItem(std::make_unique<CFLItemPhoto>(nullptr, std::to_string(2 * index + i).c_str()));
            // The array holds plain pointers, so the unique_ptr has to let go of the tracker here,
            // or it would delete it at the end of this pass while the array still pointed to it.
            array->push_back(photo.release());
        }
        auto clipart = std::make_unique<CFLTrackerClipartFrame>(1000, 10000, 5000, 14000);
        clipart->SetItem(std::make_unique<CFLItemClipart>(nullptr, (root_ + "/star.png").c_str()));
        array->push_back(clipart.release());
        for (int i = 0; i < 4; ++i) {
            // Rows 1500 high with 500 between them: the first runs from 15000 to 16500, the fourth
            // from 21000 to 22500.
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

    // In the folder the benchmark runs in rather than the system's temporary
    // folder, which may be held in memory, where the saves' syncs cost
    // nothing.
    QTemporaryDir folder_{QDir::currentPath() + QStringLiteral("/bench-jobmgr-XXXXXX")};
    std::string root_;
    // Members are destroyed in reverse order, so the manager, the controller and the services go
    // while the application still exists, and folder_, declared first, is removed from the disk
    // after all of them.
    std::unique_ptr<QGuiApplication> app_;
    XmlStorageServices storage_;
    ViewPageEditServices pageEdit_;
    FakeJobImageDatabase db_;
    FakeOwnerWindow owner_;
    FakeUserMessages messages_;
    // The bench's own controller, as the session owns the editor's.
    std::unique_ptr<CFLJobController> owned_;
    // Plain pointer to what owned_ holds, set once in the constructor; it must not be deleted.
    CFLJobController* controller_ = nullptr;
    std::unique_ptr<CFLWinJobMgr> mgr_;
};

// A job is already open at every pass, left by Build(), another benchmark or the pass before, so
// the time includes replacing it.
void BM_OpenJob(benchmark::State& state)
{
    BenchJob& job = BenchJob::Get();
    for (auto _ : state) {
        if (job.Manager().OpenJob(job.Controller(), job.JobFile().c_str(), false) != kJobMgrOk)
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenJob)->Unit(benchmark::kMillisecond);

void BM_SaveUnchanged(benchmark::State& state)
{
    BenchJob& job = BenchJob::Get();
    // Discards what an earlier benchmark left in the controller, such as a moved figure or a copy
    // under another name, which would make the first save more than an unchanged one.
    job.Manager().OpenJob(job.Controller(), job.JobFile().c_str(), false);
    for (auto _ : state) {
        if (job.Manager().SaveJob(job.Controller(), kJobSaveJob, &job.Owner()) != kJobMgrOk)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

// One figure of page 3 moved by a recorded command, as the editor moves it.
void MoveOneFigure(CFLJobController& controller, int step)
{
    ItemArray* items = nullptr;
    controller.GetPage(3)->GetCurrentItemArray(&items);
    // Index 9 is the last of the three figures Fill puts on a page.
    const std::vector<CFLAbstractTracker*> targets{(*items)[9]};
    // Odd steps move by 10 and even steps by -10, so the figure is back in place after every
    // second step and never drifts off the page, however many passes run.
    std::unique_ptr<CFLAbstractCommand> command = std::make_unique<CFLCmdMove>(&targets, step % 2 ? 10 : -10, 0);
    controller.BindCommand(*command);
    // Only a command that reports 1 is recorded; otherwise it is destroyed on return.
    if (command->Execute() == 1)
        controller.AddCommand(command);
}

void BM_SaveAfterOnePageChanged(benchmark::State& state)
{
    BenchJob& job = BenchJob::Get();
    job.Manager().OpenJob(job.Controller(), job.JobFile().c_str(), false);
    CFLJobController& controller = *CFLJobController::GetInstance();
    controller.SelectPage(3);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every pass needs a change of its own, since the save before it has already written the
        // last one. Making it is kept off the clock.
        MoveOneFigure(controller, ++step);
        state.ResumeTiming();
        if (job.Manager().SaveJob(job.Controller(), kJobSaveJob, &job.Owner()) != kJobMgrOk)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveAfterOnePageChanged)->Unit(benchmark::kMillisecond);

// The references of the two saves above, in a folder of their own beside
// the job: the job file written and synced as a save writes it, ...
bool WriteJobFileAlone(const std::string& folder)
{
    // Writes whichever job is open in the controller, so the caller must have opened the job and
    // created the folder first.
    return CFLStorageServices::Get()->WriteJobFile(folder + "/Album.JOF",
                                                   CFLJobController::GetInstance()->GetAttrJob(), kJobSaveJob);
}

void BM_ReferenceJobFileAlone(benchmark::State& state)
{
    BenchJob& job = BenchJob::Get();
    job.Manager().OpenJob(job.Controller(), job.JobFile().c_str(), false);
    const std::string folder = job.Root() + "/reference/Album.JOB";
    fs::create_directories(folder);
    for (auto _ : state) {
        if (!WriteJobFileAlone(folder))
            state.SkipWithError("job file not written");
    }
}
BENCHMARK(BM_ReferenceJobFileAlone)->Unit(benchmark::kMillisecond);

// ... and that plus page 3's folder: its page file and page picture written
// as a save writes them, the picture's data and the folder synced.
void BM_ReferenceOnePageFolderAndJobFile(benchmark::State& state)
{
    BenchJob& job = BenchJob::Get();
    job.Manager().OpenJob(job.Controller(), job.JobFile().c_str(), false);
    CFLJobController& controller = *CFLJobController::GetInstance();
    const std::string folder = job.Root() + "/reference/Album.JOB";
    const std::string pageFolder = folder + "/PageContents/003.JPF";
    fs::create_directories(pageFolder);
    platform::DiskSync& sync = platform::DiskSync::Current();
    for (auto _ : state) {
        const std::string picture = pageFolder + "/pageThumbnail.jpg";
        std::error_code ec;
        // Makes each pass create the picture anew instead of overwriting the last one. The error
        // code keeps a failed removal from throwing.
        fs::remove(picture, ec);
        // The chain stops at the first step that fails. The picture must exist before its data can
        // be synced, and the folder is synced once both of its files are in it; the job file comes
        // last.
        if (!CFLStorageServices::Get()->WritePageFile(pageFolder + "/pageInfo.JLX", controller.GetPage(3),
                                                      controller.GetAttrJob(), kPageWriteJob)
            || job.Owner().view.SavePageImage(3, 0, picture, 160, 120, false, 0, nullptr, nullptr, false) != 1
            || !sync.SyncFileData(picture) || !sync.SyncFolder(pageFolder) || !WriteJobFileAlone(folder))
            state.SkipWithError("page folder not written");
    }
}
BENCHMARK(BM_ReferenceOnePageFolderAndJobFile)->Unit(benchmark::kMillisecond);

void BM_SaveAs(benchmark::State& state)
{
    BenchJob& job = BenchJob::Get();
    int copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Opened again for every pass, so each copy is made from the original and not from the
        // copy saved just before.
        job.Manager().OpenJob(job.Controller(), job.JobFile().c_str(), false);
        const std::string name = "Kopie" + std::to_string(copy++);
        CFLAttrJob target((job.Root() + "/Jobs").c_str(), name.c_str(), 0);
        state.ResumeTiming();
        CFLJobController* controller = CFLJobController::GetInstance();
        // The copy has to succeed before the save is tried, and the time covers both.
        if (!job.Manager().CopyJobForSaveAs(controller->GetAttrJob(), &target)
            || job.Manager().SaveJob(job.Controller(), kJobSaveJob, &job.Owner()) != kJobMgrOk)
            state.SkipWithError("save as failed");
        state.PauseTiming();
        std::error_code ec;
        // Removed off the clock, so the copies do not pile up on the disk and the names, which
        // start again at Kopie0 when the function is run again, are free.
        fs::remove_all(job.Root() + "/Jobs/" + name + ".JOB", ec);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond);

// What the staging alone costs a save of this job: the mirror of links and
// the exchange.
void BM_StagingOfTheJobFolder(benchmark::State& state)
{
    BenchJob& job = BenchJob::Get();
    for (auto _ : state) {
        // A new object for each pass. Nothing is changed between Begin and Commit, so every pass
        // stages the same content, and no job needs to be open because only the folder's path is
        // used.
        JobFolderStaging staging(job.JobFolder());
        if (!staging.Begin() || !staging.Commit())
            state.SkipWithError("staging failed");
    }
}
BENCHMARK(BM_StagingOfTheJobFolder)->Unit(benchmark::kMillisecond);

// What the check that every folder of the job may be changed costs each
// save of it.
void BM_RightsCheckOfTheJobFolder(benchmark::State& state)
{
    BenchJob& job = BenchJob::Get();
    for (auto _ : state) {
        if (!JobFolderAccess::CanSaveInPlace(job.JobFolder()))
            state.SkipWithError("job folder refused");
    }
}
BENCHMARK(BM_RightsCheckOfTheJobFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
