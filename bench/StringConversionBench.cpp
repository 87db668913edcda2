/*
 * Times text conversion in both directions between multi-byte strings and CFLString, and from
 * Windows-1252 to UTF-16. Input is built before each timed loop, and throughput is reported in
 * bytes of the multi-byte or Windows-1252 side.
 */
#include "common/CFLString.h"
#include "platform/system/CodePages.h"
#include "BenchScale.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A long text's length in bytes; a short one in the smoke run.
const int kLong = bench::Scaled(16384, 1024);

// A caption of mixed Latin and accented text, as item texts usually are.
std::string Caption(std::size_t bytes)
{
    std::string text;
    // Whole 33-byte pieces are appended, so no accented character is cut in half and the result
    // may overshoot: asking for 16 gives 33 bytes, 256 gives 264.
    while (text.size() < bytes)
        text += "Vakantie in Zeeland, zomer \xC3\xA9\xC3\xA9n ";
    return text;
}

void BM_MultiByteToCFLString(benchmark::State& state)
{
    const std::string text = Caption(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Constructed inside the loop, so each pass also pays for destroying the string.
        CFLString converted(text.c_str());
        benchmark::DoNotOptimize(converted.GetBuffer());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_MultiByteToCFLString)->Arg(16)->Arg(256)->Arg(kLong);

void BM_CFLStringToMultiByte(benchmark::State& state)
{
    const CFLString text(Caption(static_cast<std::size_t>(state.range(0))).c_str());
    std::string out;
    for (auto _ : state) {
        text.ToMultiByte(&out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the bytes produced, so it must follow the loop that fills out.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_CFLStringToMultiByte)->Arg(16)->Arg(256)->Arg(kLong);

void BM_Windows1252ToUtf16(benchmark::State& state)
{
    // Every byte is non-ASCII, and the length is exactly the argument, unlike with Caption.
    const std::string text(static_cast<std::size_t>(state.range(0)), '\xE9');
    std::u16string out;
    for (auto _ : state) {
        platform::CodePages::ToUtf16(text, platform::CodePages::kWindows1252,
                                     platform::CodePages::Unmappable::Fail, &out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Windows1252ToUtf16)->Arg(16)->Arg(kLong);

}  // namespace
