#pragma once

#include <functional>

// Long work of the whole program (an export, a print, a save, an import)
// holds one of these while it runs. The objects that work touches are not
// the user interface's to change meanwhile, so commands, timer-driven panes
// and drops ask IsBusy and do nothing while it answers true. Scopes are
// taken and ended on the user-interface thread; IsBusy may be asked from
// any thread.
class BusyScope {
public:
    BusyScope();
    // The last scope to end tells the idle listeners.
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    static bool IsBusy();

    // `listener` runs each time the last scope ends, until it is removed by
    // the number answered here.
    static int AddIdleListener(std::function<void()> listener);
    static void RemoveIdleListener(int id);
};
