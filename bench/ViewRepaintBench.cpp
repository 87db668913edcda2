#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/commands/RedrawArea.h"
#include "model/items/CFLItemPhoto.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/TrackerType.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ViewSurface.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/proxy/CFLViewServices.h"
#include "view/imaging/ItemImagingService.h"
#include "view/window/ViewMapping.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "BenchPages.h"
#include "BenchViews.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// One A4 portrait page, shown as the editor shows it in a window of
// 1280 x 900 pixels at 96 dpi with margins of 50 pixels.
constexpr int kPageWidth = 21000;
constexpr int kPageHeight = 29700;
constexpr int kClientWidth = 1280;
constexpr int kClientHeight = 900;
constexpr int kDpi = 96;
constexpr int kMarginPixels = 50;

// Twenty photo frames of 1200 x 900 pictures, four across and five down.
constexpr int kColumns = 4;
constexpr int kRows = 5;
constexpr int kPictureWidth = 1200;
constexpr int kPictureHeight = 900;
constexpr int kCellGap = 700;
// The frame whose area the partial repaint takes: upright, in the middle of
// the page, so that it is on screen at every zoom.
constexpr int kRepaintedFrame = 2 * kColumns + 2;

// A photo-like picture: smooth gradients with a fine pattern over them, so
// that neighbouring pixels differ. 300 dpi.
std::shared_ptr<gfx::Bitmap> MakePicture(int seed)
{
    QImage image = MakePhotoLikeImage(kPictureWidth, kPictureHeight, seed);
    const int dotsPerMeter = static_cast<int>(std::lround(300 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return std::make_shared<gfx::Bitmap>(std::move(image), gfx::PixelFormat::Rgb24);
}

FlRect FrameRect(int index)
{
    const int cellWidth = kPageWidth / kColumns;
    const int cellHeight = kPageHeight / kRows;
    const int left = (index % kColumns) * cellWidth + kCellGap / 2;
    const int top = (index / kColumns) * cellHeight + kCellGap / 2;
    return {left, top, left + cellWidth - kCellGap, top + cellHeight - kCellGap};
}

// A job of one page with the twenty frames, shown at a zoom step through a
// screen adapter of its own, as the editor's view sets it up.
class RepaintScene {
public:
    explicit RepaintScene(int zoom) : zoom_(zoom)
    {
        ItemImaging::Register(&imaging_);
        owned_ = CFLJobController::Create(nullptr);
        controller_ = owned_.get();
        ok_ = controller_ && OpenJob() && PlaceFrames() && ComputeMaps();
        if (ok_)
            BuildProxy();
    }
    ~RepaintScene()
    {
        if (controller_)
            controller_->SetViewProxy(nullptr);
        proxy_.reset();
        owned_.reset();
        ItemImaging::Register(nullptr);
    }
    RepaintScene(const RepaintScene&) = delete;
    RepaintScene& operator=(const RepaintScene&) = delete;

    bool Ok() const { return ok_; }
    CFLViewProxy& Proxy() { return *proxy_; }

    // A new adapter, whose picture caches are empty, in place of the last.
    void BuildProxy()
    {
        ViewProxySetup setup;
        setup.viewToPage = &viewToPage_;
        setup.pageToView = &pageToView_;
        setup.viewWindow = &window_;
        setup.clientRect = {0, 0, kClientWidth, kClientHeight};
        setup.pageScale = 300.0f / window_.GetLogPixelsX();
        controller_->SetViewProxy(nullptr);
        proxy_ = std::make_unique<CFLViewProxy>(setup);
        controller_->SetViewProxy(proxy_.get());
        proxy_->UpdateHandleMetrics();
        window_.surface.Validate();
    }

    // The same frames with new pictures, which no cache has seen yet.
    void ReplacePictures()
    {
        // SetItem frees the frame's former item.
        for (std::size_t i = 0; i < frames_.size(); ++i)
            frames_[i]->SetItem(std::make_unique<CFLItemPhoto>(MakePicture(static_cast<int>(i)), "photo"));
    }

    // What the first paint amounts to when each picture is only scaled to
    // the size it shows at and drawn there: the reference for BM_FirstPaint.
    void PaintScaledReference(const std::vector<std::shared_ptr<gfx::Bitmap>>& pictures)
    {
        gfx::Dc* dc = window_.GetWindowDc();
        dc->SetMapMode(gfx::MapMode::HiMetric);
        QPainter& painter = dc->Painter();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const FlRect device = dc->LPtoDP(pageToView_.MapRect(FrameRect(static_cast<int>(i))));
            const QRect box = QRect(QPoint(device.left, device.top), QPoint(device.right, device.bottom)).normalized();
            const QImage scaled =
                pictures[i]->Image().scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(box.topLeft(), scaled);
        }
        window_.ReleaseWindowDc(dc);
    }

    RedrawArea FrameArea() const
    {
        const FlRect r = FrameRect(kRepaintedFrame);
        return RedrawArea{r.left, r.top, r.right, r.bottom, RedrawArea::kItem};
    }

private:
    bool OpenJob() { return OpenOnePageJob(controller_, kPageWidth, kPageHeight); }

    // Every third frame turned, by 15 or 90 degrees; every other one with
    // its photo fitted inside, the rest covered.
    bool PlaceFrames()
    {
        CFLPage* page = controller_->GetCurrentPage();
        ItemArray* array = nullptr;
        if (!page || page->GetCurrentItemArray(&array) != 1 || !array)
            return false;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const FlRect r = FrameRect(i);
            auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
            frame->SetItem(std::make_unique<CFLItemPhoto>(MakePicture(i), "photo"));
            if (i % 3 == 0)
                frame->SetAngle(i % 2 == 0 ? 15.0f : 90.0f);
            frame->SetIndicateType(i % 2 == 0 ? kPlaceCover : kPlaceFitInside);
            frames_.push_back(frame.get());
            array->push_back(frame.release());
        }
        return page->RegisterTrackers(array);
    }

    // Above 100 % the window scrolls to the middle of the page.
    bool ComputeMaps()
    {
        HiMetricScratch scratch(kDpi);
        if (!scratch.ComputeMaps(kPageWidth, kPageHeight, QSize(kClientWidth, kClientHeight), kMarginPixels, zoom_,
                                 &pageToView_, &viewToPage_))
            return false;
        if (zoom_ > 100) {
            const FlRect& page = viewToPage_.pageRect;
            const FlPoint middle = scratch.Dc().LPtoDP(FlPoint{(page.left + page.right) / 2, (page.top + page.bottom) / 2});
            window_.scroll = {middle.x - kClientWidth / 2, middle.y - kClientHeight / 2};
        }
        return true;
    }

    int zoom_;
    bool ok_ = false;
    ItemImagingService imaging_;
    // The bench's own controller, as the session owns the editor's.
    std::unique_ptr<CFLJobController> owned_;
    CFLJobController* controller_ = nullptr;
    BenchSurfaceWindow window_{QSize(kClientWidth, kClientHeight), kDpi};
    PageToDeviceMap pageToView_;
    DeviceToPageMap viewToPage_;
    std::unique_ptr<CFLViewProxy> proxy_;
    // Owned by the page.
    std::vector<CFLTrackerPhotoFrame*> frames_;
};

// The whole client area, every picture already in the caches.
void BM_RedrawAll(benchmark::State& state)
{
    RepaintScene scene(static_cast<int>(state.range(0)));
    if (!scene.Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    scene.Proxy().RedrawAll();
    for (auto _ : state)
        scene.Proxy().RedrawAll();
}

// One frame's area, as a change to that frame repaints it.
void BM_RedrawOneFrame(benchmark::State& state)
{
    RepaintScene scene(static_cast<int>(state.range(0)));
    if (!scene.Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    scene.Proxy().RedrawAll();
    const RedrawArea area = scene.FrameArea();
    for (auto _ : state)
        scene.Proxy().RedrawAreas(nullptr, {area});
}

// The first paint of pictures no adapter has drawn yet: a new adapter and
// new pictures before every paint. The pictures are 24-bit, as the reduced
// JPEG decoder makes them, so each is converted once for drawing. Between
// iterations the allocator hands the freed copies back; for the cost of
// memory fresh from the system, as after opening a job, run with
// GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072.
void BM_FirstPaint(benchmark::State& state)
{
    RepaintScene scene(static_cast<int>(state.range(0)));
    if (!scene.Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        scene.ReplacePictures();
        scene.BuildProxy();
        state.ResumeTiming();
        scene.Proxy().RedrawAll();
    }
}

// The reference for BM_FirstPaint: the same twenty new pictures, each scaled
// smoothly to its frame's size on screen and drawn.
void BM_ScaledReference(benchmark::State& state)
{
    RepaintScene scene(static_cast<int>(state.range(0)));
    if (!scene.Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<gfx::Bitmap>> pictures;
        for (int i = 0; i < kColumns * kRows; ++i)
            pictures.push_back(MakePicture(i));
        state.ResumeTiming();
        scene.PaintScaledReference(pictures);
    }
}

BENCHMARK(BM_RedrawAll)->Arg(50)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawOneFrame)->Arg(50)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaint)->Arg(50)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledReference)->Arg(50)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Fonts come from the platform plug-in; no display is needed for them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
