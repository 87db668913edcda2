#include "platform/system/PoolThreads.h"
#include "platform/system/WorkerPriority.h"
#include "support/ThreadNiceness.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// A worker that gave way to the interface hands pieces to the shared pool, as
// the raster engine does when a worker draws: the pieces run at the
// priority of the thread that made the pool's threads, not at the worker's.
TEST(PoolThreads, PiecesAWorkerHandsOverRunAtThePriorityOfTheThreadThatMadeThePool)
{
    const int here = ThisThreadsNiceness();
    if (here == WorkerNicenessBelow(here))
        GTEST_SKIP() << "started at the lowest priority: no worker can give way";
    QThreadPool pool;
    pool.setMaxThreadCount(3);
    platform::MakePoolThreadsHere(pool);

    std::mutex lock;
    std::vector<int> niceness;
    int worker = -1;
    std::thread lowered([&] {
        platform::LowerThisThreadPriority();
        worker = ThisThreadsNiceness();
        for (int i = 0; i < 9; ++i) {
            pool.start([&] {
                const std::lock_guard guard(lock);
                niceness.push_back(ThisThreadsNiceness());
            });
        }
    });
    lowered.join();
    pool.waitForDone();

    ASSERT_EQ(worker, WorkerNicenessBelow(here)) << "the worker did not give way ten steps";
    ASSERT_EQ(niceness.size(), 9u);
    for (const int value : niceness)
        EXPECT_EQ(value, here);
}

}  // namespace
