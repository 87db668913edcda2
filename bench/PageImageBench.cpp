#include "app/PageImageWriter.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/records/BgInfo.h"
#include "model/trackers/TrackerType.h"
#include "platform/ImageFileWriters.h"
#include "platform/gfx/Bitmap.h"
#include "view/ItemImagingService.h"
#include "view/PageImageSaver.h"
#include "view/ViewMapping.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "BenchPages.h"
#include "BenchViews.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

namespace {

// An A4 portrait page with twenty photo frames, four across and five down,
// each holding a 1200 x 900 picture.
constexpr int kPageWidth = 21000;
constexpr int kPageHeight = 29700;
constexpr int kColumns = 4;
constexpr int kRows = 5;
constexpr int kPhotoWidth = 1200;
constexpr int kPhotoHeight = 900;
constexpr int kScreenDpi = 96;
constexpr int kPhotoQuality = 90;

// The page is not the one shown: every call loads its photos and lets them
// go again, as the job manager's thumbnails and export do for most pages.
class PageImageScene {
public:
    PageImageScene()
    {
        ItemImaging::Register(&imaging_);
        for (int i = 0; i < kColumns * kRows; ++i) {
            const std::string path = folder_.filePath(QString("photo%1.jpg").arg(i)).toStdString();
            const QImage photo = MakePhotoLikeImage(kPhotoWidth, kPhotoHeight, i);
            platform::WriteJpegFile(path, photo, kPhotoQuality, {});
            platform::WriteJpegFile(ThumbnailOf(path), photo, kPhotoQuality, {});
            photos_.push_back(path);
        }
        CFLJobController::DeleteInstance();
        controller_ = CFLJobController::GetInstance();
        ok_ = controller_ && OpenOnePageJob(controller_, kPageWidth, kPageHeight) && PlaceFrames();
        if (ok_)
            controller_->SetViewProxy(&screen_);
    }
    ~PageImageScene()
    {
        controller_->SetViewProxy(nullptr);
        CFLJobController::DeleteInstance();
        ItemImaging::Register(nullptr);
    }
    PageImageScene(const PageImageScene&) = delete;
    PageImageScene& operator=(const PageImageScene&) = delete;

    bool Ok() const { return ok_; }
    int Save(const std::string& name, int kind, int width, int height, bool output, int resolution,
             const FlSize* pieces) const
    {
        const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
        return writer_.Save(0, kind, path, width, height, output, resolution, pieces, nullptr, false);
    }

private:
    bool PlaceFrames()
    {
        CFLPage* page = controller_->GetCurrentPage();
        const BgInfo plain;
        ItemArray* array = nullptr;
        if (!page || !page->GetAttrPage()->SetBackground(&plain) || page->GetCurrentItemArray(&array) != 1
            || !array)
            return false;
        const int cellWidth = kPageWidth / kColumns;
        const int cellHeight = kPageHeight / kRows;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const int left = (i % kColumns) * cellWidth + 300;
            const int top = (i / kColumns) * cellHeight + 300;
            auto frame = std::make_unique<CFLTrackerPhotoFrame>(left, top, left + cellWidth - 600,
                                                                top + cellHeight - 600);
            frame->SetItem(new CFLItemPhoto(nullptr, photos_[static_cast<std::size_t>(i)].c_str()));
            frame->SetIndicateType(kPlaceCover);
            array->push_back(frame.release());
        }
        return page->RegisterTrackers(array) && page->UnloadImages() == 1;
    }

    QTemporaryDir folder_;
    std::vector<std::string> photos_;
    ItemImagingService imaging_;
    BenchViewWindow window_;
    PageToDeviceMap screenPageToView_;
    DeviceToPageMap screenViewToPage_;
    BenchScreenProxy screen_{ScreenSetup(&screenViewToPage_, &screenPageToView_, &window_)};
    PageImageWriter writer_{&window_, kScreenDpi};
    CFLJobController* controller_ = nullptr;
    bool ok_ = false;
};

PageImageScene* scene = nullptr;

void Run(benchmark::State& state, int width, int height, bool output, int resolution, const FlSize* pieces)
{
    if (!scene->Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    for (auto _ : state) {
        if (scene->Save("page.jpg", kPageImageJpeg, width, height, output, resolution, pieces) != 1) {
            state.SkipWithError("the page picture could not be written");
            return;
        }
    }
}

// The job manager's page picture: fitted into 1024 x 768 at screen quality.
void BM_PagePicture1024x768(benchmark::State& state)
{
    Run(state, kJobPageImageWidth, kJobPageImageHeight, false, -1, nullptr);
}

// Export: 300 ppi at output quality in pieces of 2048 pixels.
void BM_PagePicture300PpiPieces2048(benchmark::State& state)
{
    const FlSize pieces{2048, 2048};
    Run(state, kJobPageImageWidth, kJobPageImageHeight, true, 300, &pieces);
}

BENCHMARK(BM_PagePicture1024x768)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PagePicture300PpiPieces2048)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    gfx::Bitmap::RaiseImageAllocationLimit();
    PageImageScene built;
    scene = &built;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene = nullptr;
    return 0;
}
