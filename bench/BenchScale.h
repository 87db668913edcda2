#pragma once

#include <cstdlib>
#include <cstring>

namespace bench {

// scripts/test runs every bench once with FOLIMO_BENCH_SMOKE=1, to find one
// that crashes or hangs, not to time it: each then makes its fixtures at
// their small size, enough to run every step once.
inline bool SmokeRun()
{
    const char* value = std::getenv("FOLIMO_BENCH_SMOKE");
    return value && *value && std::strcmp(value, "0") != 0;
}

// A fixture's count: `full` for a measurement, `smoke` for the smoke run.
inline int Scaled(int full, int smoke) { return SmokeRun() ? smoke : full; }

// The count the environment variable `name` sets when positive, else the
// scaled default.
inline int CountFrom(const char* name, int full, int smoke)
{
    const char* count = std::getenv(name);
    return count && std::atoi(count) > 0 ? std::atoi(count) : Scaled(full, smoke);
}

}  // namespace bench
