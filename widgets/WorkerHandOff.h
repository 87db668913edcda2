#pragma once

#include <exception>
#include <functional>

// Work that goes step by step and would freeze the windows if it ran on the
// user-interface thread: each step runs on a worker thread, while this
// thread keeps handling its events (repaints, a progress window's stop
// button). After each step the worker hands the step's result over and waits
// for the answer, go on or stop; so the owner moves its progress bar, shows
// its messages and reads its stop flag on its own thread, between steps, and
// never two steps run at once.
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
};
