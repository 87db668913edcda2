#pragma once

#include "library/browsers/CFLThumbsListCtrl.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>

// Runs the event loop until the condition holds; the loader's cells wake it.
// The thread sleeps between events as the program's own loop does: the timed
// processEvents() never waits, and a spinning waiter would take a core from
// the workers being measured. The tick bounds each sleep all the same.
inline void WaitUntil(const std::function<bool()>& done)
{
    QTimer tick;
    tick.start(50);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Whether the list's items first to last have their cells.
inline bool Built(CFLThumbsListCtrl& list, int first, int last)
{
    for (int index = first; index <= last; ++index) {
        if (!(list.Model().GetState(index) & ThumbsListModel::kStateBuilt))
            return false;
    }
    return true;
}
