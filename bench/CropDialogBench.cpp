// The crop dialog's set-up on a camera-sized photo: the shapes, the edit
// thumbnail, the source's size from its header and the first after picture.
#include "dialogs/retouch/CFLDlgCrop.h"

#include "BenchViews.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <clocale>

namespace {

BenchPhotoPage* scene = nullptr;

CFLAbstractTracker* Photo()
{
    ItemArray* array = nullptr;
    return scene->Page()->GetCurrentItemArray(&array) == 1 && array && !array->empty() ? (*array)[0] : nullptr;
}

// Opening the dialog on a 6000 x 4000 JPEG with its 1200-pixel edit
// thumbnail, up to the after picture shown.
void BM_CropSetUp(benchmark::State& state)
{
    CFLAbstractTracker* photo = Photo();
    for (auto _ : state) {
        CFLDlgCrop dialog;
        dialog.SetTargetImages({photo});
        dialog.show();
        benchmark::DoNotOptimize(dialog.GetAfterBitmap());
        dialog.hide();
    }
}
BENCHMARK(BM_CropSetUp)->Unit(benchmark::kMillisecond);

// One rebuild of the after picture: what a released drag or a clicked
// shape costs.
void BM_CropUpdateAfterPreview(benchmark::State& state)
{
    CFLDlgCrop dialog;
    dialog.SetTargetImages({Photo()});
    dialog.show();
    for (auto _ : state) {
        dialog.UpdateAfterPreview();
        benchmark::DoNotOptimize(dialog.GetAfterBitmap());
    }
}
BENCHMARK(BM_CropUpdateAfterPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    gfx::Bitmap::RaiseImageAllocationLimit();
    BenchPhotoGrid grid;
    grid.photoWidth = 6000;
    grid.photoHeight = 4000;
    grid.thumbnail = QSize(1200, 800);
    BenchPhotoPage built(grid);
    if (!built.Ok())
        return 1;
    scene = &built;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene = nullptr;
    return 0;
}
