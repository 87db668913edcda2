#include "platform/system/WorkerPriority.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// The scheduler gives a thread of niceness 0 about nine times the time of
// one of niceness 10 when they share a core: enough for the interface to
// answer between the worker's slices, while the worker still takes every
// core the interface leaves idle.
constexpr int kWorkerNiceness = 10;

}  // namespace

void LowerThisThreadPriority()
{
    // On Linux the niceness belongs to the thread: PRIO_PROCESS with the
    // thread's own id changes that thread only.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno != 0 || current >= kWorkerNiceness)
        return;
    setpriority(PRIO_PROCESS, thread, kWorkerNiceness);
}

}  // namespace platform
