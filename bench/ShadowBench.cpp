#include "platform/ShadowMaker.h"
#include "BenchScale.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// A 24-megapixel photo, a tenth across in the smoke run.
const int kPhotoWidth = bench::Scaled(6000, 600);
const int kPhotoHeight = bench::Scaled(4000, 400);

// The shadow of that photo at full gradation: a blur radius of 400 pixels on
// a canvas of 6800 x 4800.
void BM_ShadowOf24MegapixelPhotoAtFullGradation(benchmark::State& state)
{
    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB888);
    photo.fill(Qt::darkGreen);
    platform::ShadowRequest request;
    request.transparency = 16384;
    request.gradation = 100;
    for (auto _ : state) {
        const QImage shadow = platform::ShadowMaker::Make(photo, request);
        if (shadow.isNull())
            state.SkipWithError("no shadow");
        benchmark::DoNotOptimize(shadow.constBits());
    }
}
BENCHMARK(BM_ShadowOf24MegapixelPhotoAtFullGradation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The floor under the shadow above: filling a fresh picture of its canvas
// size, which is mostly the system handing out the memory.
void BM_FillFreshCanvasOfThatShadow(benchmark::State& state)
{
    for (auto _ : state) {
        QImage canvas(kPhotoWidth + 800, kPhotoHeight + 800, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_FillFreshCanvasOfThatShadow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
