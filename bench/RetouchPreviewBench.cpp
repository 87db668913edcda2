#include "dialogs/retouch/CFLDlgBrightnessContorast.h"
#include "dialogs/retouch/CFLDlgCrop.h"
#include "dialogs/retouch/CFLDlgSepiaMonochrome.h"
#include "dialogs/retouch/CFLDlgSoftEdge.h"
#include "dialogs/retouch/CFLDlgTranslateColor.h"
#include "dialogs/retouch/RetouchValueGroup.h"

#include "BenchScale.h"
#include "BenchViews.h"

#include <QApplication>
#include <QRadioButton>
#include <QSlider>

#include <functional>

namespace {

// One photo frame holding a 6000 x 4000 camera JPEG whose edit thumbnail is
// 1200 x 800, as the image database keeps it (a tenth and a quarter of that
// in the smoke run).
class RetouchScene {
public:
    RetouchScene()
        : photos_({.columns = 1,
                   .rows = 1,
                   .photoWidth = bench::Scaled(6000, 600),
                   .photoHeight = bench::Scaled(4000, 400),
                   .thumbnail = {bench::Scaled(1200, 300), bench::Scaled(800, 200)},
                   .frameMargin = 500})
    {
        ItemArray* array = nullptr;
        if (photos_.Ok() && photos_.Page()->GetCurrentItemArray(&array) == 1 && array && !array->empty())
            target_ = array->front();
    }

    CFLAbstractTracker* Target() const { return target_; }
    CFLAbstractViewProxy* Images() { return photos_.Images(); }

private:
    BenchPhotoPage photos_;
    CFLAbstractTracker* target_ = nullptr;
};

RetouchScene* scene = nullptr;

// Loading the next target of a one-by-one walk: the copy rebuilt from the
// edit thumbnail at 400 x 400 and both panes filled.
void BM_LoadTarget(benchmark::State& state)
{
    if (!scene->Target()) {
        state.SkipWithError("the photo could not be placed");
        return;
    }
    constexpr std::size_t kWalk = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        CFLDlgBrightnessContorast dialog(nullptr);
        dialog.SetTargetImages(std::vector<CFLAbstractTracker*>(kWalk, scene->Target()));
        dialog.show();
        state.ResumeTiming();
        dialog.reject();
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
}

// One preview update: the slider moved, the small source filtered again.
template <class Dialog>
void RunPreviewUpdates(benchmark::State& state, const std::function<QSlider*(Dialog&)>& slider)
{
    if (!scene->Target()) {
        state.SkipWithError("the photo could not be placed");
        return;
    }
    Dialog dialog(nullptr);
    dialog.SetTargetImages({scene->Target()});
    dialog.show();
    QSlider* moved = slider(dialog);
    int value = 0;
    for (auto _ : state) {
        value = value == 40 ? -30 : 40;
        moved->setValue(std::max(value, moved->minimum()));
    }
}

void BM_PreviewBrightnessContrast(benchmark::State& state)
{
    RunPreviewUpdates<CFLDlgBrightnessContorast>(
        state, [](CFLDlgBrightnessContorast& d) { return d.BrightnessGroup()->Slider(); });
}

void BM_PreviewSepiaMonochrome(benchmark::State& state)
{
    RunPreviewUpdates<CFLDlgSepiaMonochrome>(state, [](CFLDlgSepiaMonochrome& d) {
        d.SepiaButton()->click();
        return d.DegreeGroup()->Slider();
    });
}

void BM_PreviewSoftEdge(benchmark::State& state)
{
    RunPreviewUpdates<CFLDlgSoftEdge>(state, [](CFLDlgSoftEdge& d) { return d.SoftnessGroup()->Slider(); });
}

void BM_PreviewTranslateColor(benchmark::State& state)
{
    RunPreviewUpdates<CFLDlgTranslateColor>(state, [](CFLDlgTranslateColor& d) { return d.RedGroup()->Slider(); });
}

// Opening the crop dialog up to the first after picture: the shapes, the
// edit thumbnail, the source's size from its header, UpdateAfterPreview.
void BM_CropSetUp(benchmark::State& state)
{
    if (!scene->Target()) {
        state.SkipWithError("the photo could not be placed");
        return;
    }
    for (auto _ : state) {
        CFLDlgCrop dialog(scene->Images());
        dialog.SetTargetImages({scene->Target()});
        dialog.show();
        benchmark::DoNotOptimize(dialog.GetAfterBitmap());
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
}

// One rebuild of the crop dialog's after picture: what a released drag or a
// clicked shape costs.
void BM_CropUpdateAfterPreview(benchmark::State& state)
{
    if (!scene->Target()) {
        state.SkipWithError("the photo could not be placed");
        return;
    }
    CFLDlgCrop dialog(scene->Images());
    dialog.SetTargetImages({scene->Target()});
    dialog.show();
    for (auto _ : state) {
        dialog.UpdateAfterPreview();
        benchmark::DoNotOptimize(dialog.GetAfterBitmap());
    }
}

BENCHMARK(BM_LoadTarget)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewBrightnessContrast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewSepiaMonochrome)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewSoftEdge)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewTranslateColor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CropSetUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CropUpdateAfterPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunPageBenchmarks<RetouchScene, QApplication>(argc, argv, &scene); }
