#pragma once

namespace platform {

// Long work on a thread of its own (exports, page pictures, saves, the
// thumbnail workers) gives way to the user-interface thread: on a machine
// with few cores the interface would otherwise wait its turn behind them
// and stop answering. Called first thing on such a thread; it lowers that
// thread alone to ten niceness steps below the interface thread (at most
// to 19, the lowest), and threads it starts inherit its priority. A
// priority that cannot be lowered (an unusual sandbox) leaves the thread as
// it was.
void LowerThisThreadPriority();

}  // namespace platform
