#include "widgets/WorkerHandOff.h"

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
    QEventLoop loop;
    std::exception_ptr failure;
    int done = 0;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            for (int index = 0; index < count; ++index) {
                const int result = step(index);
                ++done;
                bool goOn = false;
                QMetaObject::invokeMethod(
                    &here,
                    [&] {
                        try {
                            goOn = report(index, result);
                        } catch (...) {
                            failure = std::current_exception();
                        }
                    },
                    Qt::BlockingQueuedConnection);
                if (!goOn)
                    break;
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Queued: the end may come before the loop runs; the quit waits for it.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
    return done;
}
