#include "InterfaceGapClock.h"
#include "BenchScale.h"
#include "output/pictures/PageImageWriter.h"
#include "common/ColourProfileLibrary.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/TrackerType.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/gfx/Dc.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/imaging/ItemImagingService.h"
#include "view/rendering/PageImageSaver.h"
#include "view/window/ViewMapping.h"
#include "widgets/CFLDlgSaveProgress.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "BenchPages.h"
#include "BenchViews.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A 20-page A4 job, each page with four photo frames two across and two
// down, each frame holding a 1200 x 900 picture of its own, exported as the
// export command does: 300 ppi, output quality, pieces of 2048 pixels, JPEG.
const int kPages = bench::Scaled(20, 2);
// The pages an interface-gap run exports.
const int kExported = bench::Scaled(10, 1);
constexpr int kColumns = 2;
constexpr int kRows = 2;
constexpr int kPhotoWidth = 1200;
constexpr int kPhotoHeight = 900;
constexpr int kPageWidth = 21000;
constexpr int kPageHeight = 29700;
constexpr int kDpi = 300;
constexpr int kOutputWidth = 2480;
constexpr int kOutputHeight = 3507;
constexpr int kFrameMargin = 500;
constexpr int kJpegQuality = 90;
constexpr int kScreenDpi = 96;
constexpr FlSize kPieces{2048, 2048};

class ExportScene {
public:
    ExportScene() : writer_(&window_, kScreenDpi)
    {
        ItemImaging::Register(&imaging_);
        owned_ = CFLJobController::Create(nullptr);
        controller_ = owned_.get();
        ok_ = controller_ && OpenJob()
              && ComputeOutputMaps(kPageWidth, kPageHeight, QSize(kOutputWidth, kOutputHeight), kDpi, &pageToView_,
                                   &viewToPage_);
        if (ok_)
            controller_->SetViewProxy(&screen_);
    }
    ~ExportScene()
    {
        controller_->SetViewProxy(nullptr);
        owned_.reset();
        ItemImaging::Register(nullptr);
    }
    ExportScene(const ExportScene&) = delete;
    ExportScene& operator=(const ExportScene&) = delete;

    bool Ok() const { return ok_; }
    CFLPage* Page(int index) const { return controller_->GetPage(index); }

    // What the export command asks of the view for one page.
    bool Export(int index)
    {
        return writer_.Save(controller_, index, kPageImageJpeg, OutputPath(index), kJobPageImageWidth,
                            kJobPageImageHeight, true, kDpi, &kPieces, nullptr, false)
               == 1;
    }
    // Around the pages of one export, as the export command asks.
    void BeginExport() { writer_.BeginSeries(); }
    bool EndExport() { return writer_.EndSeries(true) == 1; }

    static bool LoadImages(CFLPage* page)
    {
        return page->LoadImages() == 1 && page->ReloadBackgroundImage() == 1 && page->RebuildShadows() == 1;
    }

    // The page, its images loaded, in pieces onto a white picture of the
    // page at the export resolution.
    bool Render(CFLPage* page, QImage* output)
    {
        gfx::Dc dc(output);
        dc.SetMapMode(gfx::MapMode::HiMetric);
        PageToDeviceMap pageToView = pageToView_;
        DeviceToPageMap viewToPage = viewToPage_;
        CFLViewProxy proxy(OutputSetup(&pageToView, &viewToPage, &window_, QSize(kOutputWidth, kOutputHeight),
                                       300.0f / kScreenDpi));
        return proxy.RenderPageInPieces(page, &dc, kDpi, &kPieces, nullptr) == 1;
    }

    // As the page-picture writer writes a picture drawn in one go: unpacked,
    // its 32-bit rows read in place.
    bool WriteJpeg(const QImage& picture) const
    {
        const std::u16string path = QString::fromStdString(OutputPath()).toStdU16String();
        return ProfileWriteImageJpeg(path.c_str(), 0, picture, kJpegQuality) == 0;
    }

    static QImage NewOutput()
    {
        QImage output(kOutputWidth, kOutputHeight, QImage::Format_RGB32);
        output.fill(Qt::white);
        gfx::SetImageDpi(&output, kDpi);
        return output;
    }

    // The picture made white again for the next page, as an export does.
    static void RefillOutput(QImage* output)
    {
        output->fill(Qt::white);
        gfx::SetImageDpi(output, kDpi);
    }

private:
    std::string OutputPath(int index = 0) const
    {
        return folder_.filePath(QString("page%1.jpg").arg(index)).toStdString();
    }

    bool OpenJob()
    {
        auto attributes = std::make_unique<CFLAttrJob>();
        const BgInfo plain;
        for (int p = 0; p < kPages; ++p) {
            auto page = std::make_unique<CFLPage>();
            if (!page->GetAttrPage()->SetBackground(&plain) || !PlaceFrames(page.get(), p))
                return false;
            attributes->InsertPage(std::move(page), -1);
        }
        JobPaperInfo paper;
        paper.width = kPageWidth;
        paper.height = kPageHeight;
        attributes->SetPaperInfo(&paper);
        if (!controller_->OpenJob(std::move(attributes)))
            return false;
        // The current page keeps its images; the export is timed on others.
        if (!controller_->SelectPage(0))
            return false;
        for (int p = 0; p < kPages; ++p)
            Page(p)->UnloadImages();
        return true;
    }

    bool PlaceFrames(CFLPage* page, int pageIndex)
    {
        ItemArray* array = nullptr;
        if (page->GetCurrentItemArray(&array) != 1 || !array)
            return false;
        const int cellWidth = kPageWidth / kColumns;
        const int cellHeight = kPageHeight / kRows;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const std::string path =
                folder_.filePath(QString("photo%1-%2.jpg").arg(pageIndex).arg(i)).toStdString();
            const QImage photo = MakePhotoLikeImage(kPhotoWidth, kPhotoHeight, pageIndex * 4 + i);
            if (!platform::WriteJpegFile(path, photo, kJpegQuality, {})
                || !platform::WriteJpegFile(ThumbnailOf(path), photo, kJpegQuality, {}))
                return false;
            const int left = (i % kColumns) * cellWidth + kFrameMargin;
            const int top = (i / kColumns) * cellHeight + kFrameMargin;
            auto frame = std::make_unique<CFLTrackerPhotoFrame>(left, top, left + cellWidth - 2 * kFrameMargin,
                                                                top + cellHeight - 2 * kFrameMargin);
            frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, path.c_str()));
            frame->SetIndicateType(kPlaceCover);
            array->push_back(frame.release());
        }
        return page->RegisterTrackers(array);
    }

    QTemporaryDir folder_;
    ItemImagingService imaging_;
    BenchViewWindow window_;
    PageToDeviceMap screenPageToView_;
    DeviceToPageMap screenViewToPage_;
    BenchScreenProxy screen_{ScreenSetup(&screenViewToPage_, &screenPageToView_, &window_)};
    PageImageWriter writer_;
    // The bench's own controller, as the session owns the editor's.
    std::unique_ptr<CFLJobController> owned_;
    CFLJobController* controller_ = nullptr;
    PageToDeviceMap pageToView_;
    DeviceToPageMap viewToPage_;
    bool ok_ = false;
};

ExportScene* scene = nullptr;

// The pages other than the current one, in turn.
int NextPage(int* turn) { return 1 + (*turn)++ % (kPages - 1); }

// The export of the other pages in one go, as the export command runs it:
// each page's images loaded, the page rendered in pieces into one of the
// export's page pictures, its JPEG finished while the next page is drawn,
// the images let go. Its `page` counter is the time per page.
void BM_ExportPages(benchmark::State& state)
{
    if (!scene->Ok()) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    const long faults = MinorFaults();
    for (auto _ : state) {
        scene->BeginExport();
        bool exported = true;
        for (int p = 1; p < kPages && exported; ++p)
            exported = scene->Export(p);
        if (!scene->EndExport() || !exported) {
            state.SkipWithError("the pages could not be exported");
            return;
        }
    }
    state.counters["page"] =
        benchmark::Counter(kPages - 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["minor_faults"] = benchmark::Counter(
        static_cast<double>(MinorFaults() - faults) / (kPages - 1), benchmark::Counter::kAvgIterations);
}

// The export of one page on its own: its picture made for it and its file
// finished before the call returns.
void BM_ExportPage(benchmark::State& state)
{
    if (!scene->Ok()) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        if (!scene->Export(NextPage(&turn))) {
            state.SkipWithError("the page could not be exported");
            return;
        }
    }
}

// The reference: RenderPageInPieces alone, on a page whose images are
// loaded as an export loads them, onto one picture made once and made white
// again for every page, as the export keeps its page picture. Loading the
// screen pictures instead, untimed, would leave freed memory behind that the
// timed render's decodes reuse and an export's do not.
void BM_RenderPageInPiecesAlone(benchmark::State& state)
{
    if (!scene->Ok()) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    int turn = 0;
    QImage output = ExportScene::NewOutput();
    const long faults = MinorFaults();
    for (auto _ : state) {
        state.PauseTiming();
        CFLPage* page = scene->Page(NextPage(&turn));
        const bool loaded = page->LoadImagesForOutput() == 1;
        state.ResumeTiming();
        ExportScene::RefillOutput(&output);
        const bool rendered = loaded && scene->Render(page, &output);
        state.PauseTiming();
        page->UnloadImages();
        state.ResumeTiming();
        if (!rendered) {
            state.SkipWithError("the page could not be rendered");
            return;
        }
    }
    state.counters["minor_faults"] =
        benchmark::Counter(static_cast<double>(MinorFaults() - faults), benchmark::Counter::kAvgIterations);
}

// Where the rest goes: the page's four photos loaded and let go again.
void BM_LoadPageImages(benchmark::State& state)
{
    if (!scene->Ok()) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        CFLPage* page = scene->Page(NextPage(&turn));
        if (!ExportScene::LoadImages(page)) {
            state.SkipWithError("the images could not be loaded");
            return;
        }
        page->UnloadImages();
    }
}

// ... and the page picture written as a JPEG at once. An export in pieces
// encodes each row of pieces while the next is drawn, so only the encoding
// of the last row of pieces and the file's sync follow its render.
void BM_WritePagePicture(benchmark::State& state)
{
    if (!scene->Ok()) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    const QImage picture = MakePhotoLikeImage(kOutputWidth, kOutputHeight, 7).convertToFormat(QImage::Format_RGB32);
    for (auto _ : state) {
        if (!scene->WriteJpeg(picture)) {
            state.SkipWithError("the picture could not be written");
            return;
        }
    }
}

// How long the interface thread goes unanswered while 10 pages are
// exported: a 5 ms timer ticks on it meanwhile, and the longest gap between
// its ticks (the export's start and end counting as ticks) is what a user
// feels. `onWorker` draws the pages as the export command does, on a worker
// behind the progress window; otherwise on the interface thread itself.
void ExportGap(benchmark::State& state, bool onWorker)
{
    if (!scene->Ok()) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    CFLDlgSaveProgress window;
    window.CreateModeless(true);
    double longest = 0;
    for (auto _ : state) {
        InterfaceGapClock gaps(5);
        const auto exportPages = [](platform::ProgressSink&) {
            scene->BeginExport();
            bool exported = true;
            for (int p = 1; p <= kExported && exported; ++p)
                exported = scene->Export(p);
            return scene->EndExport() && exported ? 1 : 0;
        };
        gaps.Start();
        const int exported = onWorker ? window.RunOnWorker(exportPages) : exportPages(window);
        const double gap = gaps.Stop();
        if (exported != 1) {
            state.SkipWithError("the pages could not be exported");
            return;
        }
        longest = std::max(longest, gap);
    }
    state.counters["longest_gap_ms"] = longest;
}

// Goal: the longest gap at most 50 ms.
void BM_ExportGap10PagesOnWorker(benchmark::State& state) { ExportGap(state, true); }
// Reference: the same export on the interface thread.
void BM_ExportGap10PagesOnInterfaceThread(benchmark::State& state) { ExportGap(state, false); }

BENCHMARK(BM_ExportPages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportGap10PagesOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportGap10PagesOnInterfaceThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPageInPiecesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPageImages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePagePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunPageBenchmarks<ExportScene, QApplication>(argc, argv, &scene); }
