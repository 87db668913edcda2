#include "platform/system/PoolThreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace platform {

void MakePoolThreadsHere(QThreadPool& pool)
{
    // An idle thread would otherwise end after a while, and the next fill
    // would make its replacement on whichever thread draws then.
    pool.setExpiryTimeout(-1);
    QSemaphore started;
    QSemaphore finish;
    int running = 0;
    // Each piece holds its thread until all have started, so the pool makes
    // a thread for every one of them, here.
    while (running < pool.maxThreadCount() && pool.tryStart([&started, &finish] {
        started.release();
        finish.acquire();
    }))
        ++running;
    started.acquire(running);
    finish.release(running);
    // The pieces use the semaphores until they end.
    while (pool.activeThreadCount() > 0)
        QThread::yieldCurrentThread();
}

}  // namespace platform
