#include "platform/system/WorkerPriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// The scheduler gives a thread about nine times the time of one ten
// niceness steps below it when they share a core: enough for the interface
// to answer between the worker's slices, while the worker still takes every
// core the interface leaves idle. Counted from the interface thread, not
// from zero: a program started under `nice` keeps that lead too.
constexpr int kStepsBelowInterface = 10;
constexpr int kLowestNiceness = 19;

// The niceness of a thread, or nothing when it cannot be read (-1 is a
// valid niceness, so errno tells).
bool ReadNiceness(id_t thread, int* niceness)
{
    errno = 0;
    *niceness = getpriority(PRIO_PROCESS, thread);
    return errno == 0;
}

}  // namespace

void LowerThisThreadPriority()
{
    // On Linux the niceness belongs to the thread: PRIO_PROCESS with the
    // thread's own id changes that thread only, and with the process id it
    // reads the main thread, which runs the interface.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    int current = 0;
    int interface = 0;
    if (!ReadNiceness(thread, &current) || !ReadNiceness(static_cast<id_t>(getpid()), &interface))
        return;
    // A thread made by a worker that gave way already sits there: it is
    // not lowered once more, nor is a thread lowered twice.
    const int worker = std::min(interface + kStepsBelowInterface, kLowestNiceness);
    if (current >= worker)
        return;
    setpriority(PRIO_PROCESS, thread, worker);
}

}  // namespace platform
