// How long the interface thread goes unanswered while the whole program
// exports ten A4 pages, Bestand > Exporteren... as the user runs it: the
// current page gives up its photos for the export and gets them back at the
// end, and the window is painted again. A 5 ms timer ticks on the interface
// thread from the moment the dialog is confirmed until the command has
// returned and the events it left have run; the longest gap between its
// ticks is what a user feels. The export gap bench (ExportBench.cpp) has no
// current page: this one puts six 12-megapixel photos on it.
#include "InterfaceGapClock.h"
#include "BenchPages.h"
#include "BenchProgram.h"
#include "BenchViews.h"
#include "app/output/OutputCommands.h"
#include "app/session/JobSession.h"
#include "app/shell/CFolimoApp.h"
#include "app/shell/ProgramServices.h"
#include "app/view/CFolimoView.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/records/BgInfo.h"
#include "output/dialogs/CFLDlgExportImage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/CFLWinJobMgr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchScale.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace {

// Page 1 holds the six photos, three down and two across; pages 2 to 11,
// exported, hold one of them each in a frame of half the page; page 12 is
// empty.
const int kPages = bench::Scaled(12, 3);
constexpr int kPhotos = 6;
const int kPhotoWidth = bench::Scaled(4000, 400);
const int kPhotoHeight = bench::Scaled(3000, 300);
constexpr int kPageWidth = 21000;
constexpr int kPageHeight = 29700;
constexpr int kMargin = 500;
constexpr int kPhotoPage = 0;
const int kEmptyPage = kPages - 1;
constexpr int kTickMs = 5;
// After the command returns, what it left in the event queue still runs.
constexpr int kAfterMs = 300;

// The program with the job above, its window shown.
class ExportProgram {
public:
    ExportProgram()
    {
        const QString root = dir_.path();
        ok_ = StartBenchProgram(app_, root) && MakeJob(root + QStringLiteral("/Jobs"), root + QStringLiteral("/photos"));
    }
    ~ExportProgram() { app_.ExitInstance(); }

    bool IsReady() const { return ok_; }
    CFLJobController& Controller() { return app_.Session()->Controller(); }
    CFolimoView& View() { return *app_.GetMainFrame()->GetEditView(); }
    OutputCommands& Output() { return app_.GetCommands()->Output(); }
    // A folder no export has written to yet, so that no file is asked about.
    QString NewFolder() { return dir_.path() + QStringLiteral("/out%1").arg(folders_++); }

    // The page becomes current with its photos loaded and shown.
    bool ShowPage(int index)
    {
        if (!Controller().SelectPage(index))
            return false;
        CFLPage* page = Controller().GetCurrentPage();
        if (!page || (!page->AreImagesLoaded() && page->LoadImages() != 1))
            return false;
        View().RepaintWholePage();
        QCoreApplication::processEvents();
        return true;
    }

private:
    bool MakeJob(const QString& jobs, const QString& photos)
    {
        if (!NewBenchJob(app_, jobs, QSize(1280, 960), true))
            return false;
        CFLWinJobMgr* jobMgr = app_.Session()->GetJobMgr();
        if (!jobMgr)
            return false;
        // As the add-pages command adds them: with a background record, here
        // of no background.
        const BgInfo none;
        CFLAttrPage added;
        added.SetBackground(&none);
        if (!jobMgr->AddPage(&Controller(), &added, kPages - 1) || Controller().GetPageCount() != kPages)
            return false;
        const std::vector<std::string> ids = ImportPhotos(photos);
        if (ids.size() != kPhotos)
            return false;
        // Six cells on page 1.
        const int cellWidth = kPageWidth / 2;
        const int cellHeight = kPageHeight / 3;
        for (int i = 0; i < kPhotos; ++i) {
            const int left = (i % 2) * cellWidth + kMargin;
            const int top = (i / 2) * cellHeight + kMargin;
            if (!PlacePhotoFrame(Controller(), kPhotoPage, ids[static_cast<std::size_t>(i)],
                                 {left, top, left + cellWidth - 2 * kMargin, top + cellHeight - 2 * kMargin}))
                return false;
        }
        for (int page = 1; page < kEmptyPage; ++page) {
            if (!PlacePhotoFrame(Controller(), page, ids[static_cast<std::size_t>(page % kPhotos)],
                                 {kMargin * 4, kMargin * 4, kPageWidth - kMargin * 4, kPageHeight / 2}))
                return false;
        }
        for (int page = 1; page < kPages; ++page)
            Controller().GetPage(page)->UnloadImages();
        return ShowPage(kPhotoPage);
    }

    std::vector<std::string> ImportPhotos(const QString& folder)
    {
        std::vector<std::string> ids;
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        if (!db || !QDir().mkpath(folder))
            return ids;
        const int group = db->AddGroup("Bench");
        for (int i = 0; i < kPhotos; ++i) {
            const std::string file = (folder + QStringLiteral("/photo%1.jpg").arg(i)).toStdString();
            if (!platform::WriteJpegFile(file, MakePhotoLikeImage(kPhotoWidth, kPhotoHeight, i), 90, {}))
                return ids;
            const ImageInfoRecord* record = db->ImportImage(file, group, false);
            if (!record)
                return ids;
            ids.push_back(record->id);
        }
        return ids;
    }

    QTemporaryDir dir_;
    ProgramServices services_;
    CFolimoApp app_;
    int folders_ = 0;
    bool ok_ = false;
};

ExportProgram* program = nullptr;

// Pages 2 to 11 as JPEG files into a folder of the run's own, with the
// page `current` shown.
void ExportGap(benchmark::State& state, int current)
{
    if (!program->IsReady() || !program->ShowPage(current)) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        InterfaceGapClock gaps(kTickMs);
        const QString folder = program->NewFolder();
        QDir().mkpath(folder);
        bool confirmed = false;
        program->Output().SetExportDialogRunner([&](CFLDlgExportImage& dialog) {
            dialog.show();
            auto* files = dialog.findChild<QFileDialog*>(QStringLiteral("fileDialog"));
            files->setDirectory(folder);
            dialog.SetFilterIndex(CFLDlgExportImage::kJpegFilterIndex);
            dialog.findChild<QRadioButton*>(QStringLiteral("rangePages"))->click();
            dialog.findChild<QLineEdit*>(QStringLiteral("rangeEdit"))->setText(QStringLiteral("2-%1").arg(kPages - 1));
            files->selectFile(QStringLiteral("Bench"));
            QMetaObject::invokeMethod(files, "accept");
            confirmed = dialog.result() == QDialog::Accepted;
            // The export proper starts here.
            gaps.Start();
            return dialog.result();
        });
        program->Output().OnExport();
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < kAfterMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kTickMs);
        const double gap = gaps.Stop();
        const bool exported = QDir(folder).exists(QStringLiteral("Bench%1.JPG").arg(kPages - 1, 2, 10, QLatin1Char('0')));
        const CFLPage* page = program->Controller().GetCurrentPage();
        if (!confirmed || !exported || !page || !page->AreImagesLoaded()) {
            state.SkipWithError("the pages could not be exported");
            return;
        }
        rounds.push_back(gap);
    }
    // Each round's longest gap counts: the goal holds for every round.
    std::sort(rounds.begin(), rounds.end());
    if (!rounds.empty()) {
        state.counters["longest_gap_ms"] = rounds.back();
        state.counters["median_round_gap_ms"] = rounds[rounds.size() / 2];
        state.counters["shortest_round_gap_ms"] = rounds.front();
    }
}

// Goal: the longest gap at most 50 ms.
void BM_ExportGap10PagesPhotosOnCurrentPage(benchmark::State& state) { ExportGap(state, kPhotoPage); }
// Reference: the same export with an empty page shown.
void BM_ExportGap10PagesEmptyCurrentPage(benchmark::State& state) { ExportGap(state, kEmptyPage); }

BENCHMARK(BM_ExportGap10PagesPhotosOnCurrentPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);
BENCHMARK(BM_ExportGap10PagesEmptyCurrentPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

}  // namespace

int main(int argc, char** argv) { return RunPageBenchmarks<ExportProgram, QApplication>(argc, argv, &program); }
