// libFuzzer entry for the previous version's readers: the checks of the
// mutation program on whatever the fuzzer makes.

#include "PreviousMutants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One bench for the whole run, as the mutation program has.
    static auto* bench = new previousmutants::MutantBench;
    const std::string fault =
        previousmutants::Check(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), *bench);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
