#include "model/records/TextAttr.h"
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

// Curved text and a justified line are shaped as one line and cut into its
// characters; that costs in proportion to the length (goal: the time per
// character at 4,000 characters within 1.5 times that at 500), Latin
// (second argument 0) and Arabic (1) alike.
QString TextOf(int characters, bool arabic)
{
    const QString piece = arabic ? QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 ")
                                 : QStringLiteral("Zomervakantie aan zee, 2026. ");
    return piece.repeated(characters / int(piece.size()) + 1).left(characters);
}

void PerCharacter(benchmark::State& state, const QString& text)
{
    state.SetItemsProcessed(state.iterations() * text.size());
    state.counters["us/char"] = benchmark::Counter(double(state.iterations()) * double(text.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::kIs1000);
}

void BM_CurvedText(benchmark::State& state)
{
    const gfx::QtTextMeasurer measurer;
    const TextLayout layout(measurer, gfx::Font{"DejaVu Sans", 400.0f, 0});
    const QString text = TextOf(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.LayOutCurve(text, kAlignJustify, 300, 1e6, 500));
    PerCharacter(state, text);
}

void BM_JustifiedLine(benchmark::State& state)
{
    const gfx::QtTextMeasurer measurer;
    const TextLayout layout(measurer, gfx::Font{"DejaVu Sans", 400.0f, 0});
    const QString text = TextOf(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Justify(text, 0, 2'000'000'000));
    PerCharacter(state, text);
}

void Lengths(benchmark::internal::Benchmark* bench)
{
    for (const int arabic : {0, 1}) {
        for (const int characters : {500, 1000, 2000, 4000})
            bench->Args({characters, arabic});
    }
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CurvedText)->Apply(Lengths);
BENCHMARK(BM_JustifiedLine)->Apply(Lengths);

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
