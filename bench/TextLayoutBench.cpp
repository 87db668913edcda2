#include "platform/gfx/QtTextMeasurer.h"
#include "view/text/TextLayout.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <clocale>

namespace {

// Breaking measures every growing candidate of a line, so its cost grows
// with the square of the line length: a long paragraph in a narrow frame,
// and a long line in a wide one, measured with real font metrics.
void BM_BreakLines(benchmark::State& state)
{
    const gfx::QtTextMeasurer measurer;
    const TextLayout layout(measurer, gfx::Font{"DejaVu Sans", 400.0f, 0});
    const QString text = QString("Zomervakantie aan zee, 2026. ").repeated(static_cast<int>(state.range(0)));
    const int frameWidth = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.BreakLines(text, frameWidth));
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_BreakLines)->Args({4, 4000})->Args({40, 4000})->Args({40, 40000});

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
