#pragma once

#include "library/browsers/CFLThumbsListCtrl.h"

#include <QCoreApplication>

#include <functional>

// Runs the event loop until the condition holds; the loader's cells wake it.
inline void WaitUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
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
