/*
 * Runs work on a worker thread while the calling thread waits in a local event loop. Run builds
 * its step loop on RunWhileEventsRun and sends each result back by a blocking call. Exceptions
 * cross between the threads as exception_ptr.
 */
#include "widgets/WorkerHandOff.h"

#include "platform/system/WorkerPriority.h"
#include "widgets/InputGate.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <exception>
#include <memory>

int WorkerHandOff::Run(int count, const Step& step, const Report& report)
{
    if (count <= 0)
        return 0;
    // The reports run on this thread, in the context of an object of it.
    QObject here;
    std::exception_ptr reportFailure;
    int done = 0;
    const std::exception_ptr stepFailure = RunWhileEventsRun([&] {
        for (int index = 0; index < count; ++index) {
            const int result = step(index);
            // Counted before the report, so a stop at index 2 returns 3.
            ++done;
            // Stays false when the report throws, which ends the loop.
            bool goOn = false;
            QMetaObject::invokeMethod(
                &here,
                [&] {
                    // Caught here because an exception must not pass through Qt's event loop.
                    try {
                        goOn = report(index, result);
                    } catch (...) {
                        reportFailure = std::current_exception();
                    }
                },
                Qt::BlockingQueuedConnection);
            if (!goOn)
                break;
        }
    });
    if (reportFailure)
        std::rethrow_exception(reportFailure);
    if (stepFailure)
        std::rethrow_exception(stepFailure);
    return done;
}

std::exception_ptr WorkerHandOff::RunWhileEventsRun(const std::function<void()>& work)
{
    QEventLoop loop;
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        platform::LowerThisThreadPriority();
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Queued: the end may come before the loop runs; the quit waits for it.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    // finished is emitted just before the thread ends, so this wait must precede destroying the
    // QThread.
    worker->wait();
    return failure;
}

std::exception_ptr WorkerHandOff::RunWhileEventsRun(const std::function<void()>& work, const QWidget& window)
{
    // Lives until the return, so input stays gated until the worker has ended.
    const InputGate gate(window);
    return RunWhileEventsRun(work);
}
