#pragma once

#include <exception>
#include <functional>

class QWidget;

// Work that goes step by step and would freeze the windows if it ran on the
// user-interface thread: each step runs on a worker thread, while this
// thread keeps handling its events (repaints, a progress window's stop
// button). After each step the worker hands the step's result over and waits
// for the answer, go on or stop; so the owner moves its progress bar, shows
// its messages and reads its stop flag on its own thread, between steps, and
// never two steps run at once.
//
// Work on a job (a save, an export, a conversion) and the interface thread
// never share a part of the job unchecked. Each kind of work takes one of
// two sides, chosen where it is handed over:
// - it works on what it was handed: copies of the pages and records it
//   needs, taken on this thread before the work starts, so that nothing it
//   reads is reachable from the windows; or
// - it has the job to itself until it ends: the work runs through
//   RunWhileEventsRun with the window that shows it, and meanwhile
//   * input reaches that window only (InputGate), shown or hidden: no
//     click, key, drop or shortcut reaches the view, the page list, a
//     palette or the modal window the work was started from;
//   * the windows paint from what they already hold (the view from its
//     surface, the page list and the palettes from their pictures) and
//     make nothing new from the job;
//   * whatever a timer or a queued call would read from the job or do to
//     it waits until the work has ended (widgets/IdleRetry, the idle
//     listeners of common/BusyScope);
//   * the job's controller tells no window of the changes the work makes
//     (model/NotificationHold); they are told once, afterwards.
// The save, the export and the conversion of a previous-version template
// take the second side: each reads or changes the whole live job. Printing
// draws on this thread and hands nothing over. BusyScope is what the user
// sees of it: the commands greyed while the work runs.
class WorkerHandOff {
public:
    // Worker thread: runs step `index` and tells how it went.
    using Step = std::function<int(int index)>;
    // User-interface thread: takes the step's result; false stops the run.
    using Report = std::function<bool(int index, int result)>;

    // Runs steps 0 to count - 1 until a report says stop, waiting in a local
    // event loop; returns the number of steps run. An exception from a step
    // or a report ends the run and is thrown again here, once the worker has
    // ended.
    static int Run(int count, const Step& step, const Report& report);

    // Runs `work` on a thread of its own while this thread's local event
    // loop runs, and returns once the thread has ended, with what the work
    // threw (null when nothing). A QThread, not a pool task, so the thread
    // checker sees the hand-over both ways.
    static std::exception_ptr RunWhileEventsRun(const std::function<void()>& work);
    // The same, with the user's input reaching only `window` (and what opens
    // modal above it) until the work has ended, whether `window` shows or
    // not: the work has the job to itself.
    static std::exception_ptr RunWhileEventsRun(const std::function<void()>& work, const QWidget& window);
};
