#include "model/records/TextAttr.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "view/text/TextLayout.h"

#include "BenchScale.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <clocale>
#include <iterator>
#include <vector>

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
BENCHMARK(BM_BreakLines)->Args({4, 4000})->Args({bench::Scaled(40, 8), 4000})->Args({bench::Scaled(40, 8), 40000});

// Curved text and a justified line are shaped as one line and cut into its
// characters; that costs in proportion to the length (goal: the time per
// character at 4,000 characters within 1.5 times that at 500). The second
// argument picks the script: Latin and Arabic words between spaces, and
// text with no space to cut at (Chinese, Japanese, Thai, one long word)
// or with emoji, whose time per character the README reports.
struct Script {
    const char* name;
    const char16_t* piece;
};
constexpr Script kScripts[] = {
    {"latin", u"Zomervakantie aan zee, 2026. "},
    {"arabic", u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "},
    {"chinese", u"\u590F\u5929\u5728\u6D77\u8FB9\u5EA6\u5047\uFF0C\u4E8C\u96F6\u4E8C\u516D\u5E74\u3002"},
    {"japanese", u"\u590F\u4F11\u307F\u306F\u6D77\u3067\u904E\u3054\u3057\u307E\u3057\u305F\u3002"},
    {"thai", u"\u0E1E\u0E31\u0E01\u0E23\u0E49\u0E2D\u0E19\u0E17\u0E35\u0E48\u0E17\u0E30\u0E40\u0E25"},
    {"one word", u"Zomervakantieaanzee"},
    {"emoji", u"Zee \U0001F30A zon \u2600\uFE0F strand \U0001F3D6\uFE0F "},
};

QString TextOf(int characters, int script)
{
    const QString piece = QString::fromUtf16(kScripts[script].piece);
    return piece.repeated(characters / int(piece.size()) + 1).left(characters);
}

void PerCharacter(benchmark::State& state, const QString& text)
{
    state.SetLabel(kScripts[state.range(1)].name);
    state.SetItemsProcessed(state.iterations() * text.size());
    state.counters["us/char"] = benchmark::Counter(double(state.iterations()) * double(text.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::kIs1000);
}

void BM_CurvedText(benchmark::State& state)
{
    const gfx::QtTextMeasurer measurer;
    const TextLayout layout(measurer, gfx::Font{"DejaVu Sans", 400.0f, 0});
    const QString text = TextOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.LayOutCurve(text, kAlignJustify, 300, 1e6, 500));
    PerCharacter(state, text);
}

void BM_JustifiedLine(benchmark::State& state)
{
    const gfx::QtTextMeasurer measurer;
    const TextLayout layout(measurer, gfx::Font{"DejaVu Sans", 400.0f, 0});
    const QString text = TextOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Justify(text, 0, 2'000'000'000));
    PerCharacter(state, text);
}

void Lengths(benchmark::internal::Benchmark* bench)
{
    // One short length in the smoke run.
    const std::vector<int> lengths = bench::SmokeRun() ? std::vector<int>{50} : std::vector<int>{500, 1000, 2000, 4000};
    for (int script = 0; script < int(std::size(kScripts)); ++script) {
        for (const int characters : lengths)
            bench->Args({characters, script});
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
