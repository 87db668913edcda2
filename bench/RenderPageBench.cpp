#include "common/ColourProfileLibrary.h"
#include "common/DibConversion.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/TrackerType.h"
#include "platform/ImageFileWriters.h"
#include "platform/MovableMemory.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/CFLViewProxy.h"
#include "view/CFLViewServices.h"
#include "view/ItemImagingService.h"
#include "view/ViewMapping.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "BenchPages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// An A4 portrait page exported at 300 dpi: 2480 x 3507 pixels.
constexpr int kPageWidth = 21000;
constexpr int kPageHeight = 29700;
constexpr int kDpi = 300;
constexpr int kOutputWidth = 2480;
constexpr int kOutputHeight = 3507;

// Six photo frames, two across and three down, each holding a photo of 12
// megapixels as a camera writes it.
constexpr int kColumns = 2;
constexpr int kRows = 3;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kJpegQuality = 90;
// The photo library's edit thumbnail of a photo, which the screen shows.
constexpr int kThumbnailWidth = 640;
constexpr int kThumbnailHeight = 480;

std::string ThumbnailOf(const std::string& photo) { return photo + ".thumb.jpg"; }

// The window the adapter is built for; rendering never draws on it.
class BenchViewWindow : public CFLViewServices {
public:
    gfx::Dc* GetWindowDc() override { return nullptr; }
    void ReleaseWindowDc(gfx::Dc*) override {}
    void OnPrepareDC(gfx::Dc*) override {}
    QRegion GetUpdateRegion() const override { return {}; }
    void InvalidateWindow(bool) override {}
    void UpdateWindowNow() override {}
    int GetLogPixelsX() const override { return 96; }
    bool IsEscapeKeyDown() const override { return false; }
    void ScrollToPoint(const FlPoint&) override {}
    bool ResetZoom() override { return true; }
    void RefreshPhotoPaletteMarks() override {}
    int SavePageImage(int, int, const std::string&, int, int, bool, int, const FlSize*, platform::ProgressSink*,
                      bool) override
    {
        return -20;
    }
};

// The adapter the job controller holds: the photo library's records stand
// in for the photo files, each photo's image id being its file's path.
class BenchScreenProxy : public CFLViewProxy {
public:
    using CFLViewProxy::CFLViewProxy;
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind, bool) override
    {
        CFLAbstractItem* item = nullptr;
        const auto* photo = tracker && tracker->GetItem(&item) ? dynamic_cast<CFLItemPhoto*>(item) : nullptr;
        if (!photo || !photo->GetFilePath() || !out)
            return -20;
        *out = pathKind == 0 ? photo->GetFilePath() : ThumbnailOf(photo->GetFilePath());
        return 1;
    }
};

ViewProxySetup ScreenSetup(DeviceToPageMap* viewToPage, PageToDeviceMap* pageToView, CFLViewServices* window)
{
    ViewProxySetup setup;
    setup.viewToPage = viewToPage;
    setup.pageToView = pageToView;
    setup.viewWindow = window;
    return setup;
}

long long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    }
    return 0;
}

// Lets the peak start again from what the process holds now.
void ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The six photos on disk, a job of one page holding them, and the output
// picture with its maps, set up as the page-picture writer sets them up.
class RenderScene {
public:
    RenderScene()
    {
        ItemImaging::Register(&imaging_);
        for (int i = 0; i < kColumns * kRows; ++i) {
            const std::string path = folder_.filePath(QString("photo%1.jpg").arg(i)).toStdString();
            const QImage photo = MakePhotoLikeImage(kPhotoWidth, kPhotoHeight, i);
            platform::WriteJpegFile(path, photo, kJpegQuality, {});
            platform::WriteJpegFile(ThumbnailOf(path), photo.scaled(kThumbnailWidth, kThumbnailHeight), kJpegQuality,
                                    {});
            photos_.push_back(path);
        }
        CFLJobController::DeleteInstance();
        controller_ = CFLJobController::GetInstance();
        ok_ = controller_ && OpenJob() && PlaceFrames() && ComputeMaps();
        if (ok_)
            controller_->SetViewProxy(&screen_);
    }
    ~RenderScene()
    {
        controller_->SetViewProxy(nullptr);
        CFLJobController::DeleteInstance();
        ItemImaging::Register(nullptr);
    }
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    bool Ok() const { return ok_; }
    const std::vector<std::string>& Photos() const { return photos_; }
    std::string OutputPath() const { return folder_.filePath("page.jpg").toStdString(); }

    // The whole road: the page's images loaded, the page rendered (whole
    // when `piece` is 0), the picture written, the images let go.
    bool RenderAndWrite(int piece)
    {
        QImage output(kOutputWidth, kOutputHeight, QImage::Format_RGB32);
        output.fill(Qt::white);
        gfx::SetImageDpi(&output, kDpi);
        int result = page_->LoadImages();
        if (result == 1)
            result = page_->ReloadBackgroundImage();
        if (result == 1)
            result = page_->RebuildShadows();
        if (result == 1) {
            gfx::Dc dc(&output);
            dc.SetMapMode(gfx::MapMode::HiMetric);
            PageToDeviceMap pageToView = pageToView_;
            DeviceToPageMap viewToPage = viewToPage_;
            CFLViewProxy proxy(Setup(&pageToView, &viewToPage));
            const FlSize pieces{piece, piece};
            result = piece ? proxy.RenderPageInPieces(page_, &dc, kDpi, &pieces, nullptr)
                           : proxy.RenderPage(page_, &dc, nullptr);
        }
        page_->UnloadImages();
        return result == 1 && WriteJpeg(output);
    }

    bool WriteJpeg(const QImage& picture) const
    {
        const PackedDib dib = ImageToDib(picture, 24);
        const std::u16string path = QString::fromStdString(OutputPath()).toStdU16String();
        const int written = ProfileWriteJpeg(path.c_str(), 0, dib, kJpegQuality);
        platform::MovableMemory::Free(dib);
        return written == 0;
    }

private:
    ViewProxySetup Setup(PageToDeviceMap* pageToView, DeviceToPageMap* viewToPage)
    {
        ViewProxySetup setup;
        setup.viewToPage = viewToPage;
        setup.pageToView = pageToView;
        setup.viewWindow = &window_;
        setup.clientRect = {0, 0, kOutputWidth, kOutputHeight};
        setup.highQuality = true;
        setup.showEditingAids = false;
        setup.drawDirect = true;
        setup.outputKind = kViewOutputPageImage;
        setup.pageScale = 300.0f / kDpi;
        return setup;
    }

    bool OpenJob()
    {
        if (!OpenOnePageJob(controller_, kPageWidth, kPageHeight))
            return false;
        page_ = controller_->GetCurrentPage();
        const BgInfo plain;
        return page_ && page_->GetAttrPage()->SetBackground(&plain);
    }

    bool PlaceFrames()
    {
        ItemArray* array = nullptr;
        if (page_->GetCurrentItemArray(&array) != 1 || !array)
            return false;
        const int cellWidth = kPageWidth / kColumns;
        const int cellHeight = kPageHeight / kRows;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const int left = (i % kColumns) * cellWidth + 500;
            const int top = (i / kColumns) * cellHeight + 500;
            auto frame = std::make_unique<CFLTrackerPhotoFrame>(left, top, left + cellWidth - 1000,
                                                                top + cellHeight - 1000);
            frame->SetItem(new CFLItemPhoto(nullptr, photos_[static_cast<std::size_t>(i)].c_str()));
            frame->SetIndicateType(kPlaceCover);
            array->push_back(frame.release());
        }
        return page_->RegisterTrackers(array);
    }

    bool ComputeMaps()
    {
        QImage scratchImage(1, 1, QImage::Format_RGB32);
        gfx::SetImageDpi(&scratchImage, kDpi);
        gfx::Dc scratch(&scratchImage);
        scratch.SetMapMode(gfx::MapMode::HiMetric);
        const FlSize client = scratch.DPtoLP(FlSize{kOutputWidth, kOutputHeight});
        return ComputeViewMapping(kPageWidth, kPageHeight, client.cx, std::abs(client.cy), 0, 0, 100.0, &pageToView_,
                                  &viewToPage_, false);
    }

    QTemporaryDir folder_;
    std::vector<std::string> photos_;
    ItemImagingService imaging_;
    BenchViewWindow window_;
    PageToDeviceMap screenPageToView_;
    DeviceToPageMap screenViewToPage_;
    BenchScreenProxy screen_{ScreenSetup(&screenViewToPage_, &screenPageToView_, &window_)};
    CFLJobController* controller_ = nullptr;
    CFLPage* page_ = nullptr;
    PageToDeviceMap pageToView_;
    DeviceToPageMap viewToPage_;
    bool ok_ = false;
};

RenderScene* scene = nullptr;

void Run(benchmark::State& state, int piece)
{
    if (!scene->Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    ResetPeakResident();
    const long long before = PeakResidentKb();
    for (auto _ : state) {
        if (!scene->RenderAndWrite(piece)) {
            state.SkipWithError("the page could not be rendered");
            return;
        }
    }
    state.counters["peak_MB"] = static_cast<double>(PeakResidentKb()) / 1024;
    state.counters["peak_over_start_MB"] = static_cast<double>(PeakResidentKb() - before) / 1024;
}

// Load the page's images, render the page whole, write the JPEG.
void BM_RenderPageRoad(benchmark::State& state) { Run(state, 0); }

// The same in export pieces of the argument's size.
void BM_RenderPageInPieces(benchmark::State& state) { Run(state, static_cast<int>(state.range(0))); }

// The reference: what the road cannot do without, the six photos decoded
// and one page picture encoded.
void BM_DecodeSixEncodeOne(benchmark::State& state)
{
    if (!scene->Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    QImage page(kOutputWidth, kOutputHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    ItemImagingService imaging;
    for (auto _ : state) {
        for (const std::string& photo : scene->Photos()) {
            std::shared_ptr<gfx::Bitmap> bitmap = imaging.LoadBitmapColorManaged(photo, false);
            benchmark::DoNotOptimize(bitmap);
        }
        if (!scene->WriteJpeg(page)) {
            state.SkipWithError("the picture could not be written");
            return;
        }
    }
}

BENCHMARK(BM_DecodeSixEncodeOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPageRoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPageInPieces)->Arg(2048)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    gfx::Bitmap::RaiseImageAllocationLimit();
    RenderScene built;
    scene = &built;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene = nullptr;
    return 0;
}
