/*
 * Restarts a timer at the end of busy work if its handler was put off meanwhile.
 */
#include "widgets/IdleRetry.h"

#include "common/BusyScope.h"

#include <QTimer>

#include <utility>

IdleRetry::IdleRetry(QTimer& timer)
    : timer_(timer)
{
    listener_ = BusyScope::AddIdleListener([this] {
        // Clearing the flag here makes several put-offs start the timer just once.
        if (std::exchange(waiting_, false))
            timer_.start();
    });
}

IdleRetry::~IdleRetry() { BusyScope::RemoveIdleListener(listener_); }

bool IdleRetry::PutOffWhileBusy()
{
    if (!BusyScope::IsBusy())
        return false;
    waiting_ = true;
    return true;
}
