#pragma once

#include <QObject>

#include <condition_variable>
#include <mutex>

// Lets a worker thread wait until the application thread has handled an
// event it posted, as a blocking queued call would, with a wait the thread
// checker sees: the call is queued by name, so that Qt makes everything it
// hands over, and the wait is on a mutex of our own.
class ApplicationThreadGate : public QObject {
    Q_OBJECT
public:
    // Made on the application thread, whose events open it.
    static ApplicationThreadGate& Instance();

    // Any thread but the application thread.
    void Wait();

    Q_INVOKABLE void Open();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    long posted_ = 0;
    long handled_ = 0;
};
