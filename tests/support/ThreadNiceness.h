#pragma once

#include <algorithm>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// The calling thread's own niceness (on Linux the niceness is the thread's).
inline int ThisThreadsNiceness()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// Where a worker made by an interface thread of niceness `interface` runs:
// ten steps lower, at most the lowest niceness. Tests compare with it
// instead of a fixed figure, so that they hold under `nice`.
inline int WorkerNicenessBelow(int interface) { return std::min(interface + 10, 19); }
