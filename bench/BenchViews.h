#pragma once

#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/records/BgInfo.h"
#include "model/trackers/TrackerType.h"
#include "common/ColourProfileLibrary.h"
#include "common/DibConversion.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/system/MovableMemory.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "platform/gfx/ViewSurface.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/proxy/CFLViewServices.h"
#include "view/imaging/ItemImagingService.h"
#include "view/window/ViewMapping.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "BenchPages.h"

#include <QGuiApplication>
#include <QRegion>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <clocale>
#include <cmath>

#include <memory>
#include <string>
#include <vector>

// The window and the screen adapter the page benchmarks build their
// renderings for.

inline std::string ThumbnailOf(const std::string& photo) { return photo + ".thumb.jpg"; }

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
    FlPoint GetScrollPosition() const override { return {}; }
    FlPoint GetCursorScreenPos() const override { return {}; }
    void SetViewCursor(const QCursor&) override {}
    bool ResetZoom() override { return true; }
    void RefreshPhotoPaletteMarks() override {}
    int SavePageImage(int, int, const std::string&, int, int, bool, int, const FlSize*, platform::ProgressSink*,
                      bool) override
    {
        return -20;
    }
};

// A window whose pixels are a surface of the client size, scrolled by
// `scroll` device pixels, for the benchmarks that draw on the screen.
class BenchSurfaceWindow : public BenchViewWindow {
public:
    BenchSurfaceWindow(QSize client, int dpi) : surface(client, dpi) { surface.Validate(); }

    gfx::Dc* GetWindowDc() override
    {
        gfx::Dc* dc = surface.GetDc();
        if (dc)
            OnPrepareDC(dc);
        return dc;
    }
    void ReleaseWindowDc(gfx::Dc* dc) override { surface.ReleaseDc(dc); }
    void OnPrepareDC(gfx::Dc* dc) override { dc->SetViewportOrg(-scroll.x, -scroll.y); }
    QRegion GetUpdateRegion() const override { return surface.UpdateRegion(); }
    void InvalidateWindow(bool) override { surface.InvalidateAll(); }
    void UpdateWindowNow() override { surface.Validate(); }
    int GetLogPixelsX() const override { return surface.LogicalDpi(); }

    gfx::ViewSurface surface;
    FlPoint scroll;
};

// A Dc of a window's resolution in the 0.01-mm mapping, for converting
// between its pixels and view units.
class HiMetricScratch {
public:
    explicit HiMetricScratch(int dpi) : image_(1, 1, QImage::Format_RGB32)
    {
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        image_.setDotsPerMeterX(dotsPerMeter);
        image_.setDotsPerMeterY(dotsPerMeter);
        dc_ = std::make_unique<gfx::Dc>(&image_);
        dc_->SetMapMode(gfx::MapMode::HiMetric);
    }
    gfx::Dc& Dc() { return *dc_; }

    // The view's maps for a page in a client area of `client` pixels with
    // margins of `marginPixels`, at a zoom step.
    bool ComputeMaps(int pageWidth, int pageHeight, QSize client, int marginPixels, int zoom,
                     PageToDeviceMap* pageToView, DeviceToPageMap* viewToPage)
    {
        const FlSize size = dc_->DPtoLP(FlSize{client.width(), client.height()});
        const FlSize margin = dc_->DPtoLP(FlSize{marginPixels, marginPixels});
        return ComputeViewMapping(pageWidth, pageHeight, size.cx, size.cy, margin.cx, margin.cy, zoom, pageToView,
                                  viewToPage, true);
    }

private:
    QImage image_;
    std::unique_ptr<gfx::Dc> dc_;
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

inline ViewProxySetup ScreenSetup(DeviceToPageMap* viewToPage, PageToDeviceMap* pageToView, CFLViewServices* window)
{
    ViewProxySetup setup;
    setup.viewToPage = viewToPage;
    setup.pageToView = pageToView;
    setup.viewWindow = window;
    return setup;
}

// The maps of a page onto a picture of `pixels` at `dpi`, as the
// page-picture writer computes them.
inline bool ComputeOutputMaps(int pageWidth, int pageHeight, QSize pixels, int dpi, PageToDeviceMap* pageToView,
                              DeviceToPageMap* viewToPage)
{
    QImage scratchImage(1, 1, QImage::Format_RGB32);
    gfx::SetImageDpi(&scratchImage, dpi);
    gfx::Dc scratch(&scratchImage);
    scratch.SetMapMode(gfx::MapMode::HiMetric);
    const FlSize client = scratch.DPtoLP(FlSize{pixels.width(), pixels.height()});
    return ComputeViewMapping(pageWidth, pageHeight, client.cx, std::abs(client.cy), 0, 0, 100.0, pageToView,
                              viewToPage, false);
}

// An output adapter's setup for a picture of `pixels` at output quality.
inline ViewProxySetup OutputSetup(PageToDeviceMap* pageToView, DeviceToPageMap* viewToPage, CFLViewServices* window,
                                  QSize pixels, float pageScale)
{
    ViewProxySetup setup;
    setup.viewToPage = viewToPage;
    setup.pageToView = pageToView;
    setup.viewWindow = window;
    setup.clientRect = {0, 0, pixels.width(), pixels.height()};
    setup.highQuality = true;
    setup.showEditingAids = false;
    setup.drawDirect = true;
    setup.outputKind = kViewOutputPageImage;
    setup.pageScale = pageScale;
    return setup;
}

// The picture packed and written as the page-picture writer writes it.
inline bool WritePictureAsJpeg(const QImage& picture, const std::string& path, int quality)
{
    const PackedDib dib = ImageToDib(picture, 24);
    const std::u16string widePath = QString::fromStdString(path).toStdU16String();
    const int written = ProfileWriteJpeg(widePath.c_str(), 0, dib, quality);
    platform::MovableMemory::Free(dib);
    return written == 0;
}

// What a photo page has on disk and in the controller: photos written as a
// camera would (each with the edit thumbnail the screen shows), a job of one
// page with a plain background holding them in a grid of cover-placed
// frames, and the screen adapter the controller loads pictures through.
struct BenchPhotoGrid {
    int pageWidth = 21000;
    int pageHeight = 29700;
    int columns = 1;
    int rows = 1;
    int photoWidth = 0;
    int photoHeight = 0;
    QSize thumbnail;
    int frameMargin = 0;  // page units on every side of a cell
};

class BenchPhotoPage {
public:
    explicit BenchPhotoPage(const BenchPhotoGrid& grid)
    {
        constexpr int kJpegQuality = 90;
        ItemImaging::Register(&imaging_);
        for (int i = 0; i < grid.columns * grid.rows; ++i) {
            const std::string path = folder_.filePath(QString("photo%1.jpg").arg(i)).toStdString();
            const QImage photo = MakePhotoLikeImage(grid.photoWidth, grid.photoHeight, i);
            platform::WriteJpegFile(path, photo, kJpegQuality, {});
            platform::WriteJpegFile(ThumbnailOf(path), photo.scaled(grid.thumbnail), kJpegQuality, {});
            photos_.push_back(path);
        }
        owned_ = CFLJobController::Create(nullptr);
        controller_ = owned_.get();
        ok_ = controller_ && OpenOnePageJob(controller_, grid.pageWidth, grid.pageHeight) && PlaceFrames(grid);
        if (ok_)
            controller_->SetViewProxy(&screen_);
    }
    ~BenchPhotoPage()
    {
        controller_->SetViewProxy(nullptr);
        owned_.reset();
        ItemImaging::Register(nullptr);
    }
    BenchPhotoPage(const BenchPhotoPage&) = delete;
    BenchPhotoPage& operator=(const BenchPhotoPage&) = delete;

    bool Ok() const { return ok_; }
    CFLJobController* Controller() const { return controller_; }
    CFLPage* Page() const { return page_; }
    CFLViewServices* Window() { return &window_; }
    // The adapter that finds the photos' files.
    CFLAbstractViewProxy* Images() { return &screen_; }
    const std::vector<std::string>& Photos() const { return photos_; }
    std::string FilePath(const char* name) const { return folder_.filePath(name).toStdString(); }

private:
    bool PlaceFrames(const BenchPhotoGrid& grid)
    {
        page_ = controller_->GetCurrentPage();
        const BgInfo plain;
        ItemArray* array = nullptr;
        if (!page_ || !page_->GetAttrPage()->SetBackground(&plain) || page_->GetCurrentItemArray(&array) != 1
            || !array)
            return false;
        const int cellWidth = grid.pageWidth / grid.columns;
        const int cellHeight = grid.pageHeight / grid.rows;
        for (int i = 0; i < grid.columns * grid.rows; ++i) {
            const int left = (i % grid.columns) * cellWidth + grid.frameMargin;
            const int top = (i / grid.columns) * cellHeight + grid.frameMargin;
            auto frame = std::make_unique<CFLTrackerPhotoFrame>(left, top, left + cellWidth - 2 * grid.frameMargin,
                                                                top + cellHeight - 2 * grid.frameMargin);
            frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, photos_[static_cast<std::size_t>(i)].c_str()));
            frame->SetIndicateType(kPlaceCover);
            array->push_back(frame.release());
        }
        return page_->RegisterTrackers(array);
    }

    QTemporaryDir folder_;
    std::vector<std::string> photos_;
    ItemImagingService imaging_;
    BenchViewWindow window_;
    PageToDeviceMap screenPageToView_;
    DeviceToPageMap screenViewToPage_;
    BenchScreenProxy screen_{ScreenSetup(&screenViewToPage_, &screenPageToView_, &window_)};
    // The bench's own controller, as the session owns the editor's.
    std::unique_ptr<CFLJobController> owned_;
    CFLJobController* controller_ = nullptr;
    CFLPage* page_ = nullptr;
    bool ok_ = false;
};

// main() of the page benchmarks: the offscreen platform, numbers in the C
// locale, large pictures allowed, and one Scene built for every run, which
// `*scene` points to while they run. Benchmarks of widgets ask for a
// QApplication.
template <typename Scene, typename Application = QGuiApplication>
int RunPageBenchmarks(int argc, char** argv, Scene** scene)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    gfx::Bitmap::RaiseImageAllocationLimit();
    Scene built;
    *scene = &built;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    *scene = nullptr;
    return 0;
}
