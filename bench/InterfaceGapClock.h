#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// How long the interface thread goes unanswered: a precise timer ticks on it
// from Start() to Stop(), and the longest time between two ticks (Start and
// Stop counting as ticks) is what a user feels.
class InterfaceGapClock {
public:
    explicit InterfaceGapClock(int tickMs)
        : tickMs_(tickMs)
    {
        ticks_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks_, &QTimer::timeout, [this] { Tick(); });
    }

    void Start()
    {
        last_ = 0;
        longest_ = 0;
        clock_.start();
        ticks_.start(tickMs_);
    }
    // The longest gap since Start, in milliseconds.
    double Stop()
    {
        Tick();
        ticks_.stop();
        return static_cast<double>(longest_) / 1e6;
    }

private:
    void Tick()
    {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    const int tickMs_;
    QTimer ticks_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};
