// How long closing the program takes with a saved 30-page album open, as
// the user closes it: the window's close (the question whether to save,
// the window's place stored, the album torn down) and then the program's
// end (the window and the session torn down). Each page holds one photo in a frame;
// page 1 is shown with its photos loaded, as after opening the album.
//
// The two steps are counted apart: close_ms is what the user waits for
// with the window still on screen, exit_ms what follows once it is gone.
#include "BenchPages.h"
#include "BenchProgram.h"
#include "BenchScale.h"
#include "BenchViews.h"
#include "app/session/JobSession.h"
#include "app/shell/CFolimoApp.h"
#include "app/shell/ProgramServices.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/records/BgInfo.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/CFLWinJobMgr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int kPages = bench::Scaled(30, 3);
constexpr int kPhotos = 6;
const int kPhotoWidth = bench::Scaled(4000, 400);
const int kPhotoHeight = bench::Scaled(3000, 300);
// The upper half of an A4 page, 2 cm in.
const FlRect kFrame{2000, 2000, 19000, 14850};
const int kUseMs = bench::Scaled(3000, 100);

// The photos, written once for every run.
class PhotoSet {
public:
    PhotoSet()
    {
        for (int i = 0; i < kPhotos; ++i) {
            const std::string file = (dir_.path() + QStringLiteral("/photo%1.jpg").arg(i)).toStdString();
            if (!platform::WriteJpegFile(file, MakePhotoLikeImage(kPhotoWidth, kPhotoHeight, i), 90, {}))
                return;
            files_.push_back(file);
        }
    }
    const std::vector<std::string>& Files() const { return files_; }

private:
    QTemporaryDir dir_;
    std::vector<std::string> files_;
};

// The program with the album saved and open, its window shown.
class CloseProgram {
public:
    explicit CloseProgram(const PhotoSet& photos)
    {
        ok_ = StartBenchProgram(app_, dir_.path()) && MakeJob(photos) && SaveAndReopen();
    }
    ~CloseProgram()
    {
        if (!exited_)
            app_.ExitInstance();
    }

    bool IsReady() const { return ok_; }

    // The window closed as its close box closes it; false when it stays.
    bool CloseWindow() { return app_.GetMainFrame()->close(); }
    void Exit()
    {
        app_.ExitInstance();
        exited_ = true;
    }

private:
    CFLJobController& Controller() { return app_.Session()->Controller(); }

    bool MakeJob(const PhotoSet& photos)
    {
        if (photos.Files().size() != kPhotos ||
            !NewBenchJob(app_, dir_.path() + QStringLiteral("/Jobs"), QSize(1280, 960), true))
            return false;
        CFLWinJobMgr* jobMgr = app_.Session()->GetJobMgr();
        const BgInfo none;
        CFLAttrPage added;
        added.SetBackground(&none);
        if (!jobMgr || !jobMgr->AddPage(&Controller(), &added, kPages - 1) || Controller().GetPageCount() != kPages)
            return false;
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        if (!db)
            return false;
        const int group = db->AddGroup("Bench");
        std::vector<std::string> ids;
        for (const std::string& file : photos.Files()) {
            const ImageInfoRecord* record = db->ImportImage(file, group, false);
            if (!record)
                return false;
            ids.push_back(record->id);
        }
        for (int page = 0; page < kPages; ++page) {
            if (!PlacePhotoFrame(Controller(), page, ids[static_cast<std::size_t>(page % kPhotos)], kFrame))
                return false;
            if (page > 0)
                Controller().GetPage(page)->UnloadImages();
        }
        return true;
    }

    // Saved, so that the close has nothing to ask, and opened again from
    // its file as the user opens an album, with a few seconds' use after:
    // the first page shown with its photos loaded.
    bool SaveAndReopen()
    {
        app_.GetCommands()->Jobs().OnSave();
        QCoreApplication::processEvents();
        CFLAttrJob* job = Controller().GetAttrJob();
        if (Controller().IsModified() || !job || !job->GetJobFilePath())
            return false;
        const std::string file = job->GetJobFilePath();
        if (app_.GetCommands()->Jobs().OpenJob(1, file.c_str()) != 1)
            return false;
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < kUseMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const CFLPage* shown = Controller().GetCurrentPage();
        return Controller().GetPageCount() == kPages && shown && shown->AreImagesLoaded();
    }

    QTemporaryDir dir_;
    ProgramServices services_;
    CFolimoApp app_;
    bool ok_ = false;
    bool exited_ = false;
};

PhotoSet* photoSet = nullptr;

// A measurement with no goal: where the time of a close goes.
void BM_CloseThirtyPageAlbum(benchmark::State& state)
{
    double closeMs = 0;
    double exitMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<CloseProgram>(*photoSet);
        if (!program->IsReady()) {
            state.SkipWithError("the album could not be set up");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (!program->CloseWindow()) {
            state.SkipWithError("the window did not close");
            return;
        }
        const qint64 closed = clock.nsecsElapsed();
        program->Exit();
        const qint64 exited = clock.nsecsElapsed();
        closeMs += static_cast<double>(closed) / 1e6;
        exitMs += static_cast<double>(exited - closed) / 1e6;
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["close_ms"] = closeMs / runs;
    state.counters["exit_ms"] = exitMs / runs;
}

BENCHMARK(BM_CloseThirtyPageAlbum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunPageBenchmarks<PhotoSet, QApplication>(argc, argv, &photoSet); }
